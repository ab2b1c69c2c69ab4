/*
 * Feeds a level with content as the arena's top edge climbs. StartUp waits for the monster factory
 * and hands the table row to Begin, which resets all progress; OnUpdate then does the rest by
 * polling. Three flags carry the order: _isCheckWave while waves remain, _isAddBox until the box
 * is tried, and _isCheckFinal until the final line is tried. The Add methods of a wave share
 * _curWaveY as their base line and _placed as the record for its trace. Their random draws come
 * from the engine's one generator, so their order shapes the result.
 */
#include "level/LevelCon.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "actor/ActorManager.h"
#include "level/EnvManager.h"
#include "level/FinalCon.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "tables/GTableData.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {

// Monsters this far below the bottom edge are out of the fight.
constexpr float kOutBelowBottom = 8;

// Gives level 0 when no user data is running.
int CurrentLevel() {
  GUserData* data = GUserData::Running();
  return data ? data->DBattle().Level() : 0;
}

}  // namespace

void LevelCon::OnEnable() {
  if (_stateWriter == 0) {
    _stateWriter = GetEngine().AddStateWriter([this](Json& fields) {
      // "level" names a log line's severity; the progress of the level goes by another name.
      fields["progress"] = {{"level", CurrentLevel()},
                         {"phase", PhaseName(CurrentPhase())},
                         {"wavesDone", _currentWave},
                         {"waves", _levelInfo.Wave},
                         {"monstersShown", ShownMonsters()},
                         {"maxMonsterY", _maxMonsterY}};
    });
  }
  if (_started) return;
  _started = true;
  StartRoutine(StartUp());
}

void LevelCon::OnDisable() {
  // Switching off stops the start-up routine; the next enable starts it again.
  if (!_begun) _started = false;
}

void LevelCon::OnDestroy() {
  if (_stateWriter != 0) GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
}

Routine LevelCon::StartUp() {
  // This is the only point where the routine can be suspended. A start-up cut off by a disable has
  // therefore not subscribed to anything yet, and starting it again does not add the handlers
  // twice.
  co_await WaitUntil{[] {
    MonsterManager* monsters = MonsterManager::Instance();
    return monsters != nullptr && monsters->IsInit();
  }};
  const int level = CurrentLevel();
  GTableData* tables = GTableData::Instance();
  // Without a row nothing begins: _begun stays false, OnUpdate does nothing and the phase remains
  // Waiting.
  if (!tables || !tables->DLevel().Contains(level)) {
    Log::Error("LevelCon: the level table has no row for level " + std::to_string(level));
    co_return;
  }
  GEventManager& bus = GEventManager::Instance();
  bus.AddAction(GEventKey::BATTLE_FINISH, ZKAction(this, &LevelCon::OnBattleEnd));
  bus.AddAction(GEventKey::BATTLE_GAMEOVER, ZKAction(this, &LevelCon::OnBattleGameOver));
  Begin(tables->DLevel().Info(level));
}

void LevelCon::Begin(const GTable::Level& row) {
  // The row is copied, so the level does not depend on the table afterwards.
  _levelInfo = row;
  _currentWave = 0;
  _isCheckWave = row.Wave > 0;
  // Set from the start, though the box has to wait for the waves: OnUpdate and CurrentPhase both
  // look at _isCheckWave first.
  _isAddBox = true;
  _isCheckFinal = false;
  _curWaveY = _waveStartY;
  // A level of no waves goes straight on to its box, where the first wave would have ended.
  _boxPositionY = _isCheckWave ? 0 : _curWaveY + 0.3f * _waveDistanceY;
  _maxMonsterY = 0;
  _monsters.clear();
  _begun = true;
  _ended = false;
  EnvManager* arena = EnvManager::Instance();
  WriteTrace("start", {{"levelNumber", CurrentLevel()},
                       {"row", row.ID},
                       {"node", row.LevelNode},
                       {"map", row.Map},
                       {"waves", row.Wave},
                       {"top", arena ? arena->WallTop() : 0.f}});
}

