/*
 * Flies a boomerang out and back by stepping its node on the game clock. A small state machine
 * picks the step: Out counts the flight time, Back heads for wherever the return node is now, and
 * None stands still. Contacts go to the base's DoAttack, and since DoDisappear is empty here a
 * strike does not end the flight. Losing the return node or running out of time adds a puff; a
 * normal return does not.
 */
#include "bullet/BU1012Boomerang.h"

#include "fx/EffectManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/physics/ContactEvent.h"
#include "platform/scene/SceneObject.h"

namespace sw {

namespace {
constexpr const char* kEndTimer = "BU1012Boomerang.End";
}  // namespace

void BU1012Boomerang::Reflect(TypeBuilder<BU1012Boomerang>& t) { BulletBase::Reflect(t); }

void BU1012Boomerang::Init(const Info& in) {
  BulletBase::Init(in);
  _extraData = ExtraData{};
  if (const auto* extra = std::any_cast<ExtraData>(&in.Extra)) _extraData = *extra;
  _moveState = MoveState::Out;
  _timeOut = 0;
  EndAfter(kEndTimer, kLifeTime);
}

void BU1012Boomerang::OnUpdate(float) {
  if (!IsFlying()) return;
  const float dt = GameDelta();
  switch (_moveState) {
    case MoveState::Out:
      _timeOut += dt;
      if (_extraData.Time <= _timeOut) {
        _moveState = MoveState::Back;
        return;
      }
      Object().Translate(_info.Direction.xy() * (_info.Speed * dt));
      return;
    case MoveState::Back: {
      SceneObject* origin = _extraData.OriginTran.Get();
      if (!origin) {
        EndQuietly();
        return;
      }
      const Vec2 to = origin->Position() - Object().Position();
      const float step = _info.Speed * dt;
      // Arrival is measured against this frame's step, so the boomerang cannot overshoot and swing
      // to and fro: at speed 10 and a 0.02 s frame, 0.2 units or less counts as reached.
      if (to.Length() <= step) {
        _moveState = MoveState::None;
        End();
        return;
      }
      Object().Translate(to.Normalized() * step);
      return;
    }
    case MoveState::None:
      return;
  }
}

void BU1012Boomerang::TimeUp() { EndQuietly(); }

void BU1012Boomerang::EndQuietly() {
  _moveState = MoveState::None;
  if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Disappear1, Object().Position());
  End();
}

void BU1012Boomerang::Reset() {
  BulletBase::Reset();
  _moveState = MoveState::None;
  CancelInvoke(kEndTimer);
}

void BU1012Boomerang::OnTriggerEnter(const ContactEvent& ev) { DoAttack(ev.objectId); }

SW_REGISTER_COMPONENT(BU1012Boomerang);

}  // namespace sw
