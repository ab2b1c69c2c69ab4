/*
 * Runs the boss battle as a chain of callbacks around one phase value. The StartUp routine makes
 * the stompers; their entrance ends and deaths call TryGameStart, and their deaths also call
 * CheckGameState. A win starts a timer that leads through PlayDisappear and CheckDisappearEnd to
 * the head, whose end reaches OnHeadEnd and loads the next battle. The flags _isGameStart, _isWin
 * and _isLost make each outcome final, so late callbacks can arrive in any order.
 */
#include "level/LevelBoss1.h"

#include <nlohmann/json.hpp>

#include "actor/ActorAttribute.h"
#include "level/BossTrace.h"
#include "level/EnvManager.h"
#include "level/LevelBossHead.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterManager.h"
#include "monster/MonsterSkill5101.h"
#include "monster/MonsterSkill5102.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleManager.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GSceneKey.h"
#include "shell/GSceneManager.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {

// Matches the two AddMonster5101 calls in StartUp; both the start and the win wait for this many.
constexpr int kStompers = 2;
constexpr const char* kDisappearTimer = "PlayDisappear";

void Post(std::string_view key) { GEventManager::Instance().PostEvent(key); }

template <class Skill>
Json BossEntry(const Skill& skill) {
  return BossTraceEntry(skill.Actor, skill.SkillStateName());
}

}  // namespace

void LevelBoss1::Reflect(TypeBuilder<LevelBoss1>& t) { t.Field("_bossHead", &LevelBoss1::_bossHead); }

std::string_view LevelBoss1::PhaseName(Phase phase) { return EnumName(phase); }

void LevelBoss1::OnEnable() {
  // 0 means no writer is registered, so enabling again adds no second one. The writer captures
  // this object, which is why OnDestroy removes it.
  if (_stateWriter == 0) {
    _stateWriter = GetEngine().AddStateWriter([this](Json& fields) { WriteBosses(fields); });
  }
  if (_started) return;
  _started = true;
  StartRoutine(StartUp());
}

void LevelBoss1::OnDestroy() {
  if (_stateWriter != 0) GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
}

void LevelBoss1::WriteBosses(Json& fields) const {
  Json bosses = Json::array();
  for (const MonsterSkill5101* s : Monster5101()) bosses.push_back(BossEntry(*s));
  if (const MonsterSkill5102* hand = Monster5102()) bosses.push_back(BossEntry(*hand));
  fields["bosses"] = std::move(bosses);
  fields["bossPhase"] = PhaseName(_phase);
}

void LevelBoss1::SetPhase(Phase phase) {
  // Setting the current phase again writes no trace line.
  if (phase == _phase) return;
  _phase = phase;
  Trace& trace = GetEngine().GetTrace();
  if (trace.IsOpen()) trace.Write("level", {{"event", "phase"}, {"phase", PhaseName(phase)}});
}

std::vector<MonsterSkill5101*> LevelBoss1::Monster5101() const {
  std::vector<MonsterSkill5101*> out;
  for (const Ref<MonsterSkill5101>& r : _monster5101) {
    if (MonsterSkill5101* s = r.Get()) out.push_back(s);
  }
  return out;
}

MonsterSkill5102* LevelBoss1::Monster5102() const { return _monster5102.Get(); }

Routine LevelBoss1::StartUp() {
  Post(GEventKey::UI_BATTLE_HIDE);
  if (LevelBossHead* head = _bossHead.Get()) {
    head->SetShow(false);
    // Bound before the head is ever shown, so its end cannot be missed.
    head->ActionMoveEnd = [this] { OnHeadEnd(); };
  } else {
    Log::Error("LevelBoss1 on '" + Object().Name() + "': no _bossHead");
  }
  GEventManager::Instance().AddAction(GEventKey::BATTLE_GAMEOVER, ZKAction(this, &LevelBoss1::OnGameOver));
  // The manager must exist before StopRole, which is called on it without a null check.
  co_await WaitUntil{[] {
    RoleManager* roles = RoleManager::Instance();
    return roles != nullptr && roles->IsInit();
  }};
  RoleManager::Instance()->StopRole();
  co_await WaitUntil{[] {
    MonsterManager* monsters = MonsterManager::Instance();
    return monsters != nullptr && monsters->IsInit();
  }};
  Trace& trace = GetEngine().GetTrace();
  // Intro is the phase's initial value, so SetPhase would see no change and write nothing; its
  // line is written directly here.
  if (trace.IsOpen()) trace.Write("level", {{"event", "phase"}, {"phase", PhaseName(Phase::Intro)}});
  AddMonster5101(5101, Vec3(-2.5f, 5, 0));
  // The first entrance is still running when the second stomper comes: the fight waits for both.
  co_await WaitSeconds{1};
  AddMonster5101(5101, Vec3(2.5f, 8, 0));
}

void LevelBoss1::AddMonster5101(int id, Vec3 pos) {
  MonsterManager* monsters = MonsterManager::Instance();
  MonsterActor* monster = monsters ? monsters->CreateMonster(id, ActorBase::Camp::Enemy) : nullptr;
  if (!monster) return;
  monster->SetPosition(pos);
  auto* skill = ComponentCast<MonsterSkill5101>(monster->ActorSkill);
  if (!skill) {
    Log::Error("LevelBoss1: monster " + std::to_string(id) + " carries no MonsterSkill5101");
    return;
  }
  monster->ActionDie += [this](ActorBase& /*dead*/) {
    if (MonsterSkill5102* hand = Monster5102()) hand->SetCanAttack(false);
    // Checked before TryGameStart: if both stompers die in their entrances, the win latches first
    // and the fight then no longer starts.
    CheckGameState();
    // A stomper killed during its entrance never ends it: the fight must not wait for it.
    TryGameStart();
  };
  skill->ActionShowEnd = [this] { TryGameStart(); };
  _monster5101.emplace_back(skill);
}

