// The level controller in brief: each time the frame's top edge passes a wave line (10, 20, 30,
// ...) the band above it fills with the row's monsters and props; after the last wave the box,
// then, once every wave monster is below the bottom edge, the final line.
#include <algorithm>
#include <map>

#include "level/ArenaFixture.h"
#include "level/FinalCon.h"
#include "level/LevelAbyss.h"
#include "level/LevelCon.h"
#include "level/LevelDesert.h"
#include "level/LevelOcean.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterManager.h"
#include "tables/GTableData.h"

namespace sw::test {
namespace {

// The helpers are used in a fixed order: Level builds the arena and waits for its controller,
// Begin hands that controller a row from Row, and SetTop then drives it check by check. Props and
// Monsters return snapshots, so a test has to call them again after moving the frame.
class LevelConTest : public ArenaFixture {
 protected:
  // The battle arena of `level` with its monster factory; the frame stands still until SetTop.
  LevelCon& Level(int level) {
    SceneObject& factory = engine_->CreateObject("MonsterManager");
    factory.AddComponent<MonsterManager>()._prefabBase = "Prefab/Monster/MonsterBase";
    arena_ = &Arena(true, level);
    arena_->SetMapMove(false);
    LevelCon* con = arena_->Object().GetComponentInChildren<LevelCon>();
    EXPECT_NE(con, nullptr);
    // The wait is bounded at ten frames, so a controller that never leaves Waiting fails the phase
    // check below instead of hanging the run.
    for (int i = 0; i < 10 && con->CurrentPhase() == LevelCon::Phase::Waiting; ++i) engine_->RunFrames(1);
    EXPECT_EQ(con->CurrentPhase(), LevelCon::Phase::Waves);
    return *con;
  }

  // A row of `level` that draws exactly `monsters` of `ids` a wave, one grass, no flower or bead.
  static GTable::Level Row(int level, int waves, std::vector<int> ids, int monsters) {
    // The row is a copy, so a test can change its fields without altering the table that later
    // tests read.
    GTable::Level row = GTableData::Instance()->DLevel().Info(level);
    row.Wave = waves;
    row.Monster = std::move(ids);
    // Equal bounds leave nothing to chance in the number of draws, which lets the tests compare
    // exact monster counts.
    row.MonsterMin = row.MonsterMax = monsters;
    row.Grass = {1};
    row.FlowerPro = row.BeadPro = 0;
    return row;
  }

  // Puts the frame's top edge at `top` and lets one periodic check run.
  void SetTop(float top) {
    // The frame is shifted by the gap between the wanted and the present top edge, so the offset
    // between its position and that edge need not be known. With the edge at 9.9 and a target of
    // 10.1 it moves up by 0.2.
    SceneObject& frame = arena_->Map()->WallVertical()->Object();
    frame.SetPosition({frame.Position().x, frame.Position().y + top - arena_->WallTop()});
    // Five frames span one periodic check. A wave is placed at most once per check, so a test that
    // needs several waves calls this once for each line.
    engine_->RunFrames(5);
  }

  // The props of `type` the arena has made, in the order made.
  std::vector<ActorBase*> Props(ActorBase::Type type) const {
    std::vector<ActorBase*> out;
    for (SceneObject* child : arena_->Object().Children()) {
      ActorBase* actor = child->GetComponent<ActorBase>();
      // Objects already asked to go are left out, so the counts cover only what remains in the
      // arena.
      if (actor && actor->ActorType == type && !child->IsDestroyRequested()) out.push_back(actor);
    }
    return out;
  }

  // The monsters made so far, by monster id.
  std::map<int, std::vector<MonsterActor*>> Monsters() const {
    // An id that never spawned is simply absent, and indexing the result with it yields an empty
    // list, so a count of zero needs no special case.
    std::map<int, std::vector<MonsterActor*>> out;
    for (SceneObject* child : MonsterManager::Instance()->Object().Children()) {
      if (auto* m = child->GetComponent<MonsterActor>(); m && !child->IsDestroyRequested()) out[m->TableID].push_back(m);
    }
    return out;
  }
  static int Shown(const std::vector<MonsterActor*>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](MonsterActor* m) { return m->IsActorShow(); }));
  }

  EnvManager* arena_ = nullptr;
};

