/*
 * Moves a star fragment through its spill, its wait on the ground and its flight to a collector.
 * Init, LegTwo, ThirdHop and Landed form a chain in which each hop's end callback starts the next
 * stage. Landed then either flies to the role or calls Lie, which turns the collider on. PickUp
 * turns it off again and sets _isFly, after which OnUpdate steers the fragment until Collect or,
 * if the collector is lost, Lie. The collider's enabled state thus doubles as the mark that the
 * fragment can be taken.
 */
#include "pickup/DropStarFragment.h"

#include <cmath>

#include "fx/ActionJump.h"
#include "fx/ActionMove.h"
#include "fx/ActionRotation.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {

constexpr float kCollectDistance = 0.3f;

SceneObject* RoleNode() {
  RoleManager* roles = RoleManager::Instance();
  sw::RoleActor* role = roles ? roles->CurrentRole() : nullptr;
  return role ? &role->ActorNode() : nullptr;
}

}  // namespace

void DropStarFragment::Reflect(TypeBuilder<DropStarFragment>& t) {
  DropBase::Reflect(t);
  t.Field("_actionMove", &DropStarFragment::_actionMove)
      .Field("_actionFragJump", &DropStarFragment::_actionFragJump)
      .Field("_actionFragRotation", &DropStarFragment::_actionFragRotation)
      .Field("_tranFragment", &DropStarFragment::_tranFragment)
      .Field("_dropTime", &DropStarFragment::_dropTime)
      .Field("_flySpeed", &DropStarFragment::_flySpeed)
      .Field("_collider", &DropStarFragment::_collider);
}

Vec2 DropStarFragment::RestOffset() {
  // Read once, before any hop has moved the node.
  if (!_hasRest) {
    if (SceneObject* node = _tranFragment.Get()) _restOffset = node->LocalPosition();
    _hasRest = true;
  }
  return _restOffset;
}

void DropStarFragment::Init(Vec3 position) {
  StopTweens();
  // Cleared on each spawn so that a reused fragment doesn't inherit automatic collection;
  // InitExtraData has to run after Init to set it.
  _isAutoGet = false;
  DropBase::Init(position);
  // Off during the spill, so nobody can take the fragment in the air.
  EnableCollider(false);
  _isFly = false;
  _flyTarget = ObjectRef();

  const Vec2 from = Position().xy();
  const Vec2 u = GetEngine().Random().InsideUnitCircle();
  _target = {from.x + 1.5f * u.x, from.y + 1.2f * u.y};
  // From (0, 0) with u = (0.6, -0.5) the target is (0.9, -0.6) and the halfway point, at 70
  // percent, is (0.63, -0.42).
  _mid = from + (_target - from) * 0.7f;
  const float dropTime = Finite(_dropTime, 1);
  const Vec2 rest = RestOffset();

  if (ActionMove* move = _actionMove.Get()) {
    move->SetIsWorldSpace(true);
    move->Play(ActionMove::ActionType::SINGLE, from, _mid, 0.7f * dropTime, false);
  }
  if (ActionRotation* wobble = _actionFragRotation.Get()) {
    wobble->Play(ActionRotation::ActionType::PINGPONG, -15.f, 30.f, 0.5f, true);
  }
  if (ActionJump* hop = _actionFragJump.Get()) {
    // The stages last 0.7, 0.3 and 0.3 of the drop time: with a drop time of 1 the fragment lands
    // after 1.3 seconds. The slide covers the first two, and the last hop is on the spot.
    hop->Play(rest + Vec2{0, 1}, rest, 2.f, 0.7f * dropTime, [this] { LegTwo(); });
  } else {
    // No hop means no callback to chain on, so the second leg starts directly and goes straight on
    // to Landed.
    LegTwo();
  }
}

void DropStarFragment::LegTwo() {
  const float dropTime = Finite(_dropTime, 1);
  if (ActionMove* move = _actionMove.Get()) {
    move->Play(ActionMove::ActionType::SINGLE, _mid, _target, 0.3f * dropTime, false);
  } else {
    SetPosition(_target);
  }
  const Vec2 rest = RestOffset();
  ActionJump* hop = _actionFragJump.Get();
  if (!hop) return Landed();
  hop->Play(rest, rest, 1.f, 0.3f * dropTime, [this] { ThirdHop(); });
}

