#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/EnumInfo.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"

namespace sw {

class LevelBossHead;
class MonsterSkill5101;
class MonsterSkill5102;
struct ZKEventArg;

// The first boss level's controller, on its level node. With the battle screen hidden and the
// role stopped it sets out a stomper at (-2.5, 5), and a second at (2.5, 8) a second later. When
// both entrances have ended the fight starts, once: the role moves again, the frame climbs, the
// stompers start hopping and the sweeping hand comes in. A stomper's death stops the hand's new
// sweeps; the last one's wins the battle there and then (a later game over changes nothing):
// role and frame stop, the stompers fly off a second later, then the head comes down over the
// frame's top edge and stretches; when it is done the level counts as passed and the next
// battle loads as a boss load. After a game over none of that runs.
// Template settings: _bossHead.
// Trace: "level" lines {"event": "phase", "phase"} on each change; the state line carries
// "bossPhase" and "bosses" ({"id", "instance", "state", "skill", "life"} per live boss).
class LevelBoss1 : public Component {
 public:
  enum class Phase { Intro, Fight, Won, Departing, Head, Passed, Lost };
  static constexpr float kDisappearDelay = 1;

  void AddMonster5101(int id, Vec3 pos);
  void AddMonster5102(int id, Vec3 pos);
  // Starts the fight once both stompers have ended their entrances (or died in them).
  void TryGameStart();
  void DoGameStart();
  void CheckGameState();
  void PlayDisappear();
  void CheckDisappearEnd();
  // Makes the stompers' bolts up front, as many as can fly at once, and the fight's effects:
  // the fight's frames then make none.
  void ReserveBolts();

  Phase CurrentPhase() const { return _phase; }
  static std::string_view PhaseName(Phase phase);
  // The stompers made so far, in creation order; a destroyed one is skipped.
  std::vector<MonsterSkill5101*> Monster5101() const;
  // Null before the fight, and once the hand is gone.
  MonsterSkill5102* Monster5102() const;
  bool IsGameStarted() const { return _isGameStart; }

  static void Reflect(TypeBuilder<LevelBoss1>& t);

  Ref<LevelBossHead> _bossHead;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Routine StartUp();
  void SetPhase(Phase phase);
  void OnGameOver(const ZKEventArg& arg);
  void OnHeadEnd();
  void WriteBosses(Json& fields) const;

  std::vector<Ref<MonsterSkill5101>> _monster5101;
  Ref<MonsterSkill5102> _monster5102;
  Phase _phase = Phase::Intro;
  bool _started = false;
  bool _isGameStart = false;
  bool _isWin = false;
  bool _isLost = false;
  int _stateWriter = 0;
};

template <>
struct EnumInfo<LevelBoss1::Phase> {
  using E = LevelBoss1::Phase;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Intro),     SW_ENUM_ENTRY(E, Fight), SW_ENUM_ENTRY(E, Won),
                                      SW_ENUM_ENTRY(E, Departing), SW_ENUM_ENTRY(E, Head),  SW_ENUM_ENTRY(E, Passed),
                                      SW_ENUM_ENTRY(E, Lost)};
};

}  // namespace sw