void LevelBoss1::AddMonster5102(int id, Vec3 pos) {
  MonsterManager* monsters = MonsterManager::Instance();
  MonsterActor* monster = monsters ? monsters->CreateMonster(id, ActorBase::Camp::Enemy) : nullptr;
  if (!monster) return;
  auto* skill = ComponentCast<MonsterSkill5102>(monster->ActorSkill);
  if (!skill) {
    Log::Error("LevelBoss1: monster " + std::to_string(id) + " carries no MonsterSkill5102");
    return;
  }
  skill->PlaceAt(pos);
  _monster5102 = Ref<MonsterSkill5102>(skill);
}

void LevelBoss1::TryGameStart() {
  if (_isGameStart || _isWin || _isLost) return;
  const std::vector<MonsterSkill5101*> all = Monster5101();
  // The first stomper can finish its entrance or die before the second is made; alone it must not
  // start the fight.
  if (static_cast<int>(all.size()) < kStompers) return;
  for (const MonsterSkill5101* s : all) {
    // A stomper counts as ready when its entrance has ended or it has died.
    if (!s->IsShowEnd() && !(s->Actor && s->Actor->IsDie())) return;
  }
  DoGameStart();
}

void LevelBoss1::DoGameStart() {
  // Repeats the guard of TryGameStart because this method can also be called directly.
  if (_isGameStart || _isWin || _isLost) return;
  _isGameStart = true;
  if (RoleManager* roles = RoleManager::Instance()) roles->ResumeRole();
  if (EnvManager* arena = EnvManager::Instance()) arena->SetMapMove(true);
  for (MonsterSkill5101* s : Monster5101()) s->StartCheckMove();
  // The hand exists only from here on, so a death handler that ran earlier had none to stop; the
  // loop below catches up on that.
  AddMonster5102(5102, Vec3(0, 0, 0));
  // A stomper killed during the entrances leaves the hand with no new sweeps.
  for (MonsterSkill5101* s : Monster5101()) {
    if (s->Actor && s->Actor->IsDie()) {
      if (MonsterSkill5102* hand = Monster5102()) hand->SetCanAttack(false);
    }
  }
  Post(GEventKey::UI_BATTLE_SHOW);
  SetPhase(Phase::Fight);
}

void LevelBoss1::CheckGameState() {
  if (_isWin || _isLost) return;
  const std::vector<MonsterSkill5101*> all = Monster5101();
  // One stomper dying before the second appears is not yet a win.
  if (static_cast<int>(all.size()) < kStompers) return;
  for (const MonsterSkill5101* s : all) {
    if (!s->Actor || !s->Actor->IsDie()) return;
  }
  RoleManager* roles = RoleManager::Instance();
  // The win latches here: the role takes no more blows. A role already down has lost.
  if (roles && !roles->MarkBattlePassed()) return;
  _isWin = true;
  if (roles) roles->StopRole();
  if (EnvManager* arena = EnvManager::Instance()) arena->SetMapMove(false);
  if (MonsterSkill5102* hand = Monster5102()) {
    hand->SetCanAttack(false);
    // A hand still alive is put into its finish state, since the win does not depend on killing
    // it.
    if (hand->Actor && !hand->Actor->IsDie()) hand->Actor->SetState(ActorBase::State::GameFinish);
  }
  Invoke(kDisappearTimer, kDisappearDelay, [this] { PlayDisappear(); });
  Post(GEventKey::UI_BATTLE_HIDE);
  SetPhase(Phase::Won);
}

void LevelBoss1::PlayDisappear() {
  if (!_isWin) return;
  // Set before the stompers are sent off, because CheckDisappearEnd ignores callbacks in every
  // other phase.
  SetPhase(Phase::Departing);
  for (MonsterSkill5101* s : Monster5101()) s->PlayPass([this] { CheckDisappearEnd(); });
}

void LevelBoss1::CheckDisappearEnd() {
  if (_phase != Phase::Departing) return;
  for (const MonsterSkill5101* s : Monster5101()) {
    // Each stomper calls back on its own; only the call that finds all of them gone goes on, and
    // the change to Head stops any later one.
    if (!s->IsDisappear()) return;
  }
  Post(GEventKey::UI_BATTLE_HIDE);
  SetPhase(Phase::Head);
  const EnvManager* arena = EnvManager::Instance();
  if (LevelBossHead* head = _bossHead.Get()) {
    head->Show(Vec3(0, arena ? arena->WallTop() : 0.f, 0));
  } else {
    // Without a head nothing would report an end, so the level passes directly.
    OnHeadEnd();
  }
}

void LevelBoss1::OnHeadEnd() {
  // An end reported before the win does nothing, and a second one neither records the pass nor
  // loads the battle again.
  if (!_isWin || _phase == Phase::Passed) return;
  SetPhase(Phase::Passed);
  if (GUserData* data = GUserData::Running()) data->DBattle().LevelPass();
  if (GSceneManager* scenes = GSceneManager::Instance()) scenes->LoadSceneAsync(GSceneKey::BattleScene, true);
}

void LevelBoss1::OnGameOver(const ZKEventArg& /*arg*/) {
  // The win was latched first, so a late game over must not stop the departure.
  if (_isWin) return;
  // From here a later entrance end or stomper death can neither start the fight nor win it.
  _isLost = true;
  CancelInvoke(kDisappearTimer);
  SetPhase(Phase::Lost);
}

SW_REGISTER_COMPONENT(LevelBoss1);

}  // namespace sw
