// The role manager builds the scene's role once the player data and the arena are ready, stops
// and resumes it, forwards the hub's choices, and gives each battle exactly one outcome.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "RoleFixture.h"
#include "actor/ActorCollider.h"
#include "actor/ActorManager.h"
#include "equip/EquipCon.h"
#include "equip/EquipStarBurst.h"
#include "fx/EffectCDEnd.h"
#include "fx/EffectManager.h"
#include "level/FinalCon.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "role/RoleMove.h"
#include "role/RoleOperation.h"
#include "role/RoleWeapon.h"
#include "shell/GEventKey.h"
#include "ui/UIManager.h"

namespace sw::role_test {
namespace {

using RoleManagerTest = RoleFixture;

// The name of the stick event; it carries a Vec2 direction, unlike the button and change events
// below, which are posted without a payload.
constexpr std::string_view kJoy = "M_JOY_DIRECTION";

TEST_F(RoleManagerTest, InBattleTheRoleStartsAtTheOriginAndDriftsWithTheWalls) {
  // Set before Stage, because the role is built there and its weapon has to take up the
  // enhancement the battle data already holds.
  Data().DBattle().WeaponEnhancedEnable();
  RoleManager& manager = Stage(true);
  RoleActor* role = manager.CurrentRole();
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->TableID, Data().DRole().CurrentRoleID());
  EXPECT_EQ(role->Weapon->TableID, Data().DRole().CurrentWeaponID());
  EXPECT_TRUE(role->Weapon->Enhanced()->IsEnhanced()) << "the run's enhancement shows from the start";
  EXPECT_EQ(ActorManager::Instance()->GetActor(role->InstanceID()), role);
  EXPECT_EQ(role->ActorType, ActorBase::Type::Role);
  EXPECT_NE(role->Object().GetComponent<RoleOperation>(), nullptr);
  EXPECT_EQ(manager.WeaponRendererNode(), role->Weapon->RendererNode());

