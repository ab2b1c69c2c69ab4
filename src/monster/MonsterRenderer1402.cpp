/*
 * Drives a monster's looks by clip index and lets clip events move it on: the end of the entrance
 * leads to idle, and the end of the death clip hides the monster. Init adds both handlers before
 * it plays the entrance, and OnDestroy removes them.
 */
#include "monster/MonsterRenderer1402.h"

#include "actor/ActorBase.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"

namespace sw {

void MonsterRenderer1402::Reflect(TypeBuilder<MonsterRenderer1402>& t) {
  MonsterRenderer::Reflect(t);
  t.Field("_animation", &MonsterRenderer1402::_animation).Field("_aniName", &MonsterRenderer1402::_aniName);
}

void MonsterRenderer1402::Init() {
  // _dieHandler stands for the pair: both handlers are added together, so a repeated Init adds
  // neither again.
  if (ClipPlayer* clips = _animation.Get(); clips && _dieHandler == 0) {
    _dieHandler = clips->AddEventHandler("AniDieEnd", [this] { AniDieEnd(); });
    _showHandler = clips->AddEventHandler("AniShowEnd", [this] { AniShowEnd(); });
  }
  PlayAnimation(0);
}

void MonsterRenderer1402::OnDestroy() {
  if (ClipPlayer* clips = _animation.Get()) {
    clips->RemoveEventHandler(_dieHandler);
    clips->RemoveEventHandler(_showHandler);
  }
  _dieHandler = _showHandler = 0;
}

void MonsterRenderer1402::PlayAnimation(int index, std::function<void()> ac) {
  ClipPlayer* clips = _animation.Get();
  // An index outside _aniName plays nothing, and ac is then dropped without being called.
  if (!clips || index < 0 || index >= static_cast<int>(_aniName.size())) return;
  clips->Play(_aniName[static_cast<size_t>(index)], std::move(ac));
}

void MonsterRenderer1402::PlayDie(Vec3 hitPos) {
  MonsterRenderer::PlayDie(hitPos);
  PlayAnimation(3);
  GEventManager::Instance().PostEvent(GEventKey::CAMERA_SHAKE);
}

void MonsterRenderer1402::AniDieEnd() {
  if (Actor) Actor->SetShow(false);
}

SW_REGISTER_COMPONENT(MonsterRenderer1402);

}  // namespace sw
