#pragma once
#include <array>
#include <string_view>

#include "platform/core/EnumInfo.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"

class ActionSpriteColor;

namespace sw {

class LevelPassNode;
class MonsterActor;
class ZKEventArg;

// The controller of the last boss level, on its level node. Start-up (from the first enable):
// battle screen hidden, pass node hidden; once the role is built it is stopped; once the monster
// factory is ready the final boss 5103 is set out at kBossPosition and the mask fades for
// _maskTime seconds; then the mask hides, the boss's cycle starts, the role is free and the
// battle screen shows. The boss's death latches the win (the role takes no more blows); after its
// explosions the role is stopped and carried off by the pass node, whose end passes the game.
// A game over before the boss falls ends the level the ordinary way: no pass follows.
// Template settings: _maskAction (the mask's colour tween), _maskFrom, _maskTo, _maskTime,
// _passNode. Trace: the state line's "bosses", "minions" and "bossPhase" while it lives.
class LevelBoss2 : public Component {
 public:
  enum class Phase { Intro, Fight, BossDying, Pass, GameOver };
  static constexpr int kBossID = 5103;
  static constexpr Vec2 kBossPosition{0, 8};

  void DoBossDie();

  Phase CurrentPhase() const { return _phase; }
  static std::string_view PhaseName(Phase phase);
  MonsterActor* Boss() const;

  static void Reflect(TypeBuilder<LevelBoss2>& t);

  Ref<ActionSpriteColor> _maskAction;
  Color _maskFrom = Color::Black();
  Color _maskTo = Color::Clear();
  float _maskTime = 3;
  Ref<LevelPassNode> _passNode;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Routine StartUp();
  Routine DoPassAnimation();
  void OnBossDie();
  void OnBattleGameOver(const ZKEventArg& arg);
  void WriteState(Json& fields) const;

  Ref<MonsterActor> _boss;
  Phase _phase = Phase::Intro;
  bool _started = false;
  int _stateWriter = 0;
};

template <>
struct EnumInfo<LevelBoss2::Phase> {
  using E = LevelBoss2::Phase;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Intro), SW_ENUM_ENTRY(E, Fight), SW_ENUM_ENTRY(E, BossDying),
                                      SW_ENUM_ENTRY(E, Pass), SW_ENUM_ENTRY(E, GameOver)};
};

}  // namespace sw