void LevelCon::OnUpdate(float /*dt*/) {
  if (!_begun || GetEngine().FrameCount() % 5 != 0) return;
  EnvManager* arena = EnvManager::Instance();
  if (!arena) return;
  // Runs before CheckAddFinal, which relies on _maxMonsterY being up to date.
  CheckMonsterOut();
  const float top = arena->WallTop();
  if (_isCheckWave) {
    // At most one wave per check.
    if (top > _curWaveY) DoWave();
  } else if (_isAddBox && _boxPositionY < top) {
    AddBox();
    _isAddBox = false;
    // The check for the final line can already succeed in this same pass.
    _isCheckFinal = true;
  }
  if (_isCheckFinal) CheckAddFinal();
}

void LevelCon::DoWave() {
  _placed.clear();
  // Index and line are kept for the trace, because both members move on before it is written.
  const int index = _currentWave;
  const float line = _curWaveY;
  AddMonster();
  AddGrass();
  AddStone();
  AddRoadsign();
  AddFlower();
  AddBead();
  // Advanced only after all the Add calls: they place things from _curWaveY, and AddRoadsign reads
  // the wave's index from _currentWave.
  _currentWave += 1;
  // Computed from the wave count rather than added up, so rounding errors do not gather.
  _curWaveY = _waveStartY + _waveDistanceY * static_cast<float>(_currentWave);
  if (_currentWave >= _levelInfo.Wave) {
    _isCheckWave = false;
    // With the default settings and three waves, the lines are at 10, 20 and 30. _curWaveY is then
    // 40 and the box goes to 40 + 3 = 43.
    _boxPositionY = _curWaveY + 0.3f * _waveDistanceY;
  }
  // Checked here as well as in WriteTrace, so that the list is not built when no trace is open.
  if (GetEngine().GetTrace().IsOpen()) {
    Json placed = Json::array();
    for (const Placement& p : _placed) placed.push_back({{"id", p.ID}, {"kind", p.Kind}, {"x", p.Pos.x}, {"y", p.Pos.y}});
    EnvManager* arena = EnvManager::Instance();
    WriteTrace("wave", {{"index", index},
                        {"line", line},
                        {"top", arena ? arena->WallTop() : 0.f},
                        {"placed", std::move(placed)}});
  }
  _placed.clear();
}

Vec3 LevelCon::AreaPositionRandom() {
  Random& random = GetEngine().Random();
  const float x = random.Range(_minX, _maxX);
  // With the defaults the first wave fills y from 10 to 16, leaving a gap of 4 before the next
  // line at 20.
  const float y = _curWaveY + random.Range(0.f, _areaY);
  return {x, y, 0};
}

int LevelCon::WaveMonsterCount() {
  // Negative minimums count as 0, and a maximum below the minimum is raised to it. A range of 3 to
  // 5 draws from Range(3, 6), whose upper end is excluded; 4 to 2 always gives 4.
  const int low = std::max(0, _levelInfo.MonsterMin);
  const int high = std::max(low, _levelInfo.MonsterMax);
  return GetEngine().Random().Range(low, high + 1);
}

void LevelCon::AddMonster() { DrawMonsters(_levelInfo.Monster, WaveMonsterCount(), nullptr); }

// The candidates are taken by value, so ids removed by `after` are gone for this wave only and the
// level's own list stays whole.
void LevelCon::DrawMonsters(std::vector<int> candidates, int n,
                            const std::function<void(int, MonsterActor&, std::vector<int>&)>& after) {
  for (int i = 0; i < n; ++i) {
    // Tested on every turn because `after` may have emptied the list since the last draw.
    if (candidates.empty()) {
      Log::Warning("LevelCon: level " + std::to_string(_levelInfo.ID) + " wave " + std::to_string(_currentWave) +
                   ": no monster left to draw after " + std::to_string(i) + " of " + std::to_string(n));
      return;
    }
    // The id stays in the list after it is drawn, so one wave may hold the same monster several
    // times.
    const int id = candidates[static_cast<size_t>(GetEngine().Random().Range(0, static_cast<int>(candidates.size())))];
    MonsterActor* monster = SpawnMonster(id, AreaPositionRandom(), "monster");
    // A failed creation still uses up one of the n draws, and the wave comes out smaller.
    if (!monster) continue;
    _monsters.push_back({monster->InstanceID(), id});
    if (after) after(id, *monster, candidates);
  }
}

void LevelCon::RemoveCandidate(std::vector<int>& candidates, int id) { std::erase(candidates, id); }

