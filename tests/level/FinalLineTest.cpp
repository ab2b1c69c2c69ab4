/*
 * Places a finish line in a battle arena and moves actors onto it to see which of them end the
 * level. The line must react to the role alone and only at its first crossing, whatever else
 * shares the role's layer. A pass is observed through the posted event, the battle's level number,
 * the scene load and the stopped frame.
 */
#include "level/FinalCon.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GSceneManager.h"
#include "level/ArenaFixture.h"

namespace sw::test {
namespace {

class FinalLineTest : public ArenaFixture {};

TEST_F(FinalLineTest, SpansTheCorridor) {
  FinalCon* line = Arena(true).CreateFinal({0, 2, 0});
  ASSERT_NE(line, nullptr);
  engine_->RunFrames(1);
  // The width matches the gap between the side walls, which stand at x -5 and 5.
  EXPECT_NEAR(line->Object().GetComponent<BoxCollider>()->Size().x, 10, 1e-4);
}

TEST_F(FinalLineTest, TheRolePassesTheLevelOnceAndNothingElseDoes) {
  EnvManager& arena = Arena(true);
  int ends = 0;
  struct Listener : ZKEventHandle {
    int* count;
    void On() { ++*count; }
  } listener;
  listener.count = &ends;
  GEventManager::Instance().AddAction(GEventKey::BATTLE_FINISH, ZKAction(&listener, &Listener::On));
  FinalCon* line = arena.CreateFinal({0, 2, 0});
  ASSERT_NE(line, nullptr);
  engine_->RunFrames(1);

  // Whatever crosses it on the role's layer but is no role: a monster, a blade, a bullet.
  for (ActorBase::Type type : {ActorBase::Type::Monster, ActorBase::Type::Weapon, ActorBase::Type::Bullet}) {
    // The probes sit on the role's layer right at the line's position, so only their actor type
    // can keep them from passing the level.
    Toucher("Role", type, ActorBase::Camp::Enemy, {0, 2});
  }
  engine_->RunFrames(2);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(line->IsPass());
  EXPECT_EQ(Battle().Level(), 1);

  // The role starts three units above the line, so the next frame shows that its mere presence
  // ends nothing.
  BlowProbe& role = Toucher("Role", ActorBase::Type::Role, ActorBase::Camp::Friendly, {0, 5});
  engine_->RunFrames(1);
  EXPECT_EQ(ends, 0);
  role.Object().SetPosition({0, 2});
  engine_->RunFrames(2);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(line->IsPass());
  EXPECT_EQ(Battle().Level(), 2);
  EXPECT_TRUE(GSceneManager::Instance()->IsInLoad()) << "back to the hub";
  EXPECT_FALSE(arena.Map()->WallVertical()->IsMove()) << "the arena stops";

  // Out and back in: still one pass.
  role.Object().SetPosition({0, 6});
  engine_->RunFrames(2);
  role.Object().SetPosition({0, 2});
  engine_->RunFrames(2);
  EXPECT_EQ(ends, 1);
  // A second pass would have raised the level to 3.
  EXPECT_EQ(Battle().Level(), 2);
}

}  // namespace
}  // namespace sw::test
