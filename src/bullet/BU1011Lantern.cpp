/*
 * Runs a launched lantern as a chain of callbacks: the end of the hop calls Landed, the end of the
 * fire's growth calls StartBurning, and a repeating timer calls Burn until the count is reached
 * and the flight ends. A missing tween skips its stage instead of stalling the chain. Each tween
 * callback carries the launch number it was made under, so one left from an earlier flight of a
 * reused object does nothing. Reset stops whatever stage is still running and brings back the
 * lantern look.
 */
#include "bullet/BU1011Lantern.h"

#include <algorithm>

#include "actor/ActorManager.h"
#include "fx/ActionJump.h"
#include "fx/ActionScale.h"
#include "fx/EffectManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/render/SortingGroup.h"
#include "platform/scene/SceneObject.h"

namespace sw {

namespace {
constexpr const char* kBurnTimer = "BU1011Lantern.Burn";
}  // namespace

void BU1011Lantern::Reflect(TypeBuilder<BU1011Lantern>& t) {
  BulletBase::Reflect(t);
  t.Field("_sortingGroup", &BU1011Lantern::_sortingGroup)
      .Field("_jump", &BU1011Lantern::_jump)
      .Field("_actionScale", &BU1011Lantern::_actionScale)
      .Field("_nodeLantern", &BU1011Lantern::_nodeLantern)
      .Field("_nodeGroundFire", &BU1011Lantern::_nodeGroundFire);
}

void BU1011Lantern::SetSortingOrder(int order) {
  if (SortingGroup* group = _sortingGroup.Get()) group->sortingOrder = order;
}

void BU1011Lantern::ShowNodes(bool lantern, bool fire) {
  if (SceneObject* node = _nodeLantern.Get()) node->SetActive(lantern);
  if (SceneObject* node = _nodeGroundFire.Get()) node->SetActive(fire);
}

void BU1011Lantern::Init(const Info& in) {
  BulletBase::Init(in);
  SetSortingOrder(1);
  ShowNodes(true, false);
  // Cleared first, because a reused lantern still holds the last launch's values; an Extra of
  // another type leaves the defaults, a single burn.
  _extraData = ExtraData{};
  if (const auto* extra = std::any_cast<ExtraData>(&in.Extra)) _extraData = *extra;
  _damageNumber = 0;
  _isBurning = false;
  const Vec2 from = in.Position.xy();
  if (ActionJump* jump = _jump.Get()) {
    jump->SetIsWorldSpace(true);
    jump->Play(Vec3(from), Vec3(from + kJumpBy), kJumpHeight, kJumpTime, [this, launch = Launch()] {
      if (launch == Launch() && IsFlying()) Landed();
    });
  } else {
    // With no hop to wait for, the lantern is put straight on the landing point, so the fire lies
    // where the hop would have ended.
    Object().SetPosition(from + kJumpBy);
    Landed();
  }
}

void BU1011Lantern::Landed() {
  ShowNodes(false, true);
  SetSortingOrder(-1);
  ActionScale* grow = _actionScale.Get();
  if (!grow) {
    StartBurning();
    return;
  }
  grow->Play(ActionScale::ActionType::SINGLE, kGrowFrom, 1, kGrowTime, false, [this, launch = Launch()] {
    if (launch == Launch() && IsFlying()) StartBurning();
  });
}

void BU1011Lantern::StartBurning() {
  _isBurning = true;
  _damageNumber = 0;
  const float every = std::max(_extraData.DamageTime, kMinDamageTime);
  // The timer is set before the direct call, so a first burn that is also the last can cancel it.
  // With DamageTime 0.5 and DamageNumber 3, the burns fall at 0, 0.5 and 1 second.
  InvokeRepeating(kBurnTimer, every, every, [this] { Burn(); });
  Burn();
}

void BU1011Lantern::Burn() {
  if (!IsFlying()) return;
  const Vec3 at = GetPosition();
  if (ActorManager* registry = ActorManager::Existing()) {
    registry->ActorInCircle(at, kBurnRadius, Type::Monster, _targets);
    for (ActorBase* target : _targets) {
      if (target->ActorCamp != ActorCamp) target->BeAttack(_info.Atk, at, Type::Bullet);
    }
  }
  ++_damageNumber;
  // Reached or passed: a count of 0 or below still burns once.
  if (_damageNumber < _extraData.DamageNumber) return;
  CancelInvoke(kBurnTimer);
  _isBurning = false;
  if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Disappear1, at.xy());
  End();
}

void BU1011Lantern::Reset() {
  BulletBase::Reset();
  if (ActionJump* jump = _jump.Get()) jump->StopAction();
  if (ActionScale* grow = _actionScale.Get()) grow->Stop();
  // The growth may have been stopped part way, so full scale is restored for the next launch.
  if (SceneObject* fire = _nodeGroundFire.Get()) fire->SetLocalScale({1, 1});
  CancelInvoke(kBurnTimer);
  _isBurning = false;
  ShowNodes(true, false);
}

SW_REGISTER_COMPONENT(BU1011Lantern);

}  // namespace sw
