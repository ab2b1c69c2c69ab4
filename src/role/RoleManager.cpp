/*
 * Builds the scene's role in a routine started by OnStart, then relays calls from the rest of the
 * game to it. Build waits for the player data, subscribes to the event bus, creates the role with
 * its weapon, equipment and beads, waits for the arena and only then sets _isInit. From then on
 * battle events stop the role and settle _outcome, which leaves None at most once and keeps its
 * first result. Relaying methods look the role up on each call and fall back to a neutral result
 * when there is none.
 */
#include "role/RoleManager.h"

#include <nlohmann/json.hpp>

#include "actor/ActorCollider.h"
#include "actor/ActorMove.h"
#include "equip/EquipBase.h"
#include "equip/EquipCon.h"
#include "fx/EffectCDEnd.h"
#include "fx/EffectManager.h"
#include "level/EnvManager.h"
#include "pickup/BeadBase.h"
#include "pickup/BeadCon.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleDropCollect.h"
#include "role/RoleOperation.h"
#include "role/RoleWeapon.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "ui/UIManager.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {
// Where the role stands when the scene starts.
constexpr Vec2 kBattleStart{0, 0};
constexpr Vec2 kHubStart{0, -6};
}  // namespace

void RoleManager::Reflect(TypeBuilder<RoleManager>& t) {
  t.Field("_prefabBase", &RoleManager::_prefabBase).Field("_isInBattle", &RoleManager::_isInBattle);
}

void RoleManager::OnSingletonCreate() {
  // The writer captures this manager, so its handle is kept for OnSingletonDestroy. It adds
  // nothing until Build has finished, which means a state without a "role" entry stands for a role
  // that is not ready or is gone.
  _stateWriter = GetEngine().AddStateWriter([this](nlohmann::json& fields) {
    if (!_isInit || !CurrentRole()) return;
    const Vec3 at = RolePosition();
    GUserData* data = GUserData::Running();
    const sw::RoleActor* role = CurrentRole();
    fields["role"] = {{"id", role->TableID},
                      {"x", at.x},
                      {"y", at.y},
                      {"hp", data ? data->DRole().HP() : 0},
                      {"hpMax", data ? data->DRole().HPMax() : 0}};
    nlohmann::json equips = nlohmann::json::array();
    nlohmann::json equipState = nlohmann::json::array();
    // "equips" takes each id the controller reports, "equipState" only those for which it also
    // returns a piece, so the two arrays can differ in length and must be matched by id, not by
    // index. Both are written as empty arrays when the role has no controller.
    if (const sw::EquipCon* con = role->EquipCon()) {
      for (GTable::EquipID id : con->EquipIds()) {
        equips.push_back(static_cast<int>(id));
        if (const sw::EquipBase* piece = con->Equip(id)) {
          const EquipTraceState s = piece->TraceState();
          equipState.push_back(
              {{"id", static_cast<int>(id)}, {"counter", s.Counter}, {"busy", s.Busy}, {"active", s.Active}});
        }
      }
    }
    fields["equips"] = std::move(equips);
    fields["equipState"] = std::move(equipState);
    if (data) {
      nlohmann::json attributes = nlohmann::json::object();
      for (GTable::AttributeID att : {GTable::AttributeID::MoveDownSpeedAdd, GTable::AttributeID::ComboTimeSlow,
                                      GTable::AttributeID::SpeedUpPecent}) {
        attributes[std::string(EnumName(att))] = data->DBattle().AttributeValue(att);
      }
      fields["attributes"] = std::move(attributes);
    }
    // From here on a key is left out when its component is absent, unlike the equipment arrays
    // above; a reader has to test for "pickRadius", "beads", "beadAttr" and "weapon" before using
    // them.
    if (const RoleDropCollect* collect = role->DropCollect()) fields["pickRadius"] = collect->Radius();
    if (const sw::BeadCon* beads = role->BeadCon()) {
      nlohmann::json running = nlohmann::json::array();
      beads->ForEachBead([&](const BeadBase& bead) {
        running.push_back({{"id", static_cast<int>(bead.ID())}, {"left", bead.Left()}});
      });
      fields["beads"] = std::move(running);
      nlohmann::json attributes = nlohmann::json::object();
      for (GTable::AttributeID att : {GTable::AttributeID::RoleScale, GTable::AttributeID::WpeaponSpeedUp,
                                      GTable::AttributeID::RoleSpeedUp}) {
        attributes[std::string(EnumName(att))] = beads->GetAttribute(att);
      }
      fields["beadAttr"] = std::move(attributes);
    }
    if (const RoleWeapon* weapon = role->Weapon) fields["weapon"] = weapon->TableID;
    if (data) {
      // The selection in the player data, beside the weapon in hand (the bead blade's is 9001).
      fields["roleId"] = data->DRole().CurrentRoleID();
      fields["weaponId"] = data->DRole().CurrentWeaponID();
    }
  });
}

void RoleManager::OnSingletonDestroy() {
  // Must happen before the manager goes: the engine would otherwise call a lambda holding a
  // dangling this.
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
}

