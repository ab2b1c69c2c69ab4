// What touches the walls: the blade's strikes on a side wall, the desert wall's bite, the
// garden trees.
#include "actor/ActorManager.h"
#include "level/EnvWall.h"
#include "level/EnvWallHRenderer.h"
#include "platform/render/ClipPlayer.h"
#include "level/ArenaFixture.h"

namespace sw::test {
namespace {

class WallTest : public ArenaFixture {};

TEST_F(WallTest, AStrikeLandsOnTheNearestTileWithHalvesToTheEvenOne) {
  EnvManager& arena = Arena(false);
  EnvWallHorizontal& wall = LeftWall(arena);
  // The strike heights are given relative to the first tile, so the cases do not depend on where
  // the wall begins.
  const float y0 = wall.Walls().front()->PositionY();
  const int last = static_cast<int>(wall.Walls().size()) - 1;
  struct Case {
    float dy;
    int tile;
  } cases[] = {{0, 0}, {0.4f, 0}, {0.5f, 0}, {0.6f, 1}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-3, 0}, {1000, last}};
  // Tiles are 1 apart and a half goes to the even index: 0.5 gives 0, 1.5 and 2.5 both give 2, and
  // 3.5 gives 4. Heights beyond the wall are held to its ends, so -3 gives tile 0 and 1000 the
  // last one.
  for (const Case& c : cases) EXPECT_EQ(wall.TileIndexAt(y0 + c.dy), c.tile) << "strike at +" << c.dy;
}

class WallStrikeTest : public WallTest, public ::testing::WithParamInterface<ActorBase::Camp> {};

TEST_P(WallStrikeTest, ABladeStrikeShowsAWaveAndMovesTheTileAndOnlyTheRolesBladeSounds) {
  EnvManager& arena = Arena(false);
  EnvWallHorizontal& wall = LeftWall(arena);
  // The arena gets two frames to start before the effect and voice counts are taken as a baseline.
  engine_->RunFrames(2);
  const size_t effects = Effects();
  const int voices = audio_->ActiveVoices();
  const float y = wall.Walls()[3]->PositionY();
  // The blade touches 0.1 above tile 3, so the height rounds back to index 3.
  Toucher("RoleWeapon", ActorBase::Type::Weapon, GetParam(), {-4.4f, y + 0.1f});
  engine_->RunFrames(1);

  EXPECT_EQ(Effects(), effects + 1) << "a wave at the contact point";
  for (size_t i = 0; i < wall.Walls().size(); ++i) {
    auto* player = wall.Walls()[i]->Object().GetComponentInChildren<ClipPlayer>();
    ASSERT_NE(player, nullptr);
    // Tile 3 alone may play its clip; a neighbour that moved too would fail here.
    EXPECT_EQ(player->IsPlaying(), i == 3) << "tile " << i;
  }
  const bool friendly = GetParam() == ActorBase::Camp::Friendly;
  // The wave and the tile's movement are the same for both camps; the sound is the only
  // difference.
  EXPECT_EQ(audio_->ActiveVoices(), voices + (friendly ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Camps, WallStrikeTest, ::testing::Values(ActorBase::Camp::Friendly, ActorBase::Camp::Enemy));

TEST_F(WallTest, OnlyBladesStrikeTheWall) {
  Arena(false);
  engine_->RunFrames(2);
  const size_t effects = Effects();
  // The bullet is put where a blade would strike the wall, so its type and layer are what make the
  // difference.
  Toucher("Bullet", ActorBase::Type::Bullet, ActorBase::Camp::Enemy, {-4.4f, 0});
  engine_->RunFrames(2);
  EXPECT_EQ(Effects(), effects);
}

TEST_F(WallTest, TheSideWallsAndFrameEdgesResolveToWallActors) {
  EnvManager& arena = Arena(true);
  ActorManager& registry = *ActorManager::Instance();
  for (EnvWallHorizontal* wall : arena.Map()->WallHorizontals()) {
    // A side wall is found by the id of the object that holds its box, not by that of the wall
    // itself.
    ActorBase* actor = registry.GetActor(wall->Box()->Object().InstanceId());
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->ActorType, ActorBase::Type::Wall);
  }
  int edges = 0;
  for (EnvWall* wall : arena.Map()->WallVertical()->Object().GetComponentsInChildren<EnvWall>()) {
    // For the frame's edges, unlike the side walls, the wall's own object is the key.
    EXPECT_EQ(registry.GetActor(wall->Object().InstanceId()), wall);
    EXPECT_EQ(wall->ActorType, ActorBase::Type::WallVertical);
    ++edges;
  }
  EXPECT_EQ(edges, 2) << "the top and the bottom edge";
}

TEST_F(WallTest, TheDesertWallBitesTheRoleThatBumpsIntoItAndNothingElse) {
  EnvManager& arena = Arena(true, 3);
  ASSERT_EQ(arena.Map()->Object().Name(), "MapDesert");
  engine_->RunFrames(2);
  // With a size of 0.5 at x = -4.2, the role reaches to -4.7, past the wall's face near -4.55. The
  // monster is its mirror image on the right wall.
  BlowProbe& role = Toucher("Role", ActorBase::Type::Role, ActorBase::Camp::Friendly, {-4.2f, 0}, 0.5f, BodyType::Dynamic);
  BlowProbe& monster = Toucher("Monster", ActorBase::Type::Monster, ActorBase::Camp::Enemy, {4.2f, 0}, 0.5f, BodyType::Dynamic);
  engine_->RunFrames(3);
  // Three frames of contact give a single blow, so the bite comes with the bump and not in every
  // frame.
  ASSERT_EQ(role.blows.size(), 1u);
  EXPECT_EQ(role.blows[0].damage, 1);
  EXPECT_EQ(role.blows[0].by, ActorBase::Type::Wall);
  EXPECT_NEAR(role.blows[0].at.x, -4.55f, 0.1f) << "at the contact point";
  EXPECT_TRUE(monster.blows.empty());
}

TEST_F(WallTest, OrdinaryWallsNeverHurt) {
  Arena(true);
  engine_->RunFrames(2);
  // The same placement as on the desert map, so only the kind of wall differs.
  BlowProbe& role = Toucher("Role", ActorBase::Type::Role, ActorBase::Camp::Friendly, {-4.2f, 0}, 0.5f, BodyType::Dynamic);
  engine_->RunFrames(3);
  EXPECT_TRUE(role.blows.empty());
}

TEST_F(WallTest, ABladeKnockingOnAGardenTreeShowsAWave) {
  EnvManager& arena = Arena(true);
  SceneObject* tree = arena.Map()->Object().FindChild("GardenTree");
  ASSERT_NE(tree, nullptr);
  engine_->RunFrames(2);
  const size_t effects = Effects();
  const int voices = audio_->ActiveVoices();
  // The blade is placed slightly below the tree's own position, where the strike is expected to
  // meet it. A friendly one must also add a voice.
  Toucher("RoleWeapon", ActorBase::Type::Weapon, ActorBase::Camp::Friendly, tree->Position() + Vec2{0, -0.45f});
  engine_->RunFrames(1);
  EXPECT_EQ(Effects(), effects + 1);
  EXPECT_EQ(audio_->ActiveVoices(), voices + 1);
}

}  // namespace
}  // namespace sw::test
