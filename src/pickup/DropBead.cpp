/*
 * Takes a bead drop from spill to collection. Init starts the spill with the collider off, and
 * Landed turns it on and starts the bob. PickUp, called by the trigger or from outside, turns it
 * off again and sets the flight that OnUpdate steers until Collect runs. The collider's enabled
 * state thus doubles as the "may be collected" state, and InitExtraData has to follow Init, which
 * clears the bead id.
 */
#include "pickup/DropBead.h"

#include <algorithm>

#include "fx/ActionJump.h"
#include "fx/ActionMove.h"
#include "fx/EffectManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleManager.h"
#include "tables/GTableData.h"

namespace sw {

namespace {

constexpr float kCollectDistance = 0.3f;
// Where the bead's sprite rests above the drop's spot, and the top of its bob.
constexpr Vec2 kRest{0, 0.3f};
constexpr Vec2 kBobTop{0, 0.5f};

}  // namespace

void DropBead::Reflect(TypeBuilder<DropBead>& t) {
  DropBase::Reflect(t);
  t.Field("_icon", &DropBead::_icon)
      .Field("_actionMove", &DropBead::_actionMove)
      .Field("_actionHeartJump", &DropBead::_actionHeartJump)
      .Field("_iconMove", &DropBead::_iconMove)
      .Field("_dropTime", &DropBead::_dropTime)
      .Field("_flySpeed", &DropBead::_flySpeed)
      .Field("_colorBoom", &DropBead::_colorBoom)
      .Field("_collider", &DropBead::_collider);
}

SceneObject* DropBead::SpriteNode() const {
  ActionJump* hop = _actionHeartJump.Get();
  return hop ? &hop->Object() : nullptr;
}

void DropBead::Init(Vec3 position) {
  // A reused drop may still have tweens from its last spawn, so they stop before the new position
  // is set.
  StopTweens();
  DropBase::Init(position);
  EnableCollider(false);
  _isFly = false;
  _flyTarget = ObjectRef();
  _beadID = GTable::BeadID::None;
  SpillInTwoLegs(_actionMove.Get(), _actionHeartJump.Get(), kRest, _dropTime, [this] { Landed(); });
}

void DropBead::Landed() {
  EnableCollider(true);
  if (ActionMove* bob = _iconMove.Get()) {
    // The bob runs in local space, so it moves the sprite around its rest point while the drop's
    // root stays put.
    bob->SetIsWorldSpace(false);
    bob->Play(ActionMove::ActionType::PINGPONG, kRest, kBobTop, 1.f, true);
  }
}

void DropBead::InitExtraData(const std::any& data) {
  // An empty value or another boxed type gives null here, and the id stays None.
  const GTable::BeadID* id = std::any_cast<GTable::BeadID>(&data);
  if (!id) return;
  _beadID = *id;
  const GTable::GTableBead& table = GTableData::Instance()->DBead();
  if (!table.Contains(_beadID)) {
    Log::Error("DropBead: the bead table has no row for bead " + std::to_string(static_cast<int>(_beadID)));
    return;
  }
  if (SpriteRenderer* icon = _icon.Get()) icon->SetSprite(table.Info(_beadID).Icon);
}

void DropBead::Reset() {
  StopTweens();
  _isFly = false;
  _flyTarget = ObjectRef();
  EnableCollider(false);
  // A hop or bob stopped midway leaves the sprite at some odd height, so it is put back to rest
  // for the next spawn.
  if (SceneObject* node = SpriteNode()) node->SetLocalPosition(kRest);
  DropBase::Reset();
}

// A drop without a collider can never be collected, as PickUp checks this too.
bool DropBead::IsCanPickUp() const {
  const Collider* collider = _collider.Get();
  return collider && collider->Enabled();
}

void DropBead::PickUp(SceneObject* target) {
  if (!target || !IsCanPickUp() || IsPickUp() || IsDeadRole(target)) return;
  _flyTarget = target;
  _isFly = true;
  EnableCollider(false);
}

void DropBead::OnTriggerEnter(const ContactEvent& e) {
  if (_isFly) return;
  PickUp(e.object);
}

void DropBead::OnUpdate(float) {
  if (!_isFly) return;
  SceneObject* target = _flyTarget.Get();
  if (!target) {
    // The collector went: the bead lies where it is for another.
    _isFly = false;
    return EnableCollider(true);
  }
  const Vec2 to = target->Position();
  const Vec2 at = Position().xy();
  const Vec2 dir = to - at;
  const float distance = dir.Length();
  // The step uses the game delta, so a paused game halts the flight; the lower bound keeps a
  // negative speed from driving the drop away.
  const float step = std::max(0.f, Finite(_flySpeed) * GameDelta());
  // At speed 6 and a delta of 0.02 the step is 0.12: from 0.5 away the drop closes to 0.38, then
  // to 0.26, which is under kCollectDistance and collects it. The first branch prevents overshoot
  // and also covers distance 0, so the division is never by zero.
  SetPosition(distance <= step ? to : at + dir * (step / distance));
  if (Vec2::Distance(Position().xy(), to) < kCollectDistance) Collect(to);
}

void DropBead::Collect(Vec2 at) {
  _isFly = false;
  // The handler may reset the drop here, but Reset leaves _beadID alone and `at` is a copy, so the
  // lines below can still use both.
  End();
  if (EffectManager* fx = EffectManager::Instance()) {
    if (EffectBase* spark = fx->AddEffect(GTable::EffectID::Hit_Boom_1, at)) spark->SetColor(_colorBoom);
  }
  PlaySound(GTable::AudioID::DropHeart);
  // A drop that was given no bead still shows its spark and plays its sound, but starts nothing on
  // the role.
  if (_beadID == GTable::BeadID::None) return;
  if (RoleManager* roles = RoleManager::Instance()) roles->AddBead(_beadID);
}

void DropBead::EnableCollider(bool enable) {
  if (Collider* collider = _collider.Get()) collider->SetEnabled(enable);
}

void DropBead::StopTweens() {
  if (ActionMove* move = _actionMove.Get()) move->Stop();
  // A hop left running could reach its end and call SpillLegTwo or Landed, which would turn the
  // collider on in a pooled drop.
  if (ActionJump* hop = _actionHeartJump.Get()) hop->StopAction();
  if (ActionMove* bob = _iconMove.Get()) bob->Stop();
}

SW_REGISTER_COMPONENT(DropBead);

}  // namespace sw
