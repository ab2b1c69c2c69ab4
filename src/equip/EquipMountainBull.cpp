/*
 * MowGrass factors charge a small state machine that OnUpdate then drives. A full count moves it
 * from Home to Search, which repeats until a grass lies within Radius. Out runs the bull to that
 * grass, Arrive drops the stars and cuts it, and Back brings the bull home, where Hide ends the
 * round. The wait between searches uses the dt handed to OnUpdate, while running uses game time.
 */
#include "equip/EquipMountainBull.h"

#include <cmath>

#include "actor/ActorBase.h"
#include "actor/ActorManager.h"
#include "pickup/DropManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "tables/GTableBase.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {

// `from` moved toward `to` by at most `step`.
Vec2 MoveToward(Vec2 from, Vec2 to, float step) {
  const Vec2 d = to - from;
  const float length = d.Length();
  // Ends exactly on `to` instead of overshooting, and keeps the division below away from zero.
  // With step 3 toward (10, 0), (0, 0) gives (3, 0) and (8, 0) gives (10, 0).
  if (length <= step || length <= 0) return to;
  return from + d * (step / length);
}

}  // namespace

void EquipMountainBull::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("MowGrass", MowGrass);
  v.Field("Radius", Radius);
  v.Field("Speed", Speed);
  v.Field("ExtraStar", ExtraStar);
}

void EquipMountainBull::Reflect(TypeBuilder<EquipMountainBull>& t) {
  t.Field("_node", &EquipMountainBull::_node)
      .Field("_bull", &EquipMountainBull::_bull)
      .Field("_bullRenderer", &EquipMountainBull::_bullRenderer)
      .Field("_rope", &EquipMountainBull::_rope);
}

void EquipMountainBull::Init(RoleActor* role) {
  EquipBase::Init(role);
  std::string where;
  const std::string text = ParamText(where);
  _tData = GTable::ParseParam<TableData>(text, where);
  if (!std::isfinite(_tData.Radius) || _tData.Radius < 0) {
    Log::Error(where + ": Radius " + std::to_string(_tData.Radius) + " is no radius; the bull finds no grass");
    _tData.Radius = 0;
  }
  if (!std::isfinite(_tData.Speed) || _tData.Speed <= 0) {
    // A bull that cannot run would be out for ever and block every later charge.
    Log::Error(where + ": Speed " + std::to_string(_tData.Speed) + " is no speed; the bull stays home");
    _tData.Speed = 0;
  }
  // Parented before the position is set, because the zero offset is relative to the parent.
  if (role && role->PointBack) SetParent(role->PointBack);
  SetLocalPosition({0, 0, 0});
  _counter = 0;
  _grassID = 0;
  Hide();
}

void EquipMountainBull::DoFactor(GTable::EquipFactor factor, const EquipFactorValue& /*value*/) {
  if (factor != GTable::EquipFactor::MowGrass || IsBusy() || _tData.Speed <= 0) return;
  ++_counter;
  if (_counter < _tData.MowGrass) return;
  _counter = 0;
  _phase = Phase::Search;
  _searchWait = 0;
  // The first search runs at once; only a failed one has to wait.
  Search();
}

void EquipMountainBull::OnUpdate(float dt) {
  switch (_phase) {
    case Phase::Home:
      return;
    case Phase::Search:
      // Search sets the wait again when it finds nothing, so the circle is scanned once per
      // kSearchInterval, not on every update.
      _searchWait -= dt;
      if (_searchWait <= 0) Search();
      return;
    case Phase::Out:
    case Phase::Back: {
      GUserData* data = GUserData::Running();
      // Without running game data the step is 0 and the bull stands still.
      const float gameDt = data ? data->DTime().TimeDelta() : 0.f;
      if (_phase == Phase::Out) {
        RunOut(gameDt);
      } else {
        RunBack(gameDt);
      }
      return;
    }
  }
}

