/*
 * Runs the final boss level as two coroutines joined by a phase field. StartUp, begun by the first
 * enable, waits for the role and the monster factory, sets out the boss, fades the mask and opens
 * the fight. The boss's death comes in two steps: OnBossDie claims the win, then DoBossDie, called
 * back from the boss's renderer, starts DoPassAnimation, which hands the role to the pass node.
 * _phase decides which events still count: after a game over, for one, the boss's death is
 * ignored.
 */
#include "level/LevelBoss2.h"

#include <nlohmann/json.hpp>

#include "actor/ActorAttribute.h"
#include "fx/ActionMove.h"
#include "fx/ActionSpriteColor.h"
#include "level/BossTrace.h"
#include "level/EnvManager.h"
#include "level/LevelPassNode.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterManager.h"
#include "monster/MonsterRenderer5103.h"
#include "monster/MonsterSkill5103.h"
#include "monster/MonsterSkill5104.h"
#include "monster/MonsterSkill5105.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleManager.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"

namespace sw {

void LevelBoss2::Reflect(TypeBuilder<LevelBoss2>& t) {
  t.Field("_maskAction", &LevelBoss2::_maskAction)
      .Field("_maskFrom", &LevelBoss2::_maskFrom)
      .Field("_maskTo", &LevelBoss2::_maskTo)
      .Field("_maskTime", &LevelBoss2::_maskTime)
      .Field("_passNode", &LevelBoss2::_passNode);
}

std::string_view LevelBoss2::PhaseName(Phase phase) { return EnumName(phase); }

MonsterActor* LevelBoss2::Boss() const { return _boss.Get(); }

void LevelBoss2::OnEnable() {
  // Zero means no writer is held, so enabling the node again does not add a second one. The lambda
  // keeps `this`, which is why OnDestroy has to remove it.
  if (_stateWriter == 0) _stateWriter = GetEngine().AddStateWriter([this](Json& fields) { WriteState(fields); });
  if (_started) return;
  _started = true;
  StartRoutine(StartUp());
}

void LevelBoss2::OnDestroy() {
  if (_stateWriter != 0) GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
}

void LevelBoss2::WriteState(Json& fields) const {
  Json bosses = Json::array();
  // Both counts stay zero when there is no boss or its skill is not a MonsterSkill5103, so the
  // "minions" field is written either way.
  size_t inUse = 0;
  size_t idle = 0;
  if (const MonsterActor* boss = _boss.Get()) {
    if (const auto* skill = ComponentCast<MonsterSkill5103>(boss->Skill())) {
      Json entry = BossTraceEntry(boss, EnumName(skill->CurrentState()));
      entry["summons"] = skill->SummonCount();
      entry["volleys"] = skill->VolleyCount();
      bosses.push_back(std::move(entry));
      if (const MonsterSkill5104* creature = skill->Weapon(); creature && creature->Actor) {
        const auto* m = ComponentCast<MonsterActor>(creature->Actor);
        // The move to a target is tested first, so a creature that is out and also on its way to a
        // target reads as Return.
        const std::string_view s = creature->IsMoveToTarget() ? "Return" : creature->IsOut() ? "Follow" : "Hidden";
        if (m) bosses.push_back(BossTraceEntry(m, s));
      }
      inUse = skill->MinionPool().InUseCount();
      idle = skill->MinionPool().IdleCount();
    }
  }
  fields["bosses"] = std::move(bosses);
  fields["minions"] = {{"inUse", inUse}, {"idle", idle}};
  fields["bossPhase"] = PhaseName(_phase);
}

Routine LevelBoss2::StartUp() {
  GEventManager& bus = GEventManager::Instance();
  bus.PostEvent(GEventKey::UI_BATTLE_HIDE);
  // Subscribed before the first wait, so that a game over during the intro is still noted and
  // found by the phase check after the fade.
  bus.AddAction(GEventKey::BATTLE_GAMEOVER, ZKAction(this, &LevelBoss2::OnBattleGameOver));
  if (LevelPassNode* pass = _passNode.Get()) pass->SetShow(false);
  co_await WaitUntil{[] {
    RoleManager* roles = RoleManager::Instance();
    return roles != nullptr && roles->IsInit();
  }};
  // The role stays stopped through the wait for the factory and the whole fade, until ResumeRole
  // below.
  RoleManager::Instance()->StopRole();
  co_await WaitUntil{[] {
    MonsterManager* monsters = MonsterManager::Instance();
    return monsters != nullptr && monsters->IsInit();
  }};
  MonsterActor* boss = MonsterManager::Instance()->CreateMonster(kBossID, ActorBase::Camp::Enemy);
  _boss = Ref<MonsterActor>(boss);
  if (boss) {
    boss->SetPosition(Vec3(kBossPosition));
    // This callback is what takes the level from BossDying to the pass animation; ActionDie below
    // only claims the win.
    if (auto* looks = ComponentCast<MonsterRenderer5103>(boss->Renderer())) looks->ActionDieEnd = [this] { DoBossDie(); };
    boss->ActionDie.Add([this](ActorBase&) { OnBossDie(); });
  }
  if (ActionSpriteColor* mask = _maskAction.Get()) {
    mask->Object().SetActive(true);
    mask->Play(ActionSpriteColor::ActionType::SINGLE, _maskFrom, _maskTo, _maskTime, false);
  }
  // The wait runs on _maskTime and not on the tween, so the intro lasts as long (3 seconds by
  // default) even with no mask set.
  co_await WaitSeconds{_maskTime};
  if (ActionSpriteColor* mask = _maskAction.Get()) mask->Object().SetActive(false);
  // After a game over in the intro the boss's cycle is not started, the role is not resumed and
  // the battle screen stays hidden.
  if (_phase == Phase::GameOver) co_return;
  if (MonsterActor* b = _boss.Get()) {
    if (auto* skill = ComponentCast<MonsterSkill5103>(b->Skill())) skill->StartAction();
  }
  if (RoleManager* roles = RoleManager::Instance()) roles->ResumeRole();
  _phase = Phase::Fight;
  GEventManager::Instance().PostEvent(GEventKey::UI_BATTLE_SHOW);
}

void LevelBoss2::OnBattleGameOver(const ZKEventArg& /*arg*/) {
  if (_phase == Phase::BossDying || _phase == Phase::Pass) return;
  _phase = Phase::GameOver;
}

void LevelBoss2::OnBossDie() {
  if (_phase == Phase::GameOver) return;
  // A refused mark counts as a loss unless the battle already stands as passed. With no role
  // manager the boss's death is enough for the win.
  RoleManager* roles = RoleManager::Instance();
  // The win holds from the moment the boss falls: no later blow can turn it into a loss.
  if (roles && !roles->MarkBattlePassed() && roles->Outcome() != RoleManager::BattleOutcome::Passed) {
    _phase = Phase::GameOver;
    return;
  }
  _phase = Phase::BossDying;
}

void LevelBoss2::DoBossDie() {
  // Goes on only from BossDying and leaves that phase at once, so a second call cannot start the
  // animation again.
  if (_phase != Phase::BossDying) return;
  _phase = Phase::Pass;
  if (RoleManager* roles = RoleManager::Instance()) roles->StopRole();
  GEventManager::Instance().PostEvent(GEventKey::UI_BATTLE_HIDE);
  StartRoutine(DoPassAnimation());
}

Routine LevelBoss2::DoPassAnimation() {
  GEventManager::Instance().PostEvent(GEventKey::CAMERA_END_FOLLOW);
  LevelPassNode* pass = _passNode.Get();
  if (!pass) co_return;
  const EnvManager* env = EnvManager::Instance();
  pass->SetPosition(env ? Vec3(env->CameraPosition().xy()) : Vec3());
  pass->SetShow(true);
  co_await NextFrame{};
  RoleManager* roles = RoleManager::Instance();
  SceneObject* role = roles ? roles->DoLevelPass() : nullptr;
  // Fetched again after the wait, since the node may have been destroyed in the meantime.
  pass = _passNode.Get();
  if (!role || !pass) co_return;
  // Keeping the world position stops the role from jumping. Its local position is then its offset
  // from the new parent, which the move below brings to zero.
  if (SceneObject* parent = pass->RoleParent()) role->SetParentKeepWorld(parent);
  if (!role->GetComponent<ActionMove>()) role->AddComponent<ActionMove>();
  // Holds the role across the wait as a reference that can be checked, where a raw pointer could
  // dangle.
  const ObjectRef carried(role);
  co_await NextFrame{};
  if (SceneObject* r = carried.Get()) {
    if (ActionMove* move = r->GetComponent<ActionMove>()) {
      move->Play(ActionMove::ActionType::SINGLE, Vec3(r->LocalPosition()), Vec3(), 1.f, false);
    }
  }
  if (LevelPassNode* p = _passNode.Get()) p->PlayAni();
}

SW_REGISTER_COMPONENT(LevelBoss2);

}  // namespace sw