  // Stage has run some frames to get the role built and followed, so the role may have drifted a
  // little already. The start is therefore checked loosely, and the drift is measured from y0
  // rather than from zero.
  const float y0 = manager.RolePositionY();
  EXPECT_NEAR(y0, 0, 0.2f);
  Run(1);
  // One second was run, so the distance covered equals the wall speed in units per second.
  EXPECT_NEAR(manager.RolePositionY() - y0, Data().DBattle().WallMoveSpeed, 0.05f);
}

// The same second that makes a battle role drift leaves this one exactly in place. The comparison
// is exact, so even a tiny drift in the hub fails it.
TEST_F(RoleManagerTest, InTheHubTheRoleStandsBelowTheMiddle) {
  RoleManager& manager = Stage(false);
  EXPECT_EQ(manager.RolePosition(), (Vec3{0, -6, 0}));
  Run(1);
  EXPECT_EQ(manager.RolePosition(), (Vec3{0, -6, 0}));
}

TEST_F(RoleManagerTest, AStoppedRoleIgnoresTheStickButNotTheSkillButton) {
  RoleManager& manager = Stage(false);
  RoleActor& role = *manager.CurrentRole();
  GEventManager& bus = GEventManager::Instance();

  // Stopping blocks movement only: half a second of stick to the right leaves the position
  // untouched, while the skill event posted next still reaches the skill at once, with no frame
  // run in between.
  manager.StopRole();
  bus.PostEvent(kJoy, Vec2{1, 0});
  Run(0.5);
  EXPECT_EQ(manager.RolePosition(), (Vec3{0, -6, 0}));
  bus.PostEvent(GEventKey::UI_CLICK_SKILL);
  EXPECT_EQ(Skill(role).used, 1);

  manager.ResumeRole();
  // The direction is posted again after resuming, so the test does not depend on what became of
  // the one sent while stopped. Passing 1.5 units in half a second needs an average above 3 units
  // per second.
  bus.PostEvent(kJoy, Vec2{1, 0});
  Run(0.5);
  EXPECT_GT(manager.RolePosition().x, 1.5f);
}

TEST_F(RoleManagerTest, TheHubsChoicesSwapTheModelAndTheWeapon) {
  RoleManager& manager = Stage(false);
  RoleActor& role = *manager.CurrentRole();
  // As the role screen does once the choice is unlocked.
  Data().DRole().Data.Role.SetValue(2);
  // The event carries no id, so the new choice has to be in the player data before it is posted.
  // One frame is then run before looking. The actor itself survives the swap: the reference taken
  // before it is still the one checked afterwards, with a new table id and model.
  GEventManager::Instance().PostEvent(GEventKey::ROLE_CHANGE);
  engine().RunFrames(1);
  EXPECT_EQ(role.TableID, 2);
  EXPECT_EQ(role.ActorRender->Object().Name(), "Model2");
  Data().DRole().Data.Weapon.SetValue(4);
  GEventManager::Instance().PostEvent(GEventKey::WEAPON_CHANGE);
  engine().RunFrames(1);
  EXPECT_EQ(role.Weapon->TableID, 4);
}

TEST_F(RoleManagerTest, TheSkillReadyRingFollowsTheRole) {
  // The effect manager must exist before the cooldown event is posted, since the ring is looked
  // for in its pool.
  engine().CreateObject("EffectManager").AddComponent<EffectManager>();
  RoleManager& manager = Stage(true);
  GEventManager::Instance().PostEvent(GEventKey::UI_SKILL_CD_END);
  const ZKPool<EffectBase>* pool = EffectManager::Instance()->Pool(GTable::EffectID::SkillCDEnd);
  ASSERT_NE(pool, nullptr);
  // One event gives exactly one ring. The check also guards the front() call that follows.
  ASSERT_EQ(pool->Items().size(), 1u);
  auto* ring = ComponentCast<EffectCDEnd>(pool->Items().front());
  ASSERT_NE(ring, nullptr);
  // Compared by address: the ring follows the role's own object, not a copied position.
  EXPECT_EQ(ring->TranFollow.Get(), &manager.CurrentRole()->Object());
}

TEST_F(RoleManagerTest, ADeathEndsTheBattleOnceAndNoPassFollows) {
  RoleManager& manager = Stage(true);
  RoleActor& role = *manager.CurrentRole();
  // A blow of 100 is far above the role's life, so it kills at once. The outcome and the game-over
  // screen are checked without running a frame, so both have to be settled within this call.
  role.BeAttack(100, {}, ActorBase::Type::Monster);
  ASSERT_TRUE(role.IsDie());
  EXPECT_EQ(manager.Outcome(), RoleManager::BattleOutcome::GameOver);
  ASSERT_NE(UIManager::Instance()->CurrentUI(), nullptr);
  EXPECT_EQ(UIManager::Instance()->OpenList().back().Name, UIName::GameOver);

  // Each route to a pass is tried after the death: marking it directly, asking for the level pass,
  // and a late finish event. The first two report refusal by false and null, and the event leaves
  // the outcome as it was.
  EXPECT_FALSE(manager.MarkBattlePassed());
  EXPECT_EQ(manager.DoLevelPass(), nullptr);
  GEventManager::Instance().PostEvent(GEventKey::BATTLE_FINISH);
  EXPECT_EQ(manager.Outcome(), RoleManager::BattleOutcome::GameOver);
}

TEST_F(RoleManagerTest, ADeadRoleReachingTheFinalLineInTheSameStepPassesNothing) {
  RoleManager& manager = Stage(true);
  RoleActor& role = *manager.CurrentRole();
  // The counter has to be in place before the touch, or a finish event posted by the line would go
  // unnoticed.
  EventCount& ends = Count(GEventKey::BATTLE_FINISH);
  SceneObject& line = engine().CreateObject("Final");
  line.AddComponent<BoxCollider>().SetTrigger(true);
  FinalCon& final = line.AddComponent<FinalCon>();
  role.BeAttack(100, {}, ActorBase::Type::Monster);
  // The contact is made by hand and handed straight to the line, so no frame passes between the
  // death and the touch. This is the case where both fall into one physics step.
  ContactEvent touch;
  touch.objectId = role.InstanceID();
  final.OnTriggerEnter(touch);
  EXPECT_EQ(ends.count, 0);
  // The level is still the first one, so the touch did not advance the progress either.
  EXPECT_EQ(Data().DBattle().Level(), 1);
  EXPECT_EQ(manager.Outcome(), RoleManager::BattleOutcome::GameOver);
}

TEST_F(RoleManagerTest, AfterTheBattleEndsNoBlowLandsAndALaterGameOverIsIgnored) {
  RoleManager& manager = Stage(true);
  RoleActor& role = *manager.CurrentRole();
  const int hp = Data().DRole().HP();
  // The mirror of the death case: here the pass comes first, and the later blow and game-over
  // event must change nothing.
  GEventManager::Instance().PostEvent(GEventKey::BATTLE_FINISH);
  EXPECT_TRUE(manager.IsBattleOver());

  role.BeAttack(100, {}, ActorBase::Type::Bullet);
  EXPECT_EQ(Data().DRole().HP(), hp);
  EXPECT_FALSE(role.IsDie());
  GEventManager::Instance().PostEvent(GEventKey::BATTLE_GAMEOVER);
  EXPECT_EQ(manager.Outcome(), RoleManager::BattleOutcome::Passed);
  // No game-over screen may open over a passed battle, so the ignored event is checked by its
  // screen as well as by the outcome.
  EXPECT_FALSE(UIManager::Instance()->IsOpenUI());

  // The boss pass still gets the role's node, with its weapon and collider away.
  SceneObject* node = manager.DoLevelPass();
  // After a pass this call returns the role's own object, where after a death it returns null.
  ASSERT_EQ(node, &role.Object());
  EXPECT_FALSE(role.Weapon->IsActorShow());
  EXPECT_FALSE(role.ActorCollider->IsEnable());
}

TEST_F(RoleManagerTest, TheStateLineCarriesTheRoleOnceItIsBuilt) {
  const std::string path = (folder_.Path() / "trace.jsonl").string();
  ASSERT_TRUE(engine().GetTrace().Open(path));
  // Run before Stage so that at least one state line is written while there is no role to
  // describe.
  engine().RunSeconds(1.05);  // before any role manager
  RoleManager& manager = Stage(false);
  Data().DRole().HPConsume(2);
  engine().RunSeconds(1);
  // Closed before reading, so that the file holds every line written.
  engine().GetTrace().Close();
  std::vector<nlohmann::json> roles;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    // A state line without a role is kept as null instead of being skipped; that is how the first
    // entry can show the time before the role.
    if (j["kind"] == "state") roles.push_back(j.contains("role") ? j["role"] : nlohmann::json());
  }
  ASSERT_GE(roles.size(), 2u);
  EXPECT_TRUE(roles.front().is_null());
  // The whole object is compared, so an added or missing key fails too. The life is read from the
  // player data after the loss of 2, which ties the trace to the hub's value.
  EXPECT_EQ(roles.back(), (nlohmann::json{{"id", 1}, {"x", 0.0}, {"y", -6.0}, {"hp", Data().DRole().HP()}, {"hpMax", 5}}));
  EXPECT_EQ(manager.RolePositionY(), -6);
}

