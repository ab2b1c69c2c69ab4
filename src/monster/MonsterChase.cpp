/*
 * Steers a monster by its distance to the role and runs the blade that strikes for it. The
 * movement looks up the role on even frames and lets Decide choose the heading, then shifts the
 * body on each physics step by the final speed. The skill's Init passes the row's parameters to
 * the blade node and, through InitMove, to the movement; its DoState shuts both down on death.
 */
#include "monster/MonsterChase.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "actor/ActorManager.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterSkillParam.h"
#include "monster/MonsterWeaponNode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "tables/GTableData.h"
#include "tables/GTableMonster.h"
#include "userdata/GUserData.h"

namespace sw {

bool MonsterRoleTarget(Vec3 from, Vec3& out) {
  if (const RoleManager* roles = RoleManager::Instance()) {
    if (roles->CurrentRole()) {
      out = roles->RolePosition();
      return true;
    }
  }
  ActorManager* registry = ActorManager::Existing();
  ActorBase* role = nullptr;
  Vec3 closest;
  if (!registry || !registry->ClosestActor(from, 1000.f, ActorBase::Type::Role, closest, role) || !role) return false;
  // The query answers the nearest point of its collider; distances are kept to its centre.
  out = role->GetPosition();
  return true;
}

float MonsterMoveChase::GameDelta() {
  GUserData* hub = GUserData::Running();
  return hub ? hub->DTime().TimeDelta() : 0.f;
}

void MonsterMoveChase::KeepDistance(float d, Vec2 dir, float band) {
  // With FollowMax 10, FollowMin 4 and a band of 1, it stands at 10 and beyond, heads in at 5,
  // stands at 3.5 and backs away at 3 or less. The band keeps it from flipping between the two
  // directions around FollowMin.
  if (d >= FollowMax) {
    StopMove();
  } else if (d > FollowMin) {
    Move(dir);
  } else if (d > FollowMin - band) {
    StopMove();
  } else {
    Move(-dir);
  }
}

void MonsterMoveChase::OnFixedUpdate(float /*dt*/) {
  if (!Actor || Actor->ActorState == ActorBase::State::Die) return;
  const int64_t frame = GetEngine().FrameCount();
  // Several physics steps can fall in one frame; the remembered frame number lets the first
  // decide, while the later ones just move.
  if (frame % 2 == 0 && frame != _decidedFrame) {
    _decidedFrame = frame;
    ++_decisions;
    const Vec3 at = Actor->GetPosition();
    Vec3 role;
    if (MonsterRoleTarget(at, role)) {
      const Vec2 to = role.xy() - at.xy();
      Decide(to.Length(), to.Normalized(), role);
    } else {
      StopMove();
    }
  }
  const Vec2 v = FinalSpeed();
  if (v.x == 0 && v.y == 0) return;
  sw::Rigidbody* body = _rigidbody.Get();
  // The rigid body sits on the shell, above the model that carries the monster's components, hence
  // the search up through the parents.
  if (!body) body = Object().GetComponentInParent<sw::Rigidbody>();
  if (!body) return;
  GUserData* hub = GUserData::Running();
  // Without user data the engine's own fixed step is used, so the body still moves.
  const float step = hub ? hub->DTime().FixedTimeDelta() : GetEngine().GetClock().fixedDeltaTime;
  body->MovePosition(body->Position() + v * step);
}

void MonsterSkillChase::Init() {
  const MonsterSkillParam param(Actor);
  _node = Actor ? Actor->Object().GetComponentInChildren<MonsterWeaponNode>() : nullptr;
  if (_node) {
    _node->InitData(Actor->ActorCamp, param.Float("WpSpeed"),
                    param.Float("WpSpeedUp"), param.Float("WpSpeedUpTime"));
    _node->ActionAttack = [this](int target, Vec3 hit) { DoWeaponAttack(target, hit); };
  }
  InitMove(param);
}

void MonsterSkillChase::DoState() {
  // _isDead makes the shutdown and the unlock count happen once, however often DoState runs in
  // Die.
  if (!Actor || Actor->ActorState != ActorBase::State::Die || _isDead) return;
  _isDead = true;
  if (_node) _node->SetWeaponShow(false);
  if (Actor->ActorMove) Actor->ActorMove->StopMove();
  if (Actor->ActorMove) Actor->ActorMove->ResetRetreatSpeed();
  const int factor = UnlockFactor();
  if (factor == 0) return;
  if (GUserData* hub = GUserData::Running()) hub->DUnlock().DoFactor(static_cast<GTable::UnlockFactor>(factor), 1);
}

}  // namespace sw