TEST_F(LevelConTest, WavesFillTheirBandsThenTheBoxThenTheFinalLineOnceTheMonstersAreBehind) {
  LevelCon& con = Level(1);
  // Three waves of two monsters put the wave lines at 10, 20 and 30.
  con.Begin(Row(1, 3, {1101}, 2));

  // Just short of the first line, so a check runs but must place nothing.
  SetTop(9.9f);
  EXPECT_EQ(con.CurrentWave(), 0);
  EXPECT_TRUE(Props(ActorBase::Type::Box).empty()) << "no box before the first wave";

  for (int k = 0; k < 3; ++k) {
    const float line = 10.f + 10.f * static_cast<float>(k);
    SetTop(line + 0.1f);
    ASSERT_EQ(con.CurrentWave(), k + 1);
    // Monsters add up over the waves, giving 2, 4 and 6, and the newest stand at the end of the
    // list.
    const auto made = Monsters()[1101];
    ASSERT_EQ(made.size(), static_cast<size_t>(2 * (k + 1)));
    // Only the last two belong to this wave: at k = 2 these are indices 4 and 5. The size
    // assertion above also keeps the unsigned subtraction from wrapping.
    for (size_t i = made.size() - 2; i < made.size(); ++i) {
      const Vec3 p = made[i]->GetPosition();
      EXPECT_GE(p.x, -3.5f);
      EXPECT_LE(p.x, 3.5f);
      EXPECT_GE(p.y, line);
      EXPECT_LE(p.y, line + 6);
    }
    const auto stones = Props(ActorBase::Type::Stone);
    ASSERT_EQ(stones.size(), static_cast<size_t>(k + 1));
    // The stone stands at a fixed height of 3 above its line, so at 13, 23 and 33, while the
    // monsters may be anywhere within the band's 6 units.
    EXPECT_FLOAT_EQ(stones.back()->GetPosition().y, line + 3);
    EXPECT_EQ(Props(ActorBase::Type::Grass).size(), static_cast<size_t>(k + 1));
  }
  EXPECT_EQ(con.CurrentPhase(), LevelCon::Phase::Box);
  // The box height grows by 10 with each wave from a base of 13: 13 + 3 * 10 = 43. The tests with
  // no wave and with one wave rely on the same sum, giving 13 and 23.
  EXPECT_FLOAT_EQ(con.BoxPositionY(), 43);

  SetTop(42.9f);
  EXPECT_TRUE(Props(ActorBase::Type::Box).empty());
  SetTop(43.1f);
  const auto boxes = Props(ActorBase::Type::Box);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->GetPosition(), Vec3(0, 43, 0));
  // The check that makes the box also moves the controller on to Final, so no separate step lies
  // between them.
  EXPECT_EQ(con.CurrentPhase(), LevelCon::Phase::Final);

  // The highest monster holds the line back until the bottom edge has passed it.
  const float highest = con.MaxMonsterY();
  // The last wave was placed at or above its line of 30, so the highest monster cannot be lower
  // than that.
  EXPECT_GE(highest, 30);
  // The bottom edge lies 19.2 below the top one. For a highest monster at 34 the top goes to 53.1,
  // which leaves the bottom at 33.9, still under the monster; the next step to 53.7 puts it at
  // 34.5, past it.
  SetTop(highest + 19.2f - 0.1f);
  EXPECT_EQ(con.CurrentPhase(), LevelCon::Phase::Final);
  SetTop(highest + 19.2f + 0.5f);
  ASSERT_EQ(con.CurrentPhase(), LevelCon::Phase::Done);
  FinalCon* line = arena_->Object().GetComponentInChildren<FinalCon>();
  ASSERT_NE(line, nullptr);
  // The line comes 1 above the top edge, but never lower than 48, which is 5 above the box. Here
  // the first bound decides: the top edge is at least 30 + 19.7 = 49.7.
  EXPECT_FLOAT_EQ(line->GetPosition().y, std::max(48.f, arena_->WallTop() + 1));
}

