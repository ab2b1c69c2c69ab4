// The arena in brief: the manager loads the level's map; in battle the frame climbs at the
// map's speed and its tiles follow it up; in the hub everything stands still.
#include "level/EnvMapItem.h"
#include "level/EnvWallHRenderer.h"
#include "level/FinalCon.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/ZKAudio.h"
#include "level/ArenaFixture.h"

namespace sw::test {
namespace {

class EnvManagerTest : public ArenaFixture {};

TEST_F(EnvManagerTest, ABattleLoadsTheLevelsMapAndNodeAndClimbsAtTheMapsSpeed) {
  EnvManager& arena = Arena(true);
  EnvMap* map = arena.Map();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Object().Name(), "MapGarden");
  EXPECT_NE(arena.Object().FindChild("LevelCon"), nullptr) << "the level node sits under the manager";
  EXPECT_EQ(ZKAudio::Existing()->BgmClip(), "BGM_MAP1");
  const float speed = map->WallMoveSpeed();
  EXPECT_GT(speed, 0);
  EXPECT_FLOAT_EQ(Battle().WallMoveSpeed, speed);
  EXPECT_EQ(engine_->Cameras().Main()->clearColor, map->ColorBackGround());

  const float top = arena.WallTop();
  const float bottom = arena.WallBottom();
  EXPECT_NEAR(top - bottom, 19.2f, 1e-4);
  Run(2);
  // Two seconds at the map's speed; the tolerance absorbs the error of stepping in whole frames.
  EXPECT_NEAR(arena.WallTop() - top, 2 * speed, 0.05f);
  EXPECT_NEAR(arena.WallTop() - arena.WallBottom(), 19.2f, 1e-4);
}

TEST_F(EnvManagerTest, TheHubsArenaStandsStillWithTheHubMusicAndNoLevelNode) {
  EnvManager& arena = Arena(false);
  ASSERT_NE(arena.Map(), nullptr);
  EXPECT_EQ(arena.Object().FindChild("LevelCon"), nullptr);
  EXPECT_EQ(Battle().WallMoveSpeed, 0);
  EXPECT_EQ(ZKAudio::Existing()->BgmClip(), "BGM_MAIN");
  const float top = arena.WallTop();
  // The lowest tile is watched as well as the frame, because a recycled tile would change which
  // one is at the front.
  const float lowest = LeftWall(arena).Walls().front()->PositionY();
  Run(3);
  EXPECT_EQ(arena.WallTop(), top);
  EXPECT_EQ(LeftWall(arena).Walls().front()->PositionY(), lowest);
}

TEST_F(EnvManagerTest, APausedClockFreezesTheClimbButNotTheFifthFrameChecks) {
  EnvManager& arena = Arena(true);
  EnvWallVertical& frame = *arena.Map()->WallVertical();
  int checks = 0;
  // The original callback is copied first, so the wrapper can count the call and still run the
  // real recycling check.
  auto inner = frame.ActionMove;
  frame.ActionMove = [&checks, inner] {
    ++checks;
    inner();
  };
  Clock().Pause();
  const float top = arena.WallTop();
  engine_->RunFrames(30);
  EXPECT_EQ(arena.WallTop(), top);
  // The check is paced by frames and not by the clock: 30 frames at one check every fifth frame
  // gives 6, even while paused.
  EXPECT_EQ(checks, 6);
  Clock().Resume();
  engine_->RunFrames(30);
  EXPECT_GT(arena.WallTop(), top);
}

class BattleEndTest : public ArenaFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(BattleEndTest, StopsTheFrameForGoodAndLeavesTheTiles) {
  EnvManager& arena = Arena(true);
  Run(1);
  GEventManager::Instance().PostEvent(GetParam());
  const float top = arena.WallTop();
  // Heights are stored by list index, so the comparison below fails if a tile moves and also if
  // recycling reorders the column.
  std::vector<float> tiles;
  for (auto* tile : LeftWall(arena).Walls()) tiles.push_back(tile->PositionY());
  Run(2);
  EXPECT_EQ(arena.WallTop(), top);
  for (size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(LeftWall(arena).Walls()[i]->PositionY(), tiles[i]);
}

INSTANTIATE_TEST_SUITE_P(Events, BattleEndTest, ::testing::Values("BATTLE_GAMEOVER", "BATTLE_END"));

TEST_F(EnvManagerTest, TheDefaultSideWallsAndFloorReachFromBelowTheFrameToAboveIt) {
  EnvManager& arena = Arena(true);
  for (EnvWallHorizontal* wall : arena.Map()->WallHorizontals()) {
    const auto& tiles = wall->Walls();
    // Tile centres are one unit apart from -14.6 to 12.4, which is 27 gaps and so 28 tiles.
    ASSERT_EQ(tiles.size(), 28u);
    EXPECT_NEAR(tiles.front()->PositionY(), -14.6f, 1e-4);
    EXPECT_NEAR(tiles.back()->PositionY(), 12.4f, 1e-4);
    const float x = wall->IsLeft() ? -5.f : 5.f;
    for (auto* tile : tiles) EXPECT_EQ(tile->Position().x, x);
    // Both sides use the same tile facing; the right wall mirrors it with a negative x scale.
    EXPECT_EQ(tiles.front()->Object().LocalScale().x, wall->IsLeft() ? 1 : -1);
    BoxCollider* box = wall->Box();
    // The box spans the centres of the end tiles: 12.4 + 14.6 = 27 high, centred at (12.4 - 14.6)
    // / 2 = -1.1.
    EXPECT_NEAR(box->Size().y, 27, 1e-4);
    EXPECT_NEAR(box->Offset().y, -1.1f, 1e-4);
    EXPECT_EQ(box->Offset().x, x);
  }
  // The floor: stacked edge to edge from 5 below the frame, lowest first.
  const auto& floor = arena.Map()->MapItems();
  ASSERT_GE(floor.size(), 2u);
  float edge = -14.6f;
  for (EnvMapItem* item : floor) {
    // Items may differ in height, so the bottom edge is worked out from the centre. An item 4 high
    // starting at -14.6 would have its centre at -12.6, and the next would start at -10.6.
    EXPECT_NEAR(item->PositionY() - item->Height / 2, edge, 1e-4);
    edge += item->Height;
  }
}

TEST_F(EnvManagerTest, RecyclingMovesAtMostOneTilePerCheck) {
  EnvManager& arena = Arena(false);
  EnvMap& map = *arena.Map();
  EnvWallHorizontal& wall = LeftWall(arena);
  const float highest = wall.Walls().back()->PositionY();
  EnvWallHRenderer* lowest = wall.Walls().front();

  // The wall compares against its second-highest tile, and the comparison is strict: a top exactly
  // level with that tile moves nothing.
  wall.CheckMove(wall.Walls()[wall.Walls().size() - 2]->PositionY());
  EXPECT_EQ(wall.Walls().front(), lowest) << "not above the second-highest tile yet";
  // A height far above the whole column still moves a single tile, so the former second tile, at
  // -14.6 + 1 = -13.6, is now the lowest.
  wall.CheckMove(1000);
  EXPECT_EQ(wall.Walls().back(), lowest);
  EXPECT_NEAR(lowest->PositionY(), highest + 1, 1e-4);
  EXPECT_NEAR(wall.Walls().front()->PositionY(), -13.6f, 1e-4);
  // The box is centred between the new end tiles. If the highest was at 12.4, the moved tile is at
  // 13.4 and the centre goes from -1.1 to -0.1.
  EXPECT_NEAR(wall.Box()->Offset().y, (-13.6f + highest + 1) / 2, 1e-4) << "the box follows the column";

  // A copy of the list, so that the old order is still at hand after the map moves its first item
  // to the end.
  const auto floor = map.MapItems();
  // Floor items are checked against the highest item, not the second-highest as the walls are, and
  // again an equal height is not enough.
  map.CheckItemMove(floor.back()->PositionY());
  EXPECT_EQ(map.MapItems().front(), floor.front()) << "not above the highest tile's centre yet";
  map.CheckItemMove(1000);
  EXPECT_EQ(map.MapItems().back(), floor.front());
  EXPECT_EQ(map.MapItems().front(), floor[1]);
  // The moved item rests on the old top item, so the distance between their centres is half of
  // each height.
  EXPECT_NEAR(floor.front()->PositionY(),
              floor.back()->PositionY() + floor.back()->Height / 2 + floor.front()->Height / 2, 1e-4);
}

TEST_F(EnvManagerTest, ALongClimbKeepsTheViewCoveredByTiles) {
  EnvManager& arena = Arena(true);
  Run(40);
  const float top = arena.WallTop();
  const float bottom = arena.WallBottom();
  // The tiles started out reaching only to about 12.4, so a top beyond 40 proves that the coverage
  // below comes from recycling.
  EXPECT_GT(top, 40);
  // What the camera can show: from 5 below the bottom edge to 2 above the top edge.
  for (EnvWallHorizontal* wall : arena.Map()->WallHorizontals()) {
    // Half a tile is taken off or added because positions are centres, while coverage depends on
    // the outer edges.
    EXPECT_LE(wall->Walls().front()->PositionY() - 0.5f, bottom - 5);
    EXPECT_GE(wall->Walls().back()->PositionY() + 0.5f, top + 2);
  }
  const auto& floor = arena.Map()->MapItems();
  EXPECT_LE(floor.front()->PositionY() - floor.front()->Height / 2, bottom - 5);
  EXPECT_GE(floor.back()->PositionY() + floor.back()->Height / 2, top + 2);
}

TEST_F(EnvManagerTest, TheGardenPlacesSixTreesAlternatingSides) {
  EnvManager& arena = Arena(true);
  std::vector<SceneObject*> trees;
  for (SceneObject* child : arena.Map()->Object().Children()) {
    if (child->Name() == "GardenTree") trees.push_back(child);
  }
  ASSERT_EQ(trees.size(), 6u);
  for (size_t i = 0; i < trees.size(); ++i) {
    const bool odd = i % 2 == 1;
    // Trees stand 20 units apart starting at 20, with even indexes on the right: tree 0 is at (4,
    // 20), tree 1 at (-4, 40) and tree 5 at (-4, 120).
    EXPECT_EQ(trees[i]->Position(), Vec2(odd ? -4.f : 4.f, 20.f * static_cast<float>(i) + 20.f));
    EXPECT_EQ(trees[i]->LocalScale().x, odd ? -1 : 1);
  }
}

TEST_F(EnvManagerTest, ObstaclesComeFromTheTableAndBadIdsAreRefused) {
  EnvManager& arena = Arena(true);
  FinalCon* line = arena.CreateFinal({0, 30, 0});
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Object().Parent(), &arena.Object());
  EXPECT_EQ(line->GetPosition(), Vec3(0, 30, 0));
  EXPECT_EQ(line->ActorType, ActorBase::Type::Final);
  // An id without a table row gives null and a log entry naming the id, so callers have to check
  // the result.
  EXPECT_EQ(arena.CreateObstacle(12345), nullptr);
  EXPECT_TRUE(log_.Logged("obstacle 12345"));
}

TEST_F(EnvManagerTest, ScreenGeometryComesFromTheWorldCamera) {
  EnvManager& arena = Arena(true);
  engine_->Find("MainCamera")->SetPosition({0, 3});
  EXPECT_NEAR(arena.ScreenWorldHeight(), 19.2f, 1e-4);
  EXPECT_NEAR(arena.ScreenWorldSize().x, 10.8f, 1e-4);
  EXPECT_EQ(arena.CameraPosition(), Vec3(0, 3, 0));
  // The rectangle's x and y are its lower left corner, half a screen from the camera: 0 - 5.4
  // across and 3 - 9.6 = -6.6 up.
  const WorldRect rect = arena.ScreenRectInWorld();
  EXPECT_NEAR(rect.x, -5.4f, 1e-4);
  EXPECT_NEAR(rect.y, 3 - 9.6f, 1e-4);
  EXPECT_NEAR(rect.height, 19.2f, 1e-4);
}

TEST_F(EnvManagerTest, AMissingMapTemplateIsReportedAndStartUpStops) {
  EnvManager& arena = Arena(true);
  // A failed load is reported by the return value and by a log entry holding the path, which is
  // how the faulty template can be found.
  EXPECT_FALSE(arena.AddMap("Prefab/Map/NoSuchMap"));
  EXPECT_TRUE(log_.Logged("Prefab/Map/NoSuchMap"));
  EXPECT_FALSE(arena.AddLevelNode("Prefab/Level/NoSuchNode"));
  EXPECT_TRUE(log_.Logged("Prefab/Level/NoSuchNode"));
}

}  // namespace
}  // namespace sw::test