TEST_F(RoleManagerTest, TheStateLineCarriesTheRunningBeadsTheirAttributesAndTheWeaponInHand) {
  const std::string path = (folder_.Path() / "trace.jsonl").string();
  ASSERT_TRUE(engine().GetTrace().Open(path));
  RoleManager& manager = Stage(false);
  engine().RunSeconds(1);
  manager.AddBead(GTable::BeadID::Weapon1);
  engine().RunSeconds(1);
  manager.AddBead(GTable::BeadID::RoleBigger);
  engine().RunSeconds(1);
  engine().GetTrace().Close();
  std::vector<nlohmann::json> states;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    // Lines from before the role are dropped, so the first one kept shows the role without beads
    // and the last one shows both beads running.
    if (j["kind"] == "state" && j.contains("role")) states.push_back(j);
  }
  ASSERT_GE(states.size(), 3u);
  const nlohmann::json& plain = states.front();
  // With no bead running the list is present but empty, and the attributes stand at their neutral
  // factor of 1.
  EXPECT_EQ(plain["beads"], nlohmann::json::array());
  EXPECT_EQ(plain["beadAttr"], (nlohmann::json{{"RoleScale", 1.0}, {"WpeaponSpeedUp", 1.0}, {"RoleSpeedUp", 1.0}}));
  EXPECT_EQ(plain["weapon"], Data().DRole().CurrentWeaponID());

  const nlohmann::json& last = states.back();
  ASSERT_EQ(last["beads"].size(), 2u);
  // In the order they started, with the seconds each has left.
  EXPECT_EQ(last["beads"][0]["id"], 5);
  EXPECT_EQ(last["beads"][1]["id"], 1);
  const double weaponLeft = last["beads"][0]["left"].get<double>();
  const double bigLeft = last["beads"][1]["left"].get<double>();
  // If the line falls t seconds after the second bead, the first has 10 - (1 + t) left and the
  // second 8 - t, so the difference is 1 whatever t is.
  EXPECT_NEAR(weaponLeft - bigLeft, 1, 0.05) << "10 s started 1 s before 8 s";
  EXPECT_GT(bigLeft, 6);
  EXPECT_LE(bigLeft, 8);
  EXPECT_FLOAT_EQ(last["beadAttr"]["RoleScale"].get<float>(), 1.5f);
  // While the weapon bead runs, the line names the weapon in hand and not the one chosen in the
  // player data.
  EXPECT_EQ(last["weapon"], 9001);
}