TEST_F(LevelConTest, ALevelOfNoWavesPlacesOnlyItsBoxAndFinalLine) {
  LevelCon& con = Level(1);
  con.Begin(Row(1, 0, {1101}, 2));
  // With no wave to place, Begin itself moves to the box phase, before any frame has run.
  EXPECT_EQ(con.CurrentPhase(), LevelCon::Phase::Box);
  SetTop(12.9f);
  EXPECT_TRUE(Props(ActorBase::Type::Box).empty());
  SetTop(13.1f);
  EXPECT_EQ(Props(ActorBase::Type::Box).size(), 1u);
  EXPECT_TRUE(Monsters().empty());
  EXPECT_TRUE(Props(ActorBase::Type::Stone).empty());
  // With no monster seen the line waits for the bottom edge to pass y = 0.
  SetTop(19.3f);
  // The bottom edge is at 19.3 - 19.2 = 0.1, just past 0.
  EXPECT_EQ(con.CurrentPhase(), LevelCon::Phase::Done);
  ASSERT_NE(arena_->Object().GetComponentInChildren<FinalCon>(), nullptr);
}

TEST_F(LevelConTest, OneWavePerCheckHowEverFarTheTopEdgeJumped) {
  LevelCon& con = Level(1);
  con.Begin(Row(1, 3, {1101}, 1));
  // The top edge is beyond all three lines at once, yet the check places a single wave.
  SetTop(35);
  EXPECT_EQ(con.CurrentWave(), 1);
  // The frame stays where it is; another check alone brings the next wave.
  engine_->RunFrames(5);
  EXPECT_EQ(con.CurrentWave(), 2);
}

// Road signs come in the second-to-last wave: none with one wave, in the first with two.
TEST_F(LevelConTest, RoadSignsComeInTheSecondToLastWaveOnePerSide) {
  // The sign wave counts from 0, so for four waves the second-to-last is 2.
  struct Case {
    int waves;
    std::vector<int> signs;
    int signWave;  // -1: never
  };
  for (const Case& c : {Case{1, {21, 22}, -1}, Case{2, {21, 22}, 0}, Case{4, {21, 22}, 2}, Case{2, {22}, 0}}) {
    SCOPED_TRACE(testing::Message() << c.waves << " waves, " << c.signs.size() << " signs");
    // Each case gets a fresh arena, or the signs of the previous one would be counted too. The
    // framework's own first SetUp and last TearDown keep the calls in pairs.
    TearDown();
    SetUp();
    LevelCon& con = Level(1);
    GTable::Level row = Row(1, c.waves, {1101}, 0);
    row.RoadSign = c.signs;
    con.Begin(row);
    for (int k = 0; k < c.waves; ++k) {
      const float line = 10.f + 10.f * static_cast<float>(k);
      SetTop(line + 0.1f);
      const auto signs = Props(ActorBase::Type::RoadSigns);
      // Signs stay in the arena once placed, so waves after the sign wave still find them. With
      // four waves, k = 2 and k = 3 both see two signs.
      if (k < c.signWave || c.signWave < 0) {
        EXPECT_TRUE(signs.empty()) << "wave " << k;
        continue;
      }
      ASSERT_EQ(signs.size(), c.signs.size()) << "wave " << k;
      std::vector<float> xs;
      for (size_t i = 0; i < signs.size(); ++i) {
        EXPECT_EQ(signs[i]->TableID, c.signs[i]);
        const Vec3 p = signs[i]->GetPosition();
        xs.push_back(p.x);
        EXPECT_TRUE(p.x == -3.5f || p.x == 3.5f) << p.x;
        // The height is taken from the sign wave and not from k, since later passes look at the
        // same signs. For sign wave 2 the middle is 33 and the signs lie between 31 and 35.
        const float mid = 10.f + 10.f * static_cast<float>(c.signWave) + 3;
        EXPECT_GE(p.y, mid - 2);
        EXPECT_LE(p.y, mid + 2);
      }
      // A lone sign may stand on either side, so only a pair is compared.
      if (xs.size() == 2) {
        EXPECT_NE(xs[0], xs[1]) << "one on each side";
      }
    }
  }
}