int LevelCon::CountShown(int id) const {
  ActorManager* registry = ActorManager::Existing();
  if (!registry) return 0;
  int count = 0;
  for (const WaveMonster& m : _monsters) {
    if (m.ID != id) continue;
    ActorBase* actor = registry->GetActor(m.Key);
    if (actor && actor->IsActorShow()) ++count;
  }
  return count;
}

int LevelCon::ShownMonsters() const {
  ActorManager* registry = ActorManager::Existing();
  if (!registry) return 0;
  int count = 0;
  for (const WaveMonster& m : _monsters) {
    ActorBase* actor = registry->GetActor(m.Key);
    if (actor && actor->IsActorShow()) ++count;
  }
  return count;
}

void LevelCon::AddGrass() {
  // Places one obstacle for each entry, so an id listed twice appears twice.
  for (int id : _levelInfo.Grass) SpawnObstacle(id, AreaPositionRandom(), "grass");
}

void LevelCon::AddStone() {
  if (_levelInfo.Stone.empty()) {
    Log::Warning("LevelCon: level " + std::to_string(_levelInfo.ID) + " lists no stone");
    return;
  }
  Random& random = GetEngine().Random();
  const int id = _levelInfo.Stone[static_cast<size_t>(random.Range(0, static_cast<int>(_levelInfo.Stone.size())))];
  const float x = random.Range(_minX, _maxX);
  // Only x is random; y is the middle of the band, 13 for a line at 10 and a band of 6.
  SpawnObstacle(id, {x, _curWaveY + _areaY / 2, 0}, "stone");
}

void LevelCon::AddRoadsign() {
  // The second-to-last wave only.
  if (_levelInfo.Wave != _currentWave + 2) return;
  Random& random = GetEngine().Random();
  const float r1 = random.Range(-2.f, 2.f);
  const float r2 = random.Range(-2.f, 2.f);
  // One spot at each side edge, up to 2 above or below the middle of the band.
  Vec3 spots[2] = {{_minX, _curWaveY + _areaY / 2 + r1, 0}, {_maxX, _curWaveY + _areaY / 2 + r2, 0}};
  // A fair shuffle of the two: a lone sign lands on either side.
  if (random.Range(0, 2) == 1) std::swap(spots[0], spots[1]);
  // Signs beyond the second are ignored, and an empty list places none.
  const size_t count = std::min<size_t>(_levelInfo.RoadSign.size(), 2);
  for (size_t k = 0; k < count; ++k) SpawnObstacle(_levelInfo.RoadSign[k], spots[k], "roadsign");
}

bool LevelCon::Chance(float pro) {
  // Value() may draw 1 itself: a chance of 1 is every time.
  const float r = GetEngine().Random().Value();
  return r < pro || pro >= 1;
}

void LevelCon::AddBead() {
  Random& random = GetEngine().Random();
  // The chance is drawn before the list is looked at, so an empty list still uses one random
  // value.
  if (!Chance(_levelInfo.BeadPro) || _levelInfo.Bead.empty()) return;
  const int id = _levelInfo.Bead[static_cast<size_t>(random.Range(0, static_cast<int>(_levelInfo.Bead.size())))];
  // Beads and flowers are not added to _monsters, so they neither hold back the final line nor get
  // hidden by CheckMonsterOut.
  SpawnMonster(id, AreaPositionRandom(), "bead");
}

void LevelCon::AddFlower() {
  Random& random = GetEngine().Random();
  if (!Chance(_levelInfo.FlowerPro) || _levelInfo.Flower.empty()) return;
  const int id = _levelInfo.Flower[static_cast<size_t>(random.Range(0, static_cast<int>(_levelInfo.Flower.size())))];
  SpawnMonster(id, AreaPositionRandom(), "flower");
}

void LevelCon::AddBox() {
  const int id = GTable::GTableObstacle::BoxID;
  EnvManager* arena = EnvManager::Instance();
  // Goes to the arena directly instead of through SpawnObstacle, since _placed belongs to the wave
  // trace and the box writes a line of its own.
  ActorBase* box = arena ? arena->CreateObstacle(id) : nullptr;
  if (box) box->SetPosition({0, _boxPositionY, 0});
  WriteTrace("box", {{"y", _boxPositionY}, {"placed", box != nullptr}});
}

