/*
 * Plays the final boss's clips and its hit and death sequences. A hit sets _isHit and restarts a
 * named timer that clears it through HitEnd. A death drops that timer and hands over to a routine
 * that spreads explosions over engine time before raising ActionDieEnd.
 */
#include "monster/MonsterRenderer5103.h"

#include <cmath>

#include "fx/EffectBase.h"
#include "fx/EffectManager.h"
#include "fx/SpriteFillColor.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"

namespace sw {

void MonsterRenderer5103::Reflect(TypeBuilder<MonsterRenderer5103>& t) {
  MonsterRenderer::Reflect(t);
  t.Field("_animation", &MonsterRenderer5103::_animation)
      .Field("_aniName", &MonsterRenderer5103::_aniName)
      .Field("_fillColors", &MonsterRenderer5103::_fillColors);
}

void MonsterRenderer5103::Init() { PlayAnimation(0); }

void MonsterRenderer5103::PlayAnimation(int index, std::function<void()> ac) {
  ClipPlayer* clips = _animation.Get();
  // An index outside _aniName or a missing player plays nothing, and ac is then not called.
  if (!clips || index < 0 || index >= static_cast<int>(_aniName.size())) return;
  clips->Play(_aniName[static_cast<size_t>(index)], std::move(ac));
}

void MonsterRenderer5103::PlayHit(Vec3 hitPos) {
  MonsterRenderer::PlayHit(hitPos);
  _isHit = true;
  for (const Ref<SpriteFillColor>& fill : _fillColors) {
    if (SpriteFillColor* f = fill.Get()) f->FillStart(kFlashTime);
  }
  DoHitEffect(hitPos);
  // Each hit restarts the countdown: hits at 0 and 0.3 s end at 0.8 s, not at 0.5 s.
  CancelInvoke(kHitEndTimer);
  Invoke(kHitEndTimer, kHitTime, [this] { HitEnd(); });
  GEventManager::Instance().PostEvent(GEventKey::CAMERA_SHAKE);
}

void MonsterRenderer5103::HitEnd() { _isHit = false; }

void MonsterRenderer5103::PlayDie(Vec3 /*hitPos*/) {
  CancelInvoke(kHitEndTimer);
  _isHit = false;
  PlayAnimation(2);
  StartRoutine(PlayDieEffect());
}

Routine MonsterRenderer5103::PlayDieEffect() {
  // Read once before the first wait, so the explosions stay around the spot of death.
  const Vec3 p = ActorPosition();
  constexpr float kDegToRad = 3.14159265f / 180.f;
  for (int i = 0; i < kDieBooms; ++i) {
    co_await WaitSeconds{kDieBoomGap};
    Random& random = GetEngine().Random();
    const float g = random.Range(180.f, 360.f);
    const float d = random.Range(1.f, 3.f);
    // g is measured from the y axis, so sin gives x: g 270 and d 2 give an offset of (-2, 0).
    const Vec2 at(p.x + std::sin(g * kDegToRad) * d, p.y + std::cos(g * kDegToRad) * d);
    if (EffectManager* fx = EffectManager::Instance()) {
      if (EffectBase* e = fx->AddEffect(GTable::EffectID::Boom_4, at)) e->SetRotation(g);
    }
    ++_dieBooms;
  }
  // The explosions come about 0.5 to 5 s after the death, and ActionDieEnd at about 5.5 s.
  co_await WaitSeconds{kDieBoomGap};
  if (ActionDieEnd) ActionDieEnd();
}

SW_REGISTER_COMPONENT(MonsterRenderer5103);

}  // namespace sw