TEST_F(LevelConTest, AFlowerAndABeadCarrierComeByTheirChanceAndAreNoWaveMonsters) {
  // Chances of 0 and 1 make the outcome certain, so exact counts hold although a draw is involved.
  for (float pro : {0.f, 1.f}) {
    SCOPED_TRACE(testing::Message() << "chance " << pro);
    TearDown();
    SetUp();
    LevelCon& con = Level(1);
    GTable::Level row = Row(1, 4, {1101}, 1);
    row.FlowerPro = row.BeadPro = pro;
    row.Flower = {101};
    row.Bead = {201};
    con.Begin(row);
    for (int k = 0; k < 4; ++k) SetTop(10.1f + 10.f * static_cast<float>(k));
    ASSERT_EQ(con.CurrentWave(), 4);
    auto made = Monsters();
    const size_t each = pro > 0 ? 4 : 0;
    EXPECT_EQ(made[101].size(), each);
    EXPECT_EQ(made[201].size(), each);
    // The two lists differ on purpose: at chance 1 the manager holds twelve monsters, the
    // controller only the four wave ones. It is the controller's list that the final line waits
    // on.
    EXPECT_EQ(con.Monsters().size(), 4u) << "only the wave monsters are listed";
  }
}

TEST_F(LevelConTest, TheAbyssSpawnsNoMonstersOnOddWavesButKeepsItsProps) {
  LevelCon& con = Level(7);
  // Confirms that level 7 really gets the abyss controller; otherwise the counts below would test
  // another one's rules.
  ASSERT_NE(dynamic_cast<LevelAbyss*>(&con), nullptr);
  GTable::Level row = Row(7, 5, {1401}, 2);
  row.FlowerPro = 1;
  row.Flower = {101};
  con.Begin(row);
  // Waves count from 0, so waves 0, 2 and 4 add two monsters each, while 1 and 3 leave the total
  // as it was.
  const std::vector<size_t> listed = {2, 2, 4, 4, 6};
  for (int k = 0; k < 5; ++k) {
    SetTop(10.1f + 10.f * static_cast<float>(k));
    EXPECT_EQ(con.Monsters().size(), listed[static_cast<size_t>(k)]) << "after wave " << k;
    EXPECT_EQ(Props(ActorBase::Type::Stone).size(), static_cast<size_t>(k + 1));
    EXPECT_EQ(Monsters()[101].size(), static_cast<size_t>(k + 1)) << "flowers every wave";
  }
}

// The desert draws at most one 1203 and two 1204 a wave, whatever copies the row lists.
TEST_F(LevelConTest, TheDesertCapsItsBigMonstersPerWave) {
  LevelCon& con = Level(3);
  ASSERT_NE(dynamic_cast<LevelDesert*>(&con), nullptr);
  con.Begin(Row(3, 4, {1203, 1203, 1204, 1204, 1203, 1101}, 8));
  // The manager's totals run over all waves, so each wave's share is the total less the one kept
  // here. The first wave subtracts zeros.
  std::map<int, size_t> before;
  for (int k = 0; k < 4; ++k) {
    SetTop(10.1f + 10.f * static_cast<float>(k));
    auto made = Monsters();
    EXPECT_LE(made[1203].size() - before[1203], 1u) << "wave " << k;
    EXPECT_LE(made[1204].size() - before[1204], 2u) << "wave " << k;
    // At most three of the eight draws can be big ones, so at least five are 1101, although the
    // row lists it once: being drawn does not use an id up.
    EXPECT_EQ(made[1203].size() + made[1204].size() + made[1101].size(), 8u * (k + 1)) << "the rest are 1101";
    before = {{1203, made[1203].size()}, {1204, made[1204].size()}};
  }
}

// The ocean keeps at most two 1301 on show; one hidden makes room for another.
TEST_F(LevelConTest, TheOceanCapsThe1301OnShow) {
  LevelCon& con = Level(5);
  ASSERT_NE(dynamic_cast<LevelOcean*>(&con), nullptr);
  // The single 1302 leaves something to draw once 1301 has reached its cap, so the wave can still
  // be filled.
  con.Begin(Row(5, 4, {1301, 1301, 1301, 1301, 1301, 1301, 1302}, 4));
  SetTop(10.1f);
  EXPECT_EQ(Shown(Monsters()[1301]), 2);
  SetTop(20.1f);
  EXPECT_EQ(Monsters()[1301].size(), 2u) << "two still shown: no more";
  // The map is held in a variable because the loop walks a list inside it; a temporary map might
  // be gone before the loop runs.
  auto made = Monsters();
  for (MonsterActor* m : made[1301]) m->SetShow(false);
  SetTop(30.1f);
  EXPECT_EQ(Shown(Monsters()[1301]), 2);
  // The cap looks at those on show, not at those made: two hidden and two new ones give four.
  EXPECT_EQ(Monsters()[1301].size(), 4u);
}

