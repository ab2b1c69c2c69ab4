#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "tables/GTableLevel.h"

namespace sw {

class ActorBase;
class MonsterActor;

// The controller of an ordinary level, carried by the level node the arena manager creates.
// Once the monster factory is ready it reads the current level's row; then, on every fifth engine
// frame, it fills the band above each wave line the frame's top edge passes (monsters, grass, a
// stone, the road signs in the second-to-last wave, a chance of a flower and of a bead carrier),
// places the box after the last wave and, once every wave monster is below the bottom edge, the
// final line. Wave monsters drifting 8 units below the bottom edge are hidden.
//
// Template settings: _waveStartY, _waveDistanceY, _minX, _maxX, _areaY (world units).
// Trace: "level" lines ("event": "start", "wave", "box", "final", "pass", "fail"), and the state
// line's "progress" object while the controller lives (see the README).
class LevelCon : public Component {
 public:
  enum class Phase { Waiting, Waves, Box, Final, Done };

  // One wave monster: the registry key it was created under and its monster id. Monsters are
  // looked up by key, so one that has been destroyed is skipped, never touched.
  struct WaveMonster {
    int Key = 0;
    int ID = 0;
  };

  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    t.Field("_waveStartY", &LevelCon::_waveStartY)
        .Field("_waveDistanceY", &LevelCon::_waveDistanceY)
        .Field("_minX", &LevelCon::_minX)
        .Field("_maxX", &LevelCon::_maxX)
        .Field("_areaY", &LevelCon::_areaY);
  }

  // Virtual operations, in slot order.
  virtual void DoWave();
  virtual Vec3 AreaPositionRandom();
  virtual void AddMonster();
  virtual void AddGrass();
  virtual void AddStone();
  virtual void AddRoadsign();
  virtual void AddBead();
  virtual void AddFlower();
  virtual void AddBox();
  virtual void CheckAddFinal();
  virtual void AddFinal(float y);

  // Hides wave monsters left 8 units below the bottom edge and raises the highest y seen of
  // the shown ones.
  void CheckMonsterOut();

  // (Re)starts the level from its first wave with `row`; start-up calls it with the current
  // level's row once the monster factory is ready.
  void Begin(const GTable::Level& row);

  Vec3 Position() const;
  Phase CurrentPhase() const;
  static std::string_view PhaseName(Phase phase);
  const GTable::Level& LevelInfo() const { return _levelInfo; }
  int CurrentWave() const { return _currentWave; }
  float CurWaveY() const { return _curWaveY; }
  float BoxPositionY() const { return _boxPositionY; }
  float MaxMonsterY() const { return _maxMonsterY; }
  const std::vector<WaveMonster>& Monsters() const { return _monsters; }
  // The shown wave monsters still alive in the registry.
  int ShownMonsters() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate(float dt) override;
  void OnDestroy() override;

  // Draws up to `n` wave monsters from `candidates`, each placed at a random spot; `after` sees
  // each one made and may take ids out of `candidates`. When the candidates run out the wave
  // stops drawing, and says so in the log.
  void DrawMonsters(std::vector<int> candidates, int n,
                    const std::function<void(int id, MonsterActor& monster, std::vector<int>& candidates)>& after);
  // The number of monsters this wave draws, uniform in MonsterMin..MonsterMax.
  int WaveMonsterCount();
  // One draw in [0, 1] against the chance `pro`.
  bool Chance(float pro);
  // Shown wave monsters of monster id `id`.
  int CountShown(int id) const;
  // Takes every copy of `id` out of `candidates`.
  static void RemoveCandidate(std::vector<int>& candidates, int id);

  // A monster of `id` made as an enemy at `pos`; null, logged by the factory, when it cannot be.
  MonsterActor* SpawnMonster(int id, Vec3 pos, std::string_view kind);
  // An obstacle of `id` at `pos`; null, logged by the arena, when it cannot be.
  ActorBase* SpawnObstacle(int id, Vec3 pos, std::string_view kind);

  float _waveStartY = 10;
  float _waveDistanceY = 10;
  float _minX = -3.5f;
  float _maxX = 3.5f;
  float _areaY = 6;

  GTable::Level _levelInfo;
  bool _isCheckWave = false;
  int _currentWave = 0;
  float _curWaveY = 0;
  bool _isAddBox = false;
  float _boxPositionY = 0;
  bool _isCheckFinal = false;
  float _maxMonsterY = 0;
  std::vector<WaveMonster> _monsters;

 private:
  Routine StartUp();
  void OnBattleEnd();
  void OnBattleGameOver();
  struct Placement {
    int ID;
    std::string_view Kind;  // a literal
    Vec3 Pos;
  };
  void WriteTrace(std::string_view event, Json fields) const;

  bool _started = false;
  bool _begun = false;
  bool _ended = false;
  int _stateWriter = 0;
  // The current wave's placements, for its trace line.
  std::vector<Placement> _placed;
};

}  // namespace sw