void RoleManager::OnStart() { StartRoutine(Build()); }

Routine RoleManager::Build() {
  // Checked ahead of the waits, so a wrong template name is logged as soon as the routine runs.
  // This exit, like the one after a failed CreateRole, leaves _isInit false for good.
  if (!GetEngine().Templates().Get(_prefabBase)) {
    Log::Error("RoleManager on '" + Object().Name() + "': _prefabBase '" + _prefabBase +
               "' names no template; the scene has no role");
    co_return;
  }
  while (!GUserData::Running() || !GUserData::Running()->IsInit()) co_await NextFrame{};

  // No wait lies between subscribing and creating the role, so the handlers are in place by the
  // time the role exists. If the creation fails they stay subscribed, which is why they have to
  // cope with a null role.
  GEventManager& bus = GEventManager::Instance();
  bus.AddAction(GEventKey::BATTLE_ENTER, ZKAction(this, &RoleManager::OnBattleEnter));
  bus.AddAction(GEventKey::BATTLE_FINISH, ZKAction(this, &RoleManager::OnBattleEnd));
  bus.AddAction(GEventKey::BATTLE_GAMEOVER, ZKAction(this, &RoleManager::OnBattleGameOver));
  bus.AddAction(GEventKey::WEAPON_CHANGE, ZKAction(this, &RoleManager::OnWeaponChange));
  bus.AddAction(GEventKey::ROLE_CHANGE, ZKAction(this, &RoleManager::OnRoleChange));
  bus.AddAction(GEventKey::UI_SKILL_CD_END, ZKAction(this, &RoleManager::OnSkillCDEnd));

  GUserData& data = *GUserData::Running();
  sw::RoleActor* role = CreateRole(data.DRole().CurrentRoleID(), ActorBase::Camp::Friendly);
  if (!role) co_return;
  // CreateRole only returns the role. Until it is stored here, CurrentRole() is null and the
  // relaying methods, including SetRoleMoveWithScene below, have nothing to act on.
  _roleCurrent = role;
  role->SetPosition(Vec3(_isInBattle ? kBattleStart : kHubStart));

  auto& operation = role->Object().AddComponent<RoleOperation>();
  operation.SetTarget(role);
  _roleOperation = &operation;

  role->AddWeapon(data.DRole().CurrentWeaponID());
  // Only the build shows the run's enhancement; a later weapon change starts plain.
  if (data.DBattle().IsWeaponEnhanced()) role->EnableWeaponEnhanced();
  role->InitEquip();
  role->BeadInit();

  // A scene without an arena (a gallery) has none to wait for.
  while (EnvManager::Instance() && !EnvManager::Instance()->IsInit()) co_await NextFrame{};
  SetRoleMoveWithScene(_isInBattle);
  // Set last, after the arena wait, so whoever waits for IsInit() finds the role placed, armed and
  // equipped.
  _isInit = true;
}

RoleActor* RoleManager::CreateRole(int id, ActorBase::Camp camp) {
  SceneObject* node = GetEngine().Instantiate(_prefabBase, &Object());
  if (!node) return nullptr;
  auto* role = node->GetComponent<sw::RoleActor>();
  if (!role) {
    Log::Error("RoleManager: the base template '" + _prefabBase + "' has no RoleActor on its root");
    // The node is already in the scene under this one, so it is destroyed rather than left behind
    // as a base without a role.
    GetEngine().Destroy(node);
    return nullptr;
  }
  role->InitData(id, camp);
  return role;
}

sw::RoleActor* RoleManager::CurrentRole() const { return _roleCurrent.Get(); }

ActorBase* RoleManager::RoleActor() const { return CurrentRole(); }

Vec3 RoleManager::RolePosition() const {
  const sw::RoleActor* role = CurrentRole();
  // The zero vector for a missing role equals kBattleStart, so a caller that must tell the two
  // apart has to test CurrentRole() instead.
  return role ? role->GetPosition() : Vec3{};
}

float RoleManager::RolePositionY() const {
  const sw::RoleActor* role = CurrentRole();
  return role ? role->PositionY() : 0.f;
}

SceneObject* RoleManager::WeaponRendererNode() const {
  const sw::RoleActor* role = CurrentRole();
  return role ? role->WeaponRendererNode() : nullptr;
}

EquipBase* RoleManager::AddEquip(GTable::EquipID id) {
  sw::RoleActor* role = CurrentRole();
  return role ? role->AddEquip(id) : nullptr;
}

void RoleManager::DoEquipFactor(GTable::EquipFactor factor, const EquipFactorValue& value) {
  if (sw::RoleActor* role = CurrentRole()) role->DoEquipFactor(factor, value);
}

void RoleManager::DoEquipFactor(GTable::EquipFactor factor) {
  if (sw::RoleActor* role = CurrentRole()) role->DoEquipFactor(factor);
}

bool RoleManager::IsHasEquipFactor(GTable::EquipFactor factor) const {
  const sw::RoleActor* role = CurrentRole();
  return role && role->IsHasEquipFactor(factor);
}

