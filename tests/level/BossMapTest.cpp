/*
 * Loads the battle arena for levels 9 and 10 and checks how each map moves, comparing state read
 * before and after stretches of game time. The level 9 map climbs only between the two SetMapMove
 * calls, while the level 10 map has zero climb speed and animates a stack of zooming layers
 * instead. The parameterised test at the end adds a RoleManager to the arena and checks that the
 * role's movement follows the same split.
 */
#include "level/EnvMapBoss2.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "role/RoleMove.h"
#include "platform/render/SpriteRenderer.h"
#include "level/ArenaFixture.h"

namespace sw::test {
namespace {

class BossMapTest : public ArenaFixture {};

TEST_F(BossMapTest, TheFirstBossArenaWaitsForItsLevelToStartTheClimb) {
  EnvManager& arena = Arena(true, 9);
  ASSERT_EQ(arena.Map()->Object().Name(), "MapBoss1");
  EXPECT_GT(arena.Map()->WallHorizontals().at(0)->Walls().size(), 0u);
  const float top = arena.WallTop();
  Run(1);
  EXPECT_EQ(arena.WallTop(), top);
  arena.SetMapMove(true);
  Run(1);
  EXPECT_GT(arena.WallTop(), top);
  arena.SetMapMove(false);
  const float stopped = arena.WallTop();
  Run(1);
  EXPECT_EQ(arena.WallTop(), stopped);
}

TEST_F(BossMapTest, TheSecondBossMapNeverClimbsEvenWhenAskedTo) {
  EnvManager& arena = Arena(true, 10);
  auto* map = dynamic_cast<EnvMapBoss2*>(arena.Map());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->WallMoveSpeed(), 0);
  EXPECT_EQ(Battle().WallMoveSpeed, 0) << "so the role does not drift either";
  EXPECT_TRUE(map->WallHorizontals().empty());
  EXPECT_TRUE(map->MapItems().empty());
  const float top = arena.WallTop();
  arena.SetMapMove(true);
  Run(2);
  EXPECT_EQ(arena.WallTop(), top);
}

TEST_F(BossMapTest, TheZoomGrowsEachLayerTowardTheNextAndCyclesTheBiggestToTheBack) {
  EnvManager& arena = Arena(true, 10);
  auto& map = dynamic_cast<EnvMapBoss2&>(*arena.Map());
  // Taken as a copy, because the map reorders its own list when a layer cycles and the later
  // checks compare against the starting order.
  const auto layers = map.Layers();
  ASSERT_GE(layers.size(), 3u);
  const auto& scales = map.LayerScales();
  // There is one scale more than there are layers: layer i starts at scales[i + 1] and grows
  // toward scales[i]. With three layers, layer 2 goes from scales[3] to scales[2].
  ASSERT_EQ(scales.size(), layers.size() + 1);
  EXPECT_EQ(scales[0], scales[1] + Vec2(2, 2));

  // Half a period in: every layer halfway to the scale of the one before it; the last fades in.
  Clock().Pause();
  engine_->RunFrames(1);
  Clock().Resume();
  const float step = 1.5f;  // the template's period
  Run(step / 2);
  for (size_t i = 0; i < layers.size(); ++i) {
    const Vec2 s = layers[i]->Object().LocalScale();
    EXPECT_GT(s.x, scales[i + 1].x) << "layer " << i;
    EXPECT_LT(s.x, scales[i].x) << "layer " << i;
  }
  // The fade is about half done here, so the window from 0.3 to 0.7 allows for frame steps around
  // 0.5.
  EXPECT_GT(layers.back()->color.a, 0.3f);
  EXPECT_LT(layers.back()->color.a, 0.7f);

  // A period later the biggest has gone to the back, drawn lowest and small.
  Run(step);
  EXPECT_EQ(map.Layers().back(), layers.front());
  EXPECT_EQ(map.Layers().front(), layers[1]);
  EXPECT_LT(layers.front()->sortingOrder, layers[1]->sortingOrder);
  // 2.25 seconds have passed, so the cycled layer is halfway through its first period at the back,
  // still below the scale it is growing toward.
  EXPECT_LT(layers.front()->Object().LocalScale().x, scales[layers.size() - 1].x);
}

class RoleDriftTest : public ArenaFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RoleDriftTest, TheRoleDriftsWithTheClimbExceptOnTheSecondBossMap) {
  const int level = GetParam();
  // The role waits for a started arena; a battle with no level node never starts, the hub does.
  const bool nodeThere = engine_->GetResources().Exists(GTableData::Instance()->DLevel().Info(level).LevelNode);
  Arena(nodeThere, level);
  SceneObject& node = engine_->CreateObject("RoleManager");
  auto& roles = node.AddComponent<RoleManager>();
  roles._prefabBase = "Prefab/Role/RoleBase";
  roles._isInBattle = true;
  // The frame limit turns a role that never initialises into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 30 && !roles.IsInit(); ++i) engine_->RunFrames(1);
  ASSERT_TRUE(roles.IsInit());
  engine_->RunFrames(1);
  auto* move = dynamic_cast<RoleMove*>(roles.CurrentRole()->ActorMove);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->IsMoveWithScene(), level != 10);
}

INSTANTIATE_TEST_SUITE_P(Levels, RoleDriftTest, ::testing::Values(1, 10));

}  // namespace
}  // namespace sw::test
