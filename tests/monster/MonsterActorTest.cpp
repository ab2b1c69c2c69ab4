/*
 * Drives monsters through creation, strikes, knock-back, contacts and death, and checks what they
 * leave behind. A typical test makes a monster from its table row, hits it through BeAttack, lets
 * time pass with Run, then reads its fields, the event logs and the drop pools. The table row is
 * shared by monsters of the same id, so tests that edit it write values back afterwards. Strikes
 * closer together than the 0.1 s guard are dropped, which is why waits separate the blows that
 * must count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "MonsterFixture.h"
#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "actor/ActorManager.h"
#include "actor/ActorMove.h"
#include "fx/SpriteFillColor.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterManager.h"
#include "monster/MonsterRenderer.h"
#include "pickup/DropManager.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventKey.h"
#include "tables/GTableMonster.h"

namespace sw::monster_test {
namespace {

using Type = ActorBase::Type;

// Gives write access to the live table row, not a copy. A change reaches every later monster of
// that id, so callers write values back once they are done.
GTable::Monster& Row(MonsterActor& m) { return const_cast<GTable::Monster&>(*m.Row()); }

// The model's body shows the hit flash.
bool Flashing(MonsterActor& m) {
  // Looks at the first fill component found under the monster; a model without one counts as not
  // flashing.
  const SpriteFillColor* fill = m.Object().GetComponentInChildren<SpriteFillColor>();
  return fill && fill->IsFilling();
}

// Counts the ground dots now in use. The pool pointer may be null, which is read as no dots.
int Dots() {
  const auto* pool = DropManager::Instance()->Pool(GTable::DropID::GroundDot);
  return pool ? static_cast<int>(pool->InUseCount()) : 0;
}

// The life of 4 and the retreat values checked here are the numbers the later tests on 1102 rely
// on.
TEST_F(MonsterFixture, CreationBuildsARegisteredIdleMonsterFromItsRow) {
  MonsterActor& m = Make(1102, {1, 2});
  EXPECT_EQ(m.ActorState, ActorBase::State::Idle);
  EXPECT_EQ(m.TableID, 1102);
  EXPECT_EQ(m.ActorCamp, ActorBase::Camp::Enemy);
  ASSERT_NE(m.ActorAttribute, nullptr);
  EXPECT_EQ(m.ActorAttribute->Life, 4);
  EXPECT_EQ(m.ActorAttribute->Atk, 1);
  ASSERT_NE(m.ActorMove, nullptr);
  EXPECT_FLOAT_EQ(m.ActorMove->RetreatSpeed, 5);
  EXPECT_FLOAT_EQ(m.ActorMove->RetreatTime, 0.1f);
  // The key is the model's collider object, so a contact with it finds the monster.
  EXPECT_NE(m.InstanceID(), m.Object().InstanceId());
  EXPECT_EQ(ActorManager::Instance()->GetActor(m.InstanceID()), &m);
}

TEST_F(MonsterFixture, AnUnknownIdOrAMissingModelYieldsNothingAndSaysWhy) {
  EXPECT_EQ(manager_->CreateMonster(999, ActorBase::Camp::Enemy), nullptr);
  EXPECT_TRUE(log_.Logged("monster 999"));
  // This monster is made while the row is still good, only to get at the row that the next call
  // will read.
  MonsterActor& m = Make(101);
  const std::string kept = Row(m).Prefab;
  Row(m).Prefab = "Prefab/Monster/NoSuchModel";
  EXPECT_EQ(manager_->CreateMonster(101, ActorBase::Camp::Enemy), nullptr);
  EXPECT_TRUE(log_.Logged("NoSuchModel"));
  // Put back because the row outlives this monster and would make later creations of 101 fail.
  Row(m).Prefab = kept;
}

// Life goes 4, 3, 3 (inside the guard), 3 (clock paused), then 2. An ignored strike must leave no
// combo entry either, so the log ends with two entries for four strikes.
TEST_F(MonsterFixture, StrikesWithinTheGuardAreIgnoredCompletely) {
  MonsterActor& m = Make(1102);
  EventLog& combo = Log(GEventKey::COMBO_ADD);
  m.BeAttack(1, {0, -0.4f}, Type::Weapon);
  Run(0.05);
  m.BeAttack(1, {0, -0.4f}, Type::Weapon);
  EXPECT_EQ(m.ActorAttribute->Life, 3);
  EXPECT_EQ(combo.args, std::vector<int>{1});
  // The guard lasts 0.1 s of game time; a paused clock holds it.
  Data().DTime().Pause();
  // Longer than the guard in running time, yet only the 0.05 s before the pause counts towards it.
  Run(0.2);
  m.BeAttack(1, {0, -0.4f}, Type::Weapon);
  EXPECT_EQ(m.ActorAttribute->Life, 3);
  Data().DTime().Resume();
  // With the earlier 0.05 s this makes about 0.15 s of game time, so the guard is over.
  Run(0.1);
  m.BeAttack(1, {0, -0.4f}, Type::Weapon);
  EXPECT_EQ(m.ActorAttribute->Life, 2);
  EXPECT_EQ(combo.args, (std::vector<int>{1, 1}));
}

TEST_F(MonsterFixture, AKillingBlowRewardsOnceAndTheBodyTakesNothingMore) {
  MonsterActor& m = Make(1102, {2, 3});
  EventLog& die = Log(GEventKey::MONSTER_DIE);
  EventLog& combo = Log(GEventKey::COMBO_ADD);
  EventLog& shake = Log(GEventKey::CAMERA_SHAKE);
  int dieCalls = 0;
  m.ActionDie += [&](ActorBase&) { ++dieCalls; };
  // Exactly the row's full life of 4, so life ends at 0 and one blow kills.
  m.BeAttack(4, {2, 2.6f}, Type::Weapon);
  EXPECT_EQ(m.ActorState, ActorBase::State::Die);
  EXPECT_EQ(die.args, std::vector<int>{1102});
  EXPECT_EQ(shake.args.size(), 1u);
  EXPECT_FALSE(m.ActorCollider->IsEnable());
  // Remembered so the later strikes on the body can be shown to add no further fragments.
  const int fragments = Fragments();
  EXPECT_GE(fragments, 2);
  EXPECT_LE(fragments, 4);
  EXPECT_FALSE(Flashing(m));

  // Waits out the guard; otherwise the next strike would be dropped by it and the dead-body
  // handling would never be reached.
  Run(0.2);
  m.BeAttack(4, {2, 2.6f}, Type::Weapon);
  m.BeAttack(4, {2, 2.6f}, Type::Bullet);
  EXPECT_EQ(m.ActorAttribute->Life, 0);
  EXPECT_EQ(die.args.size(), 1u);
  EXPECT_EQ(dieCalls, 1);
  EXPECT_EQ(shake.args.size(), 1u);
  EXPECT_EQ(Fragments(), fragments);
  EXPECT_FALSE(Flashing(m));
  // A weapon strike the guard lets through still counts for the combo on a dead body.
  EXPECT_EQ(combo.args, (std::vector<int>{1, 1}));
}

// A positive row value goes to COMBO_ADD, a negative one to COMBO_TIME_REDUCE with its sign kept,
// and zero sends neither. Attackers other than weapons send nothing, whatever the row says.
TEST_F(MonsterFixture, TheComboFollowsTheRowAndOnlyWeapons) {
  struct Case {
    int combo;
    Type attacker;
    std::vector<int> add, reduce;
  };
  const Case cases[] = {
      {0, Type::Weapon, {}, {}},
      {-2, Type::Weapon, {}, {-2}},
      {3, Type::Weapon, {3}, {}},
      {3, Type::Bullet, {}, {}},
      {-2, Type::Monster, {}, {}},
  };
  for (const Case& c : cases) {
    // A new monster for each case, so neither the guard nor lost life carries over from the one
    // before.
    MonsterActor& m = Make(1202);
    const int kept = Row(m).Combo;
    Row(m).Combo = c.combo;
    EventLog& add = Log(GEventKey::COMBO_ADD);
    EventLog& reduce = Log(GEventKey::COMBO_TIME_REDUCE);
    m.BeAttack(1, {}, c.attacker);
    EXPECT_EQ(add.args, c.add) << c.combo << " " << EnumName(c.attacker);
    EXPECT_EQ(reduce.args, c.reduce) << c.combo << " " << EnumName(c.attacker);
    Row(m).Combo = kept;
    // The next case asks for its own logs, so this pair is switched off first.
    add.Object().SetActive(false);
    reduce.Object().SetActive(false);
  }
}

// The two ranges treat their upper end differently. Star to StarMax includes it, so 2 to 2 gives
// two fragments; the dot range leaves it out, so {3, 3} gives none and {2, 3} gives exactly two.
TEST_F(MonsterFixture, EmptyRangesSpillNothing) {
  MonsterActor& m = Make(1202);
  Row(m).Star = Row(m).StarMax = 0;
  m.Renderer()->_groundDotNumber = {3, 3};
  m.BeAttack(100, {}, Type::Weapon);
  Run(0.1);
  EXPECT_EQ(m.ActorState, ActorBase::State::Die);
  EXPECT_EQ(Fragments(), 0);
  EXPECT_EQ(Dots(), 0);

  // The first monster spilled nothing, so the totals below come from this one alone.
  MonsterActor& other = Make(1202);
  Row(other).Star = Row(other).StarMax = 2;
  other.Renderer()->_groundDotNumber = {2, 3};
  other.BeAttack(100, {}, Type::Weapon);
  EXPECT_EQ(Fragments(), 2);
  EXPECT_EQ(Dots(), 2);
  // The row is shared, so it must not keep the fixed count of 2.
  Row(other).Star = 1;
  Row(other).StarMax = 3;
}

// The blow lands from below, so the push is straight up at the row's 5 units a second. Over 0.1 s
// that is about 0.5 units, which the last check accepts from 0.3 upwards.
TEST_F(MonsterFixture, AHitFlashesKnocksBackAndEndsTheFlash) {
  MonsterActor& m = Make(1102, {0, 0});
  m.BeAttack(1, {0, -1}, Type::Weapon);
  EXPECT_TRUE(Flashing(m));
  EXPECT_TRUE(m.ActorMove->IsRetreat());
  EXPECT_FLOAT_EQ(m.ActorMove->CurrentRetreatSpeed().y, 5);
  Run(0.25);
  EXPECT_FALSE(Flashing(m));
  EXPECT_FALSE(m.ActorMove->IsRetreat());
  EXPECT_GT(m.GetPosition().y, 0.3f);
}

// Blow and monster share one point, so there is no direction to push in. The knock-back must still
// start, with zero speed, and must not turn the position into NaN.
TEST_F(MonsterFixture, AHitOnTheMonstersOwnPositionStartsAStillKnockBack) {
  MonsterActor& m = Make(1202, {1, 1});
  m.BeAttack(1, {1, 1}, Type::Weapon);
  EXPECT_TRUE(m.ActorMove->IsRetreat());
  const Vec2 v = m.ActorMove->CurrentRetreatSpeed();
  EXPECT_EQ(v.x, 0);
  EXPECT_EQ(v.y, 0);
  Run(0.2);
  const Vec3 p = m.GetPosition();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_FLOAT_EQ(p.x, 1);
}

TEST_F(MonsterFixture, SolidThingsKnockTheMonsterBackAndOthersDoNot) {
  struct Case {
    Type type;
    bool knocked;
  };
  const Case cases[] = {{Type::Role, true},   {Type::Stone, true},  {Type::Box, true},    {Type::RoadSigns, true},
                        {Type::Wall, true},   {Type::Grass, false}, {Type::Bullet, false}, {Type::Monster, false},
                        {Type::Final, false}, {Type::WallVertical, false}};
  // Each case sits 10 units from the last, so leftovers of one cannot touch the next.
  float x = 0;
  for (const Case& c : cases) {
    x += 10;
    MonsterActor& m = Make(1202, {x, 0});
    // Starts 3 units away and is moved in later, so the contact begins in the frame being checked.
    ActorBase& other = Target(std::string("Other ") + std::string(EnumName(c.type)), c.type, {x, 3});
    Run(0.05);
    other.SetPosition(Vec3(x, 0.5f));
    // Just one frame, to look while a knock-back would still be running.
    Run(1.0 / 60);
    EXPECT_EQ(m.ActorMove->IsRetreat(), c.knocked) << EnumName(c.type);
    Run(0.2);
  }
}

TEST_F(MonsterFixture, ADeadMonsterIgnoresItsContacts) {
  MonsterActor& m = Make(1202, {0, 0});
  m.BeAttack(100, {}, Type::Bullet);
  // Lets any movement from the killing blow run out, so a retreat seen later could only come from
  // the contact.
  Run(0.2);
  ActorBase& role = Target("Role", Type::Role, {0, 3});
  Run(0.05);
  role.SetPosition(Vec3(0, 0.5f));
  Run(0.05);
  EXPECT_FALSE(m.ActorMove->IsRetreat());
}

TEST_F(MonsterFixture, CreationAndDeathAreTraced) {
  const auto path = folder_.Path() / "trace.jsonl";
  ASSERT_TRUE(engine().GetTrace().Open(path.string()));
  MonsterActor& m = Make(101, {1.5f, 2});
  Run(0.05);
  m.BeAttack(5, {1.5f, 2}, Type::Weapon);
  // Closed before reading, so that everything written is in the file.
  engine().GetTrace().Close();
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string id = std::to_string(m.InstanceID());
  // The match is on raw text, so key order and number format count: 2 must be written as 2.0.
  EXPECT_NE(text.find("\"kind\":\"monster\",\"create\":101,\"instance\":" + id + ",\"x\":1.5,\"y\":2.0"), std::string::npos) << text;
  EXPECT_NE(text.find("\"kind\":\"monster\",\"die\":101,\"instance\":" + id), std::string::npos) << text;
}

}  // namespace
}  // namespace sw::monster_test