void RoleManager::AddBead(GTable::BeadID id) {
  if (sw::RoleActor* role = CurrentRole()) role->AddBead(id);
}

// Takes no id: the weapon comes from the selection in the player data, so that selection has to be
// written before WEAPON_CHANGE is sent. ChangeRole depends on the stored role id in the same way.
void RoleManager::ChangeWeapon() {
  GUserData* data = GUserData::Running();
  if (sw::RoleActor* role = CurrentRole(); role && data) role->ChangeWeapon(data->DRole().CurrentWeaponID());
}

void RoleManager::ChangeRole() {
  GUserData* data = GUserData::Running();
  if (sw::RoleActor* role = CurrentRole(); role && data) role->ChangeRole(data->DRole().CurrentRoleID());
}

void RoleManager::EnableWeaponEnhanced() {
  if (sw::RoleActor* role = CurrentRole()) role->EnableWeaponEnhanced();
}

void RoleManager::SetRoleMoveWithScene(bool isWith) {
  if (sw::RoleActor* role = CurrentRole()) role->SetMoveWithScene(isWith);
}

// The order matters. RoleMove::SetMoveWithScene ends in Move({}), which marks the role as moving
// again, so StopMove has to follow it. The stick is switched off as well, or the next input would
// set a new velocity.
void RoleManager::StopRole() {
  SetRoleMoveWithScene(false);
  if (sw::RoleActor* role = CurrentRole(); role && role->ActorMove) role->ActorMove->StopMove();
  EnableRoleOperation(false);
}

void RoleManager::ResumeRole() {
  // Follows _isInBattle, so a role in the hub resumes standing while one in battle resumes its
  // drift. The Move({}) after it gives the idle velocity until the stick is read again.
  SetRoleMoveWithScene(_isInBattle);
  if (sw::RoleActor* role = CurrentRole(); role && role->ActorMove) role->ActorMove->Move({});
  EnableRoleOperation(true);
}

void RoleManager::EnableRoleOperation(bool isEnable) {
  if (RoleOperation* operation = _roleOperation.Get()) operation->SetOperationEnable(isEnable);
}

SceneObject* RoleManager::DoLevelPass() {
  sw::RoleActor* role = CurrentRole();
  if (!role) return nullptr;
  // Passing may already have been recorded by BATTLE_FINISH. In that case MarkBattlePassed()
  // returns false, but _outcome is Passed and the method goes on, so the event and this call can
  // come in either order. After a game over both tests fail and null is returned.
  if (!MarkBattlePassed() && _outcome != BattleOutcome::Passed) return nullptr;
  role->SetWeaponShow(false);
  role->SetMoveEffectShow(false);
  if (role->ActorCollider) role->ActorCollider->EnableCollider(false);
  return &role->Object();
}

bool RoleManager::MarkBattlePassed() {
  if (_outcome != BattleOutcome::None) return false;
  sw::RoleActor* role = CurrentRole();
  // A dead role leaves _outcome at None, so the BATTLE_GAMEOVER that follows can still claim it. A
  // missing role does not block the pass.
  if (role && role->IsDie()) return false;
  _outcome = BattleOutcome::Passed;
  if (role) role->SetBattleOver();
  return true;
}

void RoleManager::OnBattleEnter(const ZKEventArg& /*arg*/) { StopRole(); }

void RoleManager::OnBattleEnd(const ZKEventArg& /*arg*/) {
  // The result is ignored: the role is stopped even when the outcome was settled earlier or the
  // role is dead.
  MarkBattlePassed();
  StopRole();
}

void RoleManager::OnBattleGameOver(const ZKEventArg& /*arg*/) {
  // A battle already won keeps its outcome.
  if (_outcome != BattleOutcome::None) return;
  // Recorded before the screen opens, so a second BATTLE_GAMEOVER stops at the test above and does
  // not open it again.
  _outcome = BattleOutcome::GameOver;
  StopRole();
  if (UIManager* screens = UIManager::Instance()) screens->OpenUI(UIName::GameOver, UIManager::UIOpenMode::Single);
}

void RoleManager::OnWeaponChange(const ZKEventArg& /*arg*/) { ChangeWeapon(); }

void RoleManager::OnRoleChange(const ZKEventArg& /*arg*/) { ChangeRole(); }

void RoleManager::OnSkillCDEnd(const ZKEventArg& /*arg*/) {
  EffectManager* effects = EffectManager::Instance();
  sw::RoleActor* role = CurrentRole();
  if (!effects || !role) return;
  EffectBase* effect = effects->AddEffect(GTable::EffectID::SkillCDEnd, RolePosition().xy());
  // The effect is placed at the role's position of this moment; only an EffectCDEnd is also given
  // the role's node to follow.
  if (auto* ring = ComponentCast<EffectCDEnd>(effect)) ring->TranFollow = ObjectRef(&role->Object());
}

SW_REGISTER_COMPONENT(RoleManager);

}  // namespace sw