// The pieces' acts are "equip" lines, and each state line tells every piece's counter and
// flags, and the equipment attributes as the battle holds them.
TEST_F(RoleManagerTest, TheTraceTellsEachPiecesActsCountersAndTheEquipmentAttributes) {
  const std::string path = (folder_.Path() / "trace.jsonl").string();
  ASSERT_TRUE(engine().GetTrace().Open(path));
  // Both pieces are added before the role is built. Their order fixes the places in equipState
  // used below: 0 is the star burst, 1 the sword.
  Data().DBattle().EquipAdd(GTable::EquipID::StarBurst);
  Data().DBattle().EquipAdd(GTable::EquipID::ReboundingSword);
  RoleManager& manager = Stage(true);
  RoleActor& role = *manager.CurrentRole();
  auto* burst = static_cast<EquipStarBurst*>(role.EquipCon()->Equip(GTable::EquipID::StarBurst));
  ASSERT_NE(burst, nullptr);
  const int need = burst->Data().StarFragment;
  // With a need of 1 the first fragment would already set off the burst, and no state line could
  // show a counter of 1.
  ASSERT_GT(need, 1);
  role.DoEquipFactor(GTable::EquipFactor::StarFragment);
  Data().DBattle().AttributeOverlay(GTable::AttributeID::MoveDownSpeedAdd, 0.75f);
  // Long enough for a state line to be written while the counter stands at 1.
  engine().RunSeconds(1.1);
  // Starts at 1 because one fragment was already given: with a need of 3, two more follow.
  for (int i = 1; i < need; ++i) role.DoEquipFactor(GTable::EquipFactor::StarFragment);
  engine().RunSeconds(3);
  engine().GetTrace().Close();

  std::vector<nlohmann::json> acts, states;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    if (j["kind"] == "equip") acts.push_back({{"id", j["id"]}, {"act", j["act"]}, {"bullet", j["bullet"]}});
    if (j["kind"] == "state" && j.contains("equipState")) states.push_back(j);
  }
  const std::vector<nlohmann::json> expected{
      {{"id", 19}, {"act", "ready"}, {"bullet", 0}}, {{"id", 8}, {"act", "ready"}, {"bullet", 0}},
      {{"id", 19}, {"act", "start"}, {"bullet", 0}}, {{"id", 19}, {"act", "strike"}, {"bullet", 0}},
      {{"id", 19}, {"act", "end"}, {"bullet", 0}}};
  EXPECT_EQ(acts, expected);

  ASSERT_GE(states.size(), 2u);
  const nlohmann::json* counted = nullptr;
  for (const auto& st : states) {
    // The pointer stays valid because states is not changed after this loop; the last matching
    // line wins.
    if (st["equipState"][0]["counter"] == 1) counted = &st;
  }
  ASSERT_NE(counted, nullptr) << "a state line between the first fragment and the burst";
  EXPECT_EQ((*counted)["equipState"],
            (nlohmann::json{{{"id", 19}, {"counter", 1}, {"busy", false}, {"active", false}},
                            {{"id", 8}, {"counter", 0}, {"busy", false}, {"active", false}}}));
  const float dropSpeed = Data().DAttribute().DefaultValue(GTable::AttributeID::MoveDownSpeedAdd);
  // The expected value goes through the table's own overlay rule, so the test does not fix how
  // 0.75 combines with the default. An attribute without an overlay shows its plain default.
  EXPECT_FLOAT_EQ((*counted)["attributes"]["MoveDownSpeedAdd"].get<float>(),
                  Data().DAttribute().Overlay(GTable::AttributeID::MoveDownSpeedAdd, dropSpeed, 0.75f));
  EXPECT_EQ((*counted)["attributes"]["ComboTimeSlow"],
            Data().DAttribute().DefaultValue(GTable::AttributeID::ComboTimeSlow));
  EXPECT_TRUE((*counted)["attributes"].contains("SpeedUpPecent"));
  // The sword is ready once its Time has passed since the role was built.
  EXPECT_EQ(states.back()["equipState"][1]["active"], true);
  EXPECT_EQ(states.back()["equipState"][0]["counter"], 0);
}

}  // namespace
}  // namespace sw::role_test