TEST_F(LevelConTest, CandidatesRunningOutEndTheWavesDrawingWithALogLine) {
  // The last field is how many monsters are made before the candidates run out, out of the five
  // the row asks for.
  struct Case {
    int level;
    std::vector<int> ids;
    size_t made;
  };
  for (const Case& c : {Case{3, {1203, 1203}, 1}, Case{5, {1301}, 2}, Case{7, {1402, 1402}, 1}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    TearDown();
    SetUp();
    LevelCon& con = Level(c.level);
    con.Begin(Row(c.level, 2, c.ids, 5));
    SetTop(10.1f);
    EXPECT_EQ(con.Monsters().size(), c.made);
    EXPECT_TRUE(log_.Logged("no monster left to draw")) << "level " << c.level;
    EXPECT_EQ(Props(ActorBase::Type::Stone).size(), 1u) << "the rest of the wave goes on";
  }
}

TEST_F(LevelConTest, AKilledBodyStillShownHoldsTheFinalLineBack) {
  LevelCon& con = Level(1);
  con.Begin(Row(1, 1, {1101}, 1));
  SetTop(10.1f);
  MonsterActor* body = Monsters()[1101].at(0);
  // The blow kills, but dying and leaving the screen are separate: the body is dead and still
  // shown, which is the state this test needs.
  body->BeAttack(1000, body->GetPosition(), ActorBase::Type::Weapon);
  ASSERT_TRUE(body->IsDie());
  ASSERT_TRUE(body->IsActorShow());
  // Far above its own band, so the body's height alone decides when the line may come.
  body->SetPosition({0, 60, 0});
  SetTop(25);  // the box at 23
  // Half the frame's height above the body, so the body is in mid-frame: the bottom edge is at
  // 50.4. The last step puts it at 60.5, past the body.
  SetTop(60 + 9.6f);
  EXPECT_FLOAT_EQ(con.MaxMonsterY(), 60);
  EXPECT_EQ(con.CurrentPhase(), LevelCon::Phase::Final) << "the body is still above the bottom edge";
  SetTop(60 + 19.2f + 0.5f);
  EXPECT_EQ(con.CurrentPhase(), LevelCon::Phase::Done);
}

TEST_F(LevelConTest, ADestroyedMonsterStaysListedAndIsSkipped) {
  LevelCon& con = Level(1);
  con.Begin(Row(1, 1, {1101}, 2));
  SetTop(10.1f);
  auto made = Monsters()[1101];
  ASSERT_EQ(made.size(), 2u);
  // The monster to be destroyed is put far higher than the other, so the maximum would show at
  // once if it still counted.
  made[0]->SetPosition({0, 200, 0});
  made[1]->SetPosition({0, 12, 0});
  engine_->Destroy(&made[0]->Object());
  engine_->RunFrames(1);
  // Moving the frame lets a check run, which brings the shown count and the maximum height up to
  // date. The box, at 23, is not reached yet.
  SetTop(15);
  ASSERT_EQ(con.Monsters().size(), 2u);
  EXPECT_EQ(con.ShownMonsters(), 1);
  EXPECT_LT(con.MaxMonsterY(), 200) << "the destroyed one no longer counts";
  // Far behind: the other is hidden, and the final line comes.
  SetTop(100);
  // The bottom edge is at 80.8 and this monster at 12, far enough below to be hidden.
  EXPECT_FALSE(made[1]->IsActorShow());
  EXPECT_EQ(con.ShownMonsters(), 0);
  // The box had to be placed before the line could come, so another check is given its turn.
  engine_->RunFrames(5);
  EXPECT_EQ(con.CurrentPhase(), LevelCon::Phase::Done);
}

}  // namespace
}  // namespace sw::test
