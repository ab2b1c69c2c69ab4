/*
 * Builds a monster from its table row and carries it through blows, hit guard, death and contacts.
 * InitData hangs the model under the shell, sets up the components and enters Idle as its last
 * step, so a caller can tell a finished monster from a failed one by its state. BeAttack raises
 * the guard and OnUpdate lowers it again in game time. DoState does the work of death first and
 * then passes the state on to the skill and the renderer.
 */
#include "monster/MonsterActor.h"

#include <any>
#include <string>

#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "actor/ActorMove.h"
#include "actor/ActorSkill.h"
#include "equip/EquipFactorValue.h"
#include "monster/MonsterRenderer.h"
#include "monster/MonsterSkill.h"
#include "pickup/DropManager.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleManager.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "tables/GTableData.h"
#include "userdata/GUserData.h"

namespace sw {

void MonsterActor::Reflect(TypeBuilder<MonsterActor>& t) {
  ActorBase::Reflect(t);
  t.Field("_hitGurdTime", &MonsterActor::_hitGurdTime);
}

MonsterRenderer* MonsterActor::Renderer() const { return ComponentCast<MonsterRenderer>(ActorRender); }

MonsterSkill* MonsterActor::Skill() const { return ComponentCast<MonsterSkill>(ActorSkill); }

int MonsterActor::InstanceID() const {
  // The collider sits on the model, so a contact with it resolves to the monster.
  return ActorCollider ? ActorCollider->InstanceID() : Object().InstanceId();
}

void MonsterActor::InitData(int id, Camp camp) {
  TableID = id;
  const GTable::Monster& row = GTableData::Instance()->DMonster().Info(id);
  _row = &row;
  SetCamp(camp);

  SceneObject* model = GetEngine().Instantiate(row.Prefab, &Object());
  if (!model) {
    // Returning here leaves the state short of Idle, which MonsterManager::CreateMonster takes as
    // a failure and answers by destroying the shell.
    Log::Error("MonsterActor: monster " + std::to_string(id) + " names the model '" + row.Prefab +
               "', which is no template");
    return;
  }
  // The components come with the model, so this must follow Instantiate. Each one may be absent,
  // hence the null checks below.
  InitActorComponent();
  if (ActorRender) ActorRender->Init();
  _rigidbody = Object().GetComponent<Rigidbody>();
  if (ActorMove) {
    ActorMove->SetRigidbody(_rigidbody);
    ActorMove->SetMoveSpeed(row.Speed);
    ActorMove->InitRetreatSpeed(5, 0.1f);
  }
  if (ActorSkill) ActorSkill->Init();
  if (ActorAttribute) ActorAttribute->Init(row.HP, row.ATK);
  // InstanceID answers the collider's id only once the model's components are in place, so
  // registration waits until here.
  ManagerAdd();
  SetState(State::Idle);
}

void MonsterActor::OnStart() {
  // Written once the caller has placed it.
  if (ActorState == State::None) return;
  Trace& trace = GetEngine().GetTrace();
  if (trace.IsOpen()) {
    const Vec2 p = Object().Position();
    trace.Write("monster", {{"create", TableID}, {"instance", InstanceID()}, {"x", p.x}, {"y", p.y}});
  }
}

void MonsterActor::BeAttack(int damage, Vec3 hitPoint, Type actorType) {
  // A blow during the guard is dropped whole: no damage, no trace and no combo.
  if (IsHitGuard) return;
  // Raised before the base class handles the damage, so a further blow landing from inside that
  // call is ignored.
  IsHitGuard = true;
  _hitGurdTimeCur = 0;
  ActorBase::BeAttack(damage, hitPoint, actorType);
  // Blows from anything but the blade (shots, bursts, the pieces) are told on the trace: the
  // blade's own are already counted by the combo.
  if (actorType != Type::Weapon) {
    Trace& trace = GetEngine().GetTrace();
    if (trace.IsOpen()) {
      trace.Write("monster", {{"hit", TableID}, {"instance", InstanceID()}, {"damage", damage}, {"by", std::string(EnumName(actorType))}});
    }
  }
  // Every weapon strike the guard lets through counts for the combo, on a dead body too.
  if (actorType != Type::Weapon || !_row) return;
  // The sign picks the event and is kept in the value: 2 posts COMBO_ADD with 2, -3 posts
  // COMBO_TIME_REDUCE with -3, and 0 posts nothing.
  const int combo = _row->Combo;
  if (combo >= 1) {
    GEventManager::Instance().PostEvent(GEventKey::COMBO_ADD, combo);
  } else if (combo < 0) {
    GEventManager::Instance().PostEvent(GEventKey::COMBO_TIME_REDUCE, combo);
  }
}

void MonsterActor::OnUpdate(float /*dt*/) {
  if (!IsHitGuard) return;
  GUserData* data = GUserData::Running();
  // Without running user data no time is added and the guard stays up. With the default 0.1 and
  // frames of 0.04 the sum goes 0.04, 0.08, 0.12, so the guard falls on the third update.
  _hitGurdTimeCur += data ? data->DTime().TimeDelta() : 0.f;
  if (_hitGurdTime <= _hitGurdTimeCur) {
    IsHitGuard = false;
    if (ActorRender) ActorRender->EndHitGuard();
  }
}

void MonsterActor::DoState() {
  if (ActorState == State::Die && _row) {
    if (ActorCollider) ActorCollider->EnableCollider(false);
    const Vec3 pos = GetPosition();
    const int lo = _row->Star;
    const int hi = _row->StarMax;
    // The + 1 lets StarMax itself be drawn: Star 2 and StarMax 4 give 2, 3 or 4. A StarMax not
    // above Star gives exactly Star, and a result of 0 or less drops nothing.
    const int n = hi > lo ? GetEngine().Random().Range(lo, hi + 1) : lo;
    if (n > 0) {
      if (DropManager* drops = DropManager::Instance()) {
        drops->AddDrop(GTable::DropID::StarFragment, n, pos, std::any(_row->IsStarAutoGet));
      }
    }
    if (RoleManager* roles = RoleManager::Instance()) {
      roles->DoEquipFactor(GTable::EquipFactor::MonsterDie, EquipFactorValue(GTable::EFMonsterDie{_row->ID, pos}));
    }
    GEventManager::Instance().PostEvent(GEventKey::MONSTER_DIE, TableID);
    Trace& trace = GetEngine().GetTrace();
    if (trace.IsOpen()) {
      trace.Write("monster", {{"die", TableID}, {"instance", InstanceID()}, {"x", pos.x}, {"y", pos.y}});
    }
  }
  // Both get every state, not just Die, and on death they run after the drops and events above.
  if (ActorSkill) ActorSkill->DoState();
  if (ActorRender) ActorRender->DoState();
}

void MonsterActor::OnTriggerEnter(const ContactEvent& e) {
  if (ActorState == State::Die) return;
  // Only the monster's own collider: contacts of its blades and other children reach here too.
  if (!ActorCollider || e.self != ActorCollider->Collider() || !ActorRender) return;
  const ColliderDistance d = ActorCollider->Distance(e.collider);
  // When the distance query has no valid answer, the monster's own position stands in for the
  // contact point.
  const Vec3 hit(d.isValid ? d.pointA : Object().Position());
  ActorRender->DoActorCollision(e.objectId, hit);
}

SW_REGISTER_COMPONENT(MonsterActor);

}  // namespace sw
