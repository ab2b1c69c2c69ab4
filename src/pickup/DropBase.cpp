/*
 * Holds what all drops share: placement, the spawned flag, the two-leg spill and helpers for sound
 * and game time. Init opens a spawn, and either End or Reset closes it, after which End does
 * nothing until the next Init. The spill keeps its data in _spill because its second leg starts
 * from a tween callback, after the call that set it up has returned.
 */
#include "pickup/DropBase.h"

#include "actor/ActorBase.h"
#include "fx/ActionJump.h"
#include "fx/ActionMove.h"
#include "fx/TweenClock.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw {

void DropBase::Init(Vec3 position) {
  _isSpawned = true;
  SetPosition(position);
}

void DropBase::InitExtraData(const std::any&) {}

void DropBase::Reset() {
  _isSpawned = false;
  SetShow(false);
}

void DropBase::SetScale(float scale) { Object().SetLocalScale({scale, scale}); }

void DropBase::SetColor(Color) {}

bool DropBase::IsPickUp() const { return false; }

bool DropBase::IsCanPickUp() const { return true; }

void DropBase::PickUp(SceneObject*) {}

void DropBase::SetShow(bool isShow) { Object().SetActive(isShow); }

void DropBase::SetPosition(Vec3 position) { Object().SetPosition(Finite(position.xy())); }

Vec3 DropBase::Position() const { return Object().Position(); }

void DropBase::SpillInTwoLegs(ActionMove* move, ActionJump* hop, Vec2 rest, float dropTime,
                              std::function<void()> landed) {
  const Vec2 from = Position().xy();
  const Vec2 u = GetEngine().Random().InsideUnitCircle();
  _spill.move = move;
  _spill.hop = hop;
  _spill.rest = rest;
  // From (0, 0) with u = (1, 0) the target is (1.5, 0) and mid is (1.05, 0); a dropTime of 1
  // splits into 0.7 and 0.3 seconds, so both legs move at the same average speed.
  _spill.target = {from.x + 1.5f * u.x, from.y + 1.2f * u.y};
  _spill.mid = from + (_spill.target - from) * 0.7f;
  _spill.time = Finite(dropTime, 1);
  _spill.landed = std::move(landed);
  if (move) {
    move->SetIsWorldSpace(true);
    move->Play(ActionMove::ActionType::SINGLE, from, _spill.mid, 0.7f * _spill.time, false);
  }
  // The hop acts as the clock of the spill: its finish starts the second leg. Without a hop there
  // is nothing to wait for and leg two begins immediately.
  if (hop) {
    hop->Play(rest + Vec2{0, 1}, rest, 2.f, 0.7f * _spill.time, [this] { SpillLegTwo(); });
  } else {
    SpillLegTwo();
  }
}

void DropBase::SpillLegTwo() {
  if (_spill.move) {
    _spill.move->Play(ActionMove::ActionType::SINGLE, _spill.mid, _spill.target, 0.3f * _spill.time, false);
  } else {
    SetPosition(_spill.target);
  }
  if (_spill.hop) {
    _spill.hop->Play(_spill.rest, _spill.rest, 1.f, 0.3f * _spill.time, [this] {
      if (_spill.landed) _spill.landed();
    });
  } else if (_spill.landed) {
    _spill.landed();
  }
}

void DropBase::End() {
  if (!_isSpawned) return;
  // Cleared before the handler runs, so a nested End cannot hand the drop back twice.
  _isSpawned = false;
  if (ActionEnd) ActionEnd(this);
}

float DropBase::GameDelta() const { return TweenClock::Delta(*this); }

// A target that belongs to no actor, or to one that is not a role, counts as not dead. For a role,
// either its own die state or player data showing no HP left is enough.
bool DropBase::IsDeadRole(const SceneObject* target) {
  if (!target) return false;
  const ActorBase* actor = target->GetComponentInParent<ActorBase>();
  if (!actor || actor->ActorType != ActorBase::Type::Role) return false;
  if (actor->IsDie()) return true;
  GUserData* hub = GUserData::Running();
  return hub && hub->IsInit() && hub->DRole().HP() <= 0;
}

void DropBase::PlaySound(GTable::AudioID id) {
  GUserData* hub = GUserData::Running();
  if (hub && hub->IsInit()) hub->DAudio().PlaySound(id);
}

}  // namespace sw
