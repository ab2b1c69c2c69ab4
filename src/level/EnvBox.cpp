/*
 * Takes a reward box from its arrival through blows to its opening. OnTableReady sets the life and
 * hooks the clip events, Arrive waits and plays the arrival clip, and AniShowEnd then lets
 * BeAttack through. The Die state leads through DoState to DoDie, which fixes the reward, and
 * AniOpenEvent pays it out. PlayAni calls these two event handlers itself when their clip has no
 * name, so the sequence does not stall there.
 */
#include "level/EnvBox.h"

#include <algorithm>

#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "fx/SpriteFillColor.h"
#include "pickup/DropManager.h"
#include "platform/core/ComponentRegistry.h"
#include "tables/GTableObstacle.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

namespace sw {

void EnvBox::Reflect(TypeBuilder<EnvBox>& t) {
  EnvActor::Reflect(t);
  t.Field("_fillColor", &EnvBox::_fillColor)
      .Field("_animation", &EnvBox::_animation)
      .Field("_aniList", &EnvBox::_aniList)
      .Field("_textAni", &EnvBox::_textAni)
      .Field("_nodeText", &EnvBox::_nodeText)
      .Field("_text", &EnvBox::_text);
}

void EnvBox::OnTableReady(const GTable::Obstacle& row) {
  if (SceneObject* label = _nodeText.Get()) label->SetActive(false);
  if (ActorAttribute) ActorAttribute->Init(row.HP, 0);
  if (ClipPlayer* player = _animation.Get()) {
    // The handlers must be in place before Arrive plays its clip, or the landing event would find
    // no one to take it.
    player->AddEventHandler("AniShowEnd", [this] { AniShowEnd(); });
    player->AddEventHandler("AniOpenEvent", [this] { AniOpenEvent(); });
  }
  for (Ref<SpriteFillColor>& fill : _fillColor) {
    if (SpriteFillColor* f = fill.Get()) f->FillEnd();
  }
  StartRoutine(Arrive());
}

void EnvBox::OnEnable() {
  EnvActor::OnEnable();
  // A box switched off during its wait starts the wait again.
  if (IsStarted() && !_isArriving) StartRoutine(Arrive());
}

Routine EnvBox::Arrive() {
  co_await WaitSeconds{1};
  // Set after the wait: a box switched off during that second still has it false, so OnEnable
  // starts Arrive afresh, while a later switch does not replay the arrival.
  _isArriving = true;
  PlayAni(kAniShow);
}

void EnvBox::PlayAni(int index) {
  ClipPlayer* player = _animation.Get();
  if (!player) return;
  // The clip constants start at 1, so the list needs four entries: with three, kAniOpen (3) is out
  // of range and the opening event is called directly.
  if (index < 0 || index >= static_cast<int>(_aniList.size()) || _aniList[static_cast<size_t>(index)].empty()) {
    Log::Warning("EnvBox: \"" + Object().Name() + "\" has no clip at _aniList[" + std::to_string(index) + "]");
    // Without an arrival clip the box lands at once, so it can still be opened.
    if (index == kAniShow) AniShowEnd();
    if (index == kAniOpen) AniOpenEvent();
    return;
  }
  player->Play(_aniList[static_cast<size_t>(index)]);
}

void EnvBox::Flash() {
  for (Ref<SpriteFillColor>& fill : _fillColor) {
    if (SpriteFillColor* f = fill.Get()) f->FillStart(0.2f);
  }
}

void EnvBox::AniShowEnd() {
  // A clip event that fires again must not repeat the effect and the sound.
  if (_isLanded) return;
  _isLanded = true;
  AddEffect(GTable::EffectID::Landing_1, GetPosition());
  PlaySound(GTable::AudioID::LuoDi);
}

void EnvBox::BeAttack(int damage, Vec3 hitPoint, Type /*actorType*/) {
  // Not before it has landed, and never once broken: the reward comes once.
  if (!_isLanded || IsDie() || ActorState == State::GameFinish || IsHitGuard()) return;
  BeHit();
  if (ActorAttribute) ActorAttribute->BeAttack(damage);
  // The struck clip is left out on the fatal blow, where it could replace the opening clip.
  if (!IsDie()) DoCollision();
  PlaySound(GTable::AudioID::Mutou);
  AddEffect(GTable::EffectID::Hit_Wave_1, hitPoint);
}

void EnvBox::DoCollision() {
  Flash();
  PlayAni(kAniHit);
}

void EnvBox::DoState() {
  if (ActorState != State::Die) return;
  if (ActorCollider) ActorCollider->EnableCollider(false);
  DoDie();
}

void EnvBox::DoDie() {
  GUserData* data = GUserData::Running();
  const int best = data ? std::max(0, data->DBattle().ComboLevelMax()) : 0;
  // Integer division rounds down: a best level of 7 gives 3 stars, and 1 gives none. This must be
  // set before PlayAni, which calls AniOpenEvent at once when the opening clip has no name.
  _star = best / 2;
  if (SceneObject* label = _nodeText.Get()) label->SetActive(true);
  if (ZKText* text = _text.Get()) text->SetTextLanguage("box_combo", best);
  Flash();
  if (ClipPlayer* textAni = _textAni.Get()) textAni->Play(0);
  PlayAni(kAniOpen);
}

void EnvBox::AniOpenEvent() {
  // The reward goes out once even if the clip repeats its event, and an event on an unbroken box
  // is ignored.
  if (_isOpened || !IsDie()) return;
  _isOpened = true;
  PlaySound(GTable::AudioID::BoxOpen);
  DropManager* drops = DropManager::Instance();
  if (!drops) return;
  for (int i = 0; i < _star; ++i) drops->AddDrop(GTable::DropID::StarFragment, GetPosition());
}

SW_REGISTER_COMPONENT(EnvBox);

}  // namespace sw