void LevelCon::CheckAddFinal() {
  EnvManager* arena = EnvManager::Instance();
  // _maxMonsterY starts at 0 and only rises, so the bottom edge has to pass the highest point at
  // which a shown wave monster was seen, even if that monster has since died.
  if (!arena || !(_maxMonsterY < arena->WallBottom())) return;
  // At least 1 above the top edge, so the line is not placed inside the frame. For a box at 43 and
  // a top of 46 it goes to max(48, 47) = 48; with the top at 50 it goes to 51.
  AddFinal(std::max(_boxPositionY + 0.5f * _waveDistanceY, arena->WallTop() + 1));
  // Cleared whether or not the line could be created, so there is a single attempt.
  _isCheckFinal = false;
}

void LevelCon::AddFinal(float y) {
  EnvManager* arena = EnvManager::Instance();
  FinalCon* line = arena ? arena->CreateFinal({0, y, 0}) : nullptr;
  WriteTrace("final", {{"y", y}, {"placed", line != nullptr}});
}

void LevelCon::CheckMonsterOut() {
  ActorManager* registry = ActorManager::Existing();
  EnvManager* arena = EnvManager::Instance();
  if (!registry || !arena) return;
  const float out = arena->WallBottom() - kOutBelowBottom;
  // With the bottom edge at 20, a monster at 11 is hidden, as it is below 12. One at 15 stays
  // shown and still counts towards the highest y.
  for (const WaveMonster& m : _monsters) {
    ActorBase* actor = registry->GetActor(m.Key);
    // Hidden monsters are passed over, so their later movement does not raise _maxMonsterY.
    if (!actor || !actor->IsActorShow()) continue;
    const float y = actor->GetPosition().y;
    if (y < out) {
      actor->SetShow(false);
    } else {
      _maxMonsterY = std::max(_maxMonsterY, y);
    }
  }
}

MonsterActor* LevelCon::SpawnMonster(int id, Vec3 pos, std::string_view kind) {
  MonsterManager* factory = MonsterManager::Instance();
  MonsterActor* monster = factory ? factory->CreateMonster(id, ActorBase::Camp::Enemy) : nullptr;
  if (!monster) return nullptr;
  monster->SetPosition(pos);
  // Recorded only after a successful creation, so the wave's trace lists what really exists.
  _placed.push_back({id, kind, pos});
  return monster;
}

ActorBase* LevelCon::SpawnObstacle(int id, Vec3 pos, std::string_view kind) {
  EnvManager* arena = EnvManager::Instance();
  ActorBase* prop = arena ? arena->CreateObstacle(id) : nullptr;
  if (!prop) return nullptr;
  prop->SetPosition(pos);
  _placed.push_back({id, kind, pos});
  return prop;
}

Vec3 LevelCon::Position() const { return Vec3(Object().Position()); }

LevelCon::Phase LevelCon::CurrentPhase() const {
  if (!_begun) return Phase::Waiting;
  // The order of the tests matters, because _isAddBox is already true during the waves.
  if (_isCheckWave) return Phase::Waves;
  if (_isAddBox) return Phase::Box;
  if (_isCheckFinal) return Phase::Final;
  return Phase::Done;
}

std::string_view LevelCon::PhaseName(Phase phase) {
  switch (phase) {
    case Phase::Waiting: return "waiting";
    case Phase::Waves: return "waves";
    case Phase::Box: return "box";
    case Phase::Final: return "final";
    case Phase::Done: return "done";
  }
  return "?";
}

void LevelCon::OnBattleEnd() {
  // Whichever result comes first is traced and the other is dropped, until Begin clears the flag.
  if (_ended) return;
  _ended = true;
  WriteTrace("pass", {{"levelNumber", CurrentLevel()}, {"wavesDone", _currentWave}});
}

void LevelCon::OnBattleGameOver() {
  if (_ended) return;
  _ended = true;
  WriteTrace("fail", {{"levelNumber", CurrentLevel()}, {"wavesDone", _currentWave}});
}

// The fields come by value, so the event name can be added without touching the caller's object.
void LevelCon::WriteTrace(std::string_view event, Json fields) const {
  Trace& trace = GetEngine().GetTrace();
  if (!trace.IsOpen()) return;
  fields["event"] = event;
  trace.Write("level", fields);
}

SW_REGISTER_COMPONENT(LevelCon);

}  // namespace sw