void DropStarFragment::ThirdHop() {
  // The wobble is stopped before the rotation is zeroed, otherwise it could tilt the node again.
  if (ActionRotation* wobble = _actionFragRotation.Get()) wobble->Stop();
  if (SceneObject* node = _tranFragment.Get()) node->SetLocalRotation(0);
  const Vec2 rest = RestOffset();
  if (ActionJump* hop = _actionFragJump.Get()) {
    hop->Play(rest, rest, 0.3f, 0.3f * Finite(_dropTime, 1), [this] { Landed(); });
  }
}

void DropStarFragment::Landed() {
  // An automatic fragment that finds no living role becomes an ordinary one and waits for a
  // collector.
  if (!_isAutoGet) return Lie();
  SceneObject* role = RoleNode();
  if (!role || IsDeadRole(role)) return Lie();
  _flyTarget = role;
  _isFly = true;
}

void DropStarFragment::Lie() {
  _isFly = false;
  _flyTarget = ObjectRef();
  EnableCollider(true);
}

void DropStarFragment::InitExtraData(const std::any& data) {
  // The pointer form of any_cast gives null for empty data or another type, even an int, so the
  // flag stays false and nothing is thrown.
  if (const bool* autoGet = std::any_cast<bool>(&data)) _isAutoGet = *autoGet;
}

void DropStarFragment::Reset() {
  // Stopping comes first; a hop still running could move the node away from its rest position
  // again.
  StopTweens();
  _isFly = false;
  _flyTarget = ObjectRef();
  _isAutoGet = false;
  EnableCollider(false);
  if (SceneObject* node = _tranFragment.Get()) {
    node->SetLocalPosition(RestOffset());
    node->SetLocalRotation(0);
  }
  DropBase::Reset();
}

bool DropStarFragment::IsCanPickUp() const {
  const Collider* collider = _collider.Get();
  // Without a collider the fragment can't be picked up, though automatic collection still works.
  return collider && collider->Enabled();
}

void DropStarFragment::PickUp(SceneObject* target) {
  // Refuses a fragment that is still spilling or already taken, so the first collector keeps it.
  if (!target || !IsCanPickUp() || IsPickUp() || IsDeadRole(target)) return;
  _flyTarget = target;
  _isFly = true;
  EnableCollider(false);
}

void DropStarFragment::OnTriggerEnter(const ContactEvent& e) {
  if (_isFly) return;
  PickUp(e.object);
}

void DropStarFragment::OnUpdate(float) {
  if (!_isFly) return;
  SceneObject* target = _flyTarget.Get();
  if (!target) {
    // The collector went: the fragment lies where it is for another.
    return Lie();
  }
  const Vec2 to = target->Position();
  const Vec2 at = Position().xy();
  const Vec2 dir = to - at;
  const float distance = dir.Length();
  if (distance > 0) {
    if (SceneObject* node = _tranFragment.Get()) {
      // Turns the node's up axis toward the target: straight up gives 0 degrees, straight right
      // gives -90. At distance 0 there is no direction, and the last angle is kept.
      node->SetLocalRotation(std::atan2(-dir.x, dir.y) * kRadToDeg);
    }
  }
  const float step = std::max(0.f, Finite(_flySpeed) * GameDelta());
  SetPosition(distance <= step ? to : at + dir * (step / distance));
  if (Vec2::Distance(Position().xy(), to) >= kCollectDistance) return;
  // Whether the collector still lives is checked only on arrival; if it died on the way, the
  // fragment lies down here and can be collected again.
  if (IsDeadRole(target)) return Lie();
  Collect();
}

void DropStarFragment::Collect() {
  GUserData* hub = GUserData::Running();
  if (hub && hub->IsInit()) hub->DBattle().AddStarFragment(1);
  // The flag is cleared before End, which can hand the fragment back to its pool; only calls that
  // don't touch the fragment's own fields follow.
  _isFly = false;
  End();
  if (RoleManager* roles = RoleManager::Instance()) roles->DoEquipFactor(GTable::EquipFactor::StarFragment);
  PlaySound(GTable::AudioID::DropStarFragment);
}

void DropStarFragment::EnableCollider(bool enable) {
  if (Collider* collider = _collider.Get()) collider->SetEnabled(enable);
}

void DropStarFragment::StopTweens() {
  if (ActionMove* move = _actionMove.Get()) move->Stop();
  if (ActionJump* hop = _actionFragJump.Get()) hop->StopAction();
  if (ActionRotation* wobble = _actionFragRotation.Get()) wobble->Stop();
}

SW_REGISTER_COMPONENT(DropStarFragment);

}  // namespace sw
