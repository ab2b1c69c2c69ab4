/*
 * Ties the role's model, weapon, equipment and beads together and passes blows, hits and state
 * changes between them. InitData finds the attached components, then builds the model from its
 * table row; AddWeapon, InitEquip and BeadInit add the rest. Model and weapon can be swapped
 * during play, and whatever hangs on their attachment points is moved to the new ones before the
 * old object goes. A bead weapon replaces the blade for a while: the blade is hidden and kept,
 * then taken up again by BeadWeaponEnd.
 */
#include "role/RoleActor.h"

#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "actor/ActorManager.h"
#include "actor/ActorMove.h"
#include "actor/ActorRender.h"
#include "actor/ActorSkill.h"
#include "equip/EquipCon.h"
#include "pickup/BeadCon.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleDropCollect.h"
#include "role/RoleMove.h"
#include "role/RoleRenderer.h"
#include "role/RoleWeapon.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "tables/GTableData.h"
#include "userdata/GUserData.h"

namespace sw {

void RoleActor::Reflect(TypeBuilder<RoleActor>& t) {
  ActorBase::Reflect(t);
  t.Field("_nodeMoveEffect", &RoleActor::_nodeMoveEffect);
}

SceneObject* RoleActor::WeaponRendererNode() const { return Weapon ? Weapon->RendererNode() : nullptr; }

float RoleActor::PositionY() const { return Object().Position().y; }

// The id of the object itself stands in while there is no collider.
int RoleActor::InstanceID() const {
  // The collider sits on the base, so the key stays the same whichever model is worn.
  return ActorCollider ? ActorCollider->InstanceID() : Object().InstanceId();
}

void RoleActor::InitData(int id, Camp camp) {
  SetCamp(camp);
  ActorType = Type::Role;
  _dropCollect = Object().GetComponentInChildren<RoleDropCollect>();
  _equipCon = Object().GetComponent<sw::EquipCon>();
  _beadCon = Object().GetComponent<sw::BeadCon>();
  AddModel(id);
  ManagerAdd();
  SetState(State::Idle);
}

void RoleActor::AddModel(int id) {
  TableID = id;
  const GTable::Role& row = GTableData::Instance()->DRole().Info(id);
  _hitGurdTime = row.HitGurdTime;

  SceneObject* model = GetEngine().Instantiate(row.Prefab, &Object());
  if (!model) {
    Log::Error("RoleActor: role " + std::to_string(id) + " names the model '" + row.Prefab +
               "', which is no template");
    return;
  }
  // First among the children: a model being destroyed this frame is found after it.
  model->SetAsFirstSibling();
  InitActorComponent();

  // Each part is tested on its own, so a model that lacks one still gets the others set up.
  if (ActorRender) ActorRender->Init();
  if (ActorMove) {
    ActorMove->SetRigidbody(Object().GetComponent<Rigidbody>());
    ActorMove->SetMoveSpeed(row.Speed);
    ActorMove->InitRetreatSpeed(row.RetreatSpeed, row.RetreatTime);
  }
  if (ActorSkill) ActorSkill->Init();
  if (ActorAttribute) ActorAttribute->Init(0, 0, row.ATK);

  // The casts give null when the model has no role-specific part; the attachment points are then
  // null too, and MoveChildren skips them.
  _roleRenderer = ComponentCast<RoleRenderer>(ActorRender);
  PointBack = _roleRenderer ? _roleRenderer->TranPointBack() : nullptr;
  PointHead = _roleRenderer ? _roleRenderer->TranPointHead() : nullptr;
  PointFoot = _roleRenderer ? _roleRenderer->TranPointFoot() : nullptr;
  _roleMove = ComponentCast<RoleMove>(ActorMove);
}

// Weapon and PointWpReverse are set only once the template has proved usable. Callers that swap
// clear both first, so a null Weapon afterwards means that the new one could not be made.
void RoleActor::AddWeapon(int id) {
  const GTable::RoleWeapon& row = GTableData::Instance()->DRoleWeapon().Info(id);
  SceneObject* node = GetEngine().Instantiate(row.Prefab, &Object());
  if (!node) {
    Log::Error("RoleActor: weapon " + std::to_string(id) + " names the template '" + row.Prefab +
               "', which is no template");
    return;
  }
  auto* weapon = node->GetComponent<RoleWeapon>();
  if (!weapon) {
    Log::Error("RoleActor: the weapon template '" + row.Prefab + "' has no RoleWeapon on its root");
    // Without its RoleWeapon the node would stay under the role as a stray child.
    GetEngine().Destroy(node);
    return;
  }
  Weapon = weapon;
  weapon->SetCamp(ActorCamp);
  weapon->TableID = id;
  weapon->InitData(row);
  // The weapon reports its hits here, and Attack settles what they do.
  weapon->ActionAttack = [this](int target, Vec3 hit, int atk) { Attack(target, hit, atk); };
  PointWpReverse = weapon->TranReverse();
  // A blade taken up while a bead runs spins at the bead's pace from the start.
  if (_beadCon) weapon->SetBeadSpeedUp(_beadCon->GetAttribute(GTable::AttributeID::WpeaponSpeedUp));
}

void RoleActor::ChangeWeapon(int id) {
  SceneObject* oldReverse = PointWpReverse;
  RoleWeapon* old = Weapon;
  // The old blade lives on in a local until its children have moved, since they would go with it.
  Weapon = nullptr;
  PointWpReverse = nullptr;
  AddWeapon(id);
  // What hangs on the blade goes over to the new one.
  MoveChildren(oldReverse, PointWpReverse);
  if (old) {
    old->GhostClear();
    old->Destroy();
  }
}

void RoleActor::ChangeRole(int id) {
  SceneObject* oldBack = PointBack;
  SceneObject* oldHead = PointHead;
  SceneObject* oldFoot = PointFoot;
  // Has to come before AddModel, which overwrites _roleMove with the new model's part.
  if (_roleMove) _roleMove->DestroyClear();
  if (ActorRender) GetEngine().Destroy(&ActorRender->Object());
  AddModel(id);
  // The equipment on the old model's points moves before the old model goes at the frame's end.
  MoveChildren(oldBack, PointBack);
  MoveChildren(oldHead, PointHead);
  MoveChildren(oldFoot, PointFoot);
}

void RoleActor::MoveChildren(SceneObject* from, SceneObject* to) {
  if (!from || !to || from == to) return;
  // A copy: re-parenting changes the list being walked.
  std::vector<SceneObject*> children = from->Children();
  for (SceneObject* child : children) {
    // Children already due for destruction stay behind and go with the old parent.
    if (!child->IsDestroyRequested()) child->SetParent(to);
  }
}

void RoleActor::SetWeaponShow(bool isShow) {
  if (Weapon) Weapon->SetShow(isShow);
}

void RoleActor::SetMoveEffectShow(bool isShow) {
  if (SceneObject* node = _nodeMoveEffect.Get()) node->SetActive(isShow);
}

void RoleActor::SetMoveWithScene(bool isMove) {
  if (_roleMove) _roleMove->SetMoveWithScene(isMove);
}

void RoleActor::EnableWeaponEnhanced() {
  if (Weapon) Weapon->EnableEnhanced();
}

void RoleActor::DisableWeaponEnhanced() {
  if (Weapon) Weapon->DisableEnhanced();
}

void RoleActor::InitEquip() {
  if (_equipCon) _equipCon->Init(this);
}

EquipBase* RoleActor::AddEquip(GTable::EquipID id) { return _equipCon ? _equipCon->AddEquip(id) : nullptr; }

void RoleActor::DoEquipFactor(GTable::EquipFactor factor, const EquipFactorValue& value) {
  if (_equipCon) _equipCon->DoFactor(factor, value);
}

void RoleActor::DoEquipFactor(GTable::EquipFactor factor) { DoEquipFactor(factor, EquipFactorValue{}); }

bool RoleActor::IsHasEquipFactor(GTable::EquipFactor factor) const {
  return _equipCon && _equipCon->IsHasEquipFactor(factor);
}

void RoleActor::BeadInit() {
  if (!_beadCon) return;
  _beadCon->Init(this);
  // The lambda reads Weapon when it is called, so after a swap the updates reach the weapon then
  // in hand, not one that was put aside.
  _beadCon->ActionAttributeUpdate = [this](const std::vector<GTable::AttributeID>& atts) {
    if (_roleRenderer) _roleRenderer->UpdateBeadAttribute(*_beadCon, atts);
    if (Weapon) Weapon->UpdateBeadAttribute(*_beadCon, atts);
    if (_roleMove) _roleMove->UpdateBeadAttribute(*_beadCon, atts);
  };
}

void RoleActor::AddBead(GTable::BeadID id) {
  if (!_beadCon || IsDie()) return;
  _beadCon->AddBead(id);
}

RoleWeapon* RoleActor::OriginWeapon() const { return _siBeadWeapon ? _originWeapon.Get() : nullptr; }

// Puts a bead weapon in hand. The first one sets the role's own blade aside; a further one
// replaces the bead weapon before it. With blade A in hand, adding B hides and keeps A; adding C
// then destroys B, and A is still the one to return to.
void RoleActor::BeadWeaponAdd(int id) {
  RoleWeapon* old = Weapon;
  SceneObject* oldReverse = PointWpReverse;
  if (!old) return;
  // Read before the old weapon is hidden below, as the new one takes over this visibility.
  const bool shown = old->IsActorShow();
  Weapon = nullptr;
  PointWpReverse = nullptr;
  if (_siBeadWeapon) {
    AddWeapon(id);
  } else {
    // What the put-aside blade had pending (its fling's end) stays with it and is settled now,
    // so nothing of it acts on the bead weapon or after the swap back.
    old->SettleForSwap();
    old->SetShow(false);
    AddWeapon(id);
  }
  RoleWeapon* weapon = Weapon;
  if (!weapon) {
    // No bead weapon to hold: the one in hand stays.
    if (!_siBeadWeapon) old->SetShow(shown);
    // Puts back both pointers cleared above, so a failed swap leaves the role armed as before.
    Weapon = old;
    PointWpReverse = oldReverse;
    return;
  }
  // Spin direction and angle carry over, so the new blade goes on from where the old one was.
  weapon->SetSpeedSign(old->GetSpeedSign());
  weapon->SetLocalRotation(old->LocalRotation());
  if (!shown) weapon->SetShow(false);
  MoveChildren(oldReverse, PointWpReverse);
  if (_siBeadWeapon) {
    old->GhostClear();
    old->Destroy();
  } else {
    // Reached only on the first swap, so a bead weapon is never stored as the origin.
    _originWeapon = old;
  }
  // Set last, because the branches above need to know whether a bead weapon was already in hand.
  _siBeadWeapon = true;
}

void RoleActor::BeadWeaponEnd() {
  if (!_siBeadWeapon) return;
  _siBeadWeapon = false;
  RoleWeapon* origin = _originWeapon.Get();
  _originWeapon = nullptr;
  RoleWeapon* bead = Weapon;
  if (!origin || !bead) return;
  const bool shown = bead->IsActorShow();
  // Has to run before the bead weapon is destroyed, or what hangs on it would be lost.
  MoveChildren(PointWpReverse, origin->TranReverse());
  origin->SetLocalRotation(bead->LocalRotation());
  origin->SetSpeedSign(bead->GetSpeedSign());
  bead->GhostClear();
  bead->Destroy();
  Weapon = origin;
  PointWpReverse = origin->TranReverse();
  // The blade was hidden when put aside, so it takes the bead weapon's visibility: if the weapon
  // was hidden meanwhile, it stays hidden.
  origin->SetShow(shown);
  // Bead attributes may have changed while it was put aside.
  if (_beadCon) origin->SetBeadSpeedUp(_beadCon->GetAttribute(GTable::AttributeID::WpeaponSpeedUp));
  GUserData* data = GUserData::Running();
  // DisableWeaponEnhanced reaches only the weapon in hand, so the blade put aside may have missed
  // the last charge being spent. Having no running user data counts as not enhanced.
  if (!data || !data->IsInit() || !data->DBattle().IsWeaponEnhanced()) origin->DisableEnhanced();
}

void RoleActor::Attack(int target, Vec3 hit, int atk) {
  ActorManager* registry = ActorManager::Existing();
  ActorBase* other = registry ? registry->GetActor(target) : nullptr;
  // A target that is no longer registered takes no damage and costs no charge.
  if (!other) return;
  GUserData* data = GUserData::Running();
  GUserBattle* battle = data && data->IsInit() ? &data->DBattle() : nullptr;
  // Read before a charge is consumed: with attack 3 and one charge left, the blow still lands with
  // 4, while the next has 3.
  const bool enhanced = battle && battle->IsWeaponEnhanced();
  switch (other->ActorType) {
    case Type::Monster:
    case Type::RoadSigns:
      DoEquipFactor(GTable::EquipFactor::Attack);
      if (enhanced) {
        battle->WeaponEnhancedConsume();
        if (!battle->IsWeaponEnhanced()) DisableWeaponEnhanced();
      }
      break;
    // A stone hit spends no charge but still gets the extra point while the weapon is enhanced.
    case Type::Stone:
      DoEquipFactor(GTable::EquipFactor::AttackStone, EquipFactorValue(target));
      break;
    default:
      break;
  }
  // The blow that spent the last charge is still an enhanced one.
  other->BeAttack(atk + (enhanced ? 1 : 0), hit, Type::Weapon);
}

void RoleActor::BeAttack(int damage, Vec3 hitPoint, Type actorType) {
  if (IsHitGuard || _isBattleOver) return;
  if (ActorState == State::Die || ActorState == State::GameFinish) return;
  // Every accepted blow starts the guard, the fatal one too.
  IsHitGuard = true;
  _hitGurdTimeCur = 0;
  DoEquipFactor(GTable::EquipFactor::RoleInjuried);
  ActorBase::BeAttack(damage, hitPoint, actorType);
}

void RoleActor::OnUpdate(float /*dt*/) {
  if (!IsHitGuard) return;
  GUserData* data = GUserData::Running();
  // Counts the user data's time, not the engine's dt; without user data the guard does not run
  // down. With a guard of 1 and steps of 0.4 it ends on the third update, at 1.2.
  _hitGurdTimeCur += data ? data->DTime().TimeDelta() : 0.f;
  if (_hitGurdTime <= _hitGurdTimeCur) {
    IsHitGuard = false;
    if (ActorRender) ActorRender->EndHitGuard();
  }
}

void RoleActor::DoState() {
  // Death hides the weapon, switches the collider off and posts the game-over events before the
  // skill and the renderer handle the state.
  if (ActorState == State::Die) {
    SetWeaponShow(false);
    if (ActorCollider) ActorCollider->EnableCollider(false);
    GEventManager& bus = GEventManager::Instance();
    bus.PostEvent(GEventKey::BATTLE_GAMEOVER);
    bus.PostEvent(GEventKey::UI_BATTLE_HIDE);
  }
  if (ActorSkill) ActorSkill->DoState();
  if (ActorRender) ActorRender->DoState();
}

void RoleActor::OnTriggerEnter(const ContactEvent& e) {
  // Only the role's own collider: the pick-up circle's contacts reach this object too.
  if (!ActorCollider || e.self != ActorCollider->Collider() || !ActorRender) return;
  const ColliderDistance d = ActorCollider->Distance(e.collider);
  // Without a valid distance the role's own position serves as the hit point.
  const Vec3 hit(d.isValid ? d.pointA : Object().Position());
  ActorRender->DoActorCollision(e.objectId, hit);
}

void RoleActor::OnCollisionEnter(const ContactEvent& e) {
  if (!ActorCollider || e.self != ActorCollider->Collider() || !ActorRender) return;
  // The first contact point stands for the whole contact; with none, the role's position is used.
  const Vec3 hit(e.pointCount > 0 ? e.points[0] : Object().Position());
  ActorRender->DoActorCollision(e.objectId, hit);
}

SW_REGISTER_COMPONENT(RoleActor);

}  // namespace sw