void EquipMountainBull::Search() {
  ActorManager* registry = ActorManager::Existing();
  if (registry) registry->ActorInCircle(Vec3(Object().Position()), _tData.Radius, ActorBase::Type::Grass, _candidates);
  // The registry is tested again because without it _candidates was not refilled and may still
  // hold an earlier search's pointers.
  if (!registry || _candidates.empty()) {
    _searchWait = kSearchInterval;
    return;
  }
  ActorBase* grass = _candidates[GetEngine().Random().Range(0, static_cast<int>(_candidates.size()))];
  // The key is kept rather than the pointer, so Arrive can look the grass up afresh.
  _grassID = grass->InstanceID();
  // Kept: the grass may be cut before the bull gets there.
  _grassPosition = grass->GetPosition().xy();
  if (SceneObject* node = _node.Get()) node->SetActive(true);
  if (SceneObject* bull = _bull.Get()) bull->SetLocalPosition({1, 0});
  _phase = Phase::Out;
  TraceAct("start");
  UpdateLine();
}

void EquipMountainBull::RunOut(float dt) {
  SceneObject* bull = _bull.Get();
  // With no bull to move, the run counts as done, so the stars still drop and the state machine
  // does not hang in Out.
  if (!bull) {
    Arrive();
    return;
  }
  if (Vec2::Distance(bull->Position(), _grassPosition) <= kArriveDistance) {
    Arrive();
    return;
  }
  const Vec2 next = MoveToward(bull->Position(), _grassPosition, _tData.Speed * dt);
  const Vec2 toGrass = _grassPosition - Object().Position();
  // Facing a grass right under the piece keeps the last angle.
  if (SceneObject* node = _node.Get(); node && toGrass.Length() > 1e-5f) {
    // The wanted angle is a world one, so the parent's is taken off: 90 under a parent turned by
    // 30 gives 60.
    const float parent = node->Parent() ? node->Parent()->Rotation() : 0.f;
    node->SetLocalRotation(Vec2::SignedAngle({1, 0}, toGrass.Normalized()) - parent);
  }
  // Written as a world position after the node has turned, so that turn cannot swing the bull off
  // its path.
  bull->SetPosition(next);
  UpdateLine();
}

void EquipMountainBull::Arrive() {
  TraceAct("drop");
  // The stars do not depend on the grass: they drop at the kept position even if it was cut on the
  // way.
  if (DropManager* drops = DropManager::Instance(); drops && _tData.ExtraStar > 0)
    drops->AddDrop(GTable::DropID::StarFragment, _tData.ExtraStar, Vec3(_grassPosition));
  // Only a grass still standing is cut: a grass never dies twice.
  ActorManager* registry = ActorManager::Existing();
  if (ActorBase* grass = registry ? registry->GetActor(_grassID) : nullptr; grass && !grass->IsDie())
    grass->SetState(ActorBase::State::Die);
  _grassID = 0;
  _phase = Phase::Back;
}

void EquipMountainBull::RunBack(float dt) {
  SceneObject* bull = _bull.Get();
  if (!bull) {
    Hide();
    return;
  }
  // Home is the local origin, so the goal moves along with the role while the bull runs back.
  const Vec2 next = MoveToward(bull->LocalPosition(), {0, 0}, _tData.Speed * dt);
  bull->SetLocalPosition(next);
  UpdateLine();
  if (next.Length() < kHomeDistance) Hide();
}

void EquipMountainBull::UpdateLine() {
  SceneObject* bull = _bull.Get();
  if (!bull) return;
  const Vec2 piece = Object().Position();
  const Vec2 toBull = bull->Position() - piece;
  const float length = toBull.Length();
  if (SpriteRenderer* rope = _rope.Get()) {
    // The rope is stretched through its size to span the gap: a bull 3 across and 4 up from the
    // piece gives 5.
    rope->size.x = length;
    SceneObject& ropeNode = rope->Object();
    // A zero length has no direction, so the rope keeps its last angle.
    if (length > 1e-5f) {
      const float parent = ropeNode.Parent() ? ropeNode.Parent()->Rotation() : 0.f;
      ropeNode.SetLocalRotation(Vec2::SignedAngle({1, 0}, toBull.Normalized()) - parent);
    }
  }
  // The node is turned toward the grass, which would leave a bull on the left upside down;
  // flipping Y rights it.
  if (SpriteRenderer* look = _bullRenderer.Get()) look->flipY = bull->Position().x < piece.x;
}

void EquipMountainBull::Hide() {
  if (SceneObject* node = _node.Get()) node->SetActive(false);
  // Tested before the phase changes, so hiding a bull that is already home traces no end.
  if (_phase != Phase::Home) TraceAct("end");
  _phase = Phase::Home;
}

SW_REGISTER_COMPONENT(EquipMountainBull);

}  // namespace sw
