/*
 * Checks a trail of fading sprite copies left behind by a moving object. Ghosts live under a
 * holder placed beside the effect's object, are taken from a pool, fade by a fixed alpha per
 * second and return to the pool. The tests step the engine frame by frame and watch the active
 * list, then follow the holder through clearing, switching off and destruction.
 */
#include <cmath>

#include "support/EngineFixture.h"
#include "fx/ZKGhostEffect.h"
#include "platform/render/SpriteRenderer.h"

namespace sw::test {
namespace {

class ZKGhostEffectTest : public EngineFixture {
 protected:
  // A role root with a moving blade child that leaves the trail.
  ZKGhostEffect& Trail(const std::string& name, const std::string& fields) {
    WriteResource(name + ".json", R"({"version": 1, "root": {"name": "Role", "children": [
      {"name": "Blade", "position": [1, 0], "rotation": 30, "scale": 2, "components": [
        {"type": "SpriteRenderer", "sortingOrder": 5, "flipX": true},
        {"type": "ZKGhostEffect")" + fields + "}]}]}}");
    return *engine().Instantiate(name)->GetComponentInChildren<ZKGhostEffect>();
  }
};

TEST_F(ZKGhostEffectTest, GhostsAreLeftAtMostOnceAFrameWhereTheObjectWas) {
  // An interval of 0.005 s is due about three times in a frame of 1/60 s, which puts the limit of
  // one ghost a frame to the test. The live time of 100 s keeps ghosts from expiring during the 30
  // frames.
  ZKGhostEffect& trail = Trail("Fast", R"(, "_spawnTimeval": 0.005, "_liveTime": 100, "_ghostSortingOrder": 2,
                                          "_colorGhost": "#80c0ff80", "_poolInitNumber": 4)");
  SceneObject* holder = trail.GhostParent();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Name(), "Role_Blade_Ghost");
  EXPECT_EQ(holder->Parent()->Name(), "Role");
  EXPECT_EQ(holder->ChildCount(), 5) << "the hidden template and the first four ghosts";
  size_t before = 0;
  for (int frame = 0; frame < 30; ++frame) {
    trail.Object().Parent()->SetPosition({0, frame * 0.1f});
    engine().RunFrames(1);
    size_t now = trail.ActiveGhosts().size();
    EXPECT_LE(now, before + 1) << "frame " << frame;
    before = now;
  }
  EXPECT_GE(before, 15u);
  const SpriteRenderer& last = *trail.ActiveGhosts().back();
  // The last step put the role at 29 * 0.1 = 2.9, and x = 1 is the blade's own offset from it.
  EXPECT_NEAR(last.Object().Position().y, 2.9f, 1e-4);
  EXPECT_NEAR(last.Object().Position().x, 1, 1e-4);
  EXPECT_NEAR(last.Object().Rotation(), 30, 1e-3);
  EXPECT_EQ(last.Object().LocalScale(), (Vec2{2, 2}));
  // The order comes from the effect's field, not the blade's 5, while the flip is taken from the
  // blade.
  EXPECT_EQ(last.sortingOrder, 2);
  EXPECT_TRUE(last.flipX);
  EXPECT_NEAR(last.color.r, 128 / 255.0f, 1e-3);

  trail.SetEnable(false);
  engine().RunFrames(3);
  EXPECT_EQ(trail.ActiveGhosts().size(), before) << "no new ghosts, the old ones still out";
  trail.HideAllGhost();
  EXPECT_TRUE(trail.ActiveGhosts().empty());
  for (SceneObject* ghost : holder->Children()) EXPECT_FALSE(ghost->ActiveSelf());
}

TEST_F(ZKGhostEffectTest, AGhostFadesOverItsLiveTimeAndGoesBackToThePool) {
  ZKGhostEffect& trail = Trail("Slow", R"(, "_spawnTimeval": 0, "_liveTime": 0.25, "_colorGhost": "#ffffff80")");
  // Alpha 128 / 255 is about 0.502, and gone in 0.25 s that makes about 2.008 a second.
  EXPECT_NEAR(trail.FadeSpeed(), 128 / 255.0f / 0.25f, 1e-4) << "alpha per second";
  engine().RunFrames(1);
  // Stops new ghosts so that the single one can be followed to its end.
  trail.SetEnable(false);
  ASSERT_EQ(trail.ActiveGhosts().size(), 1u);
  SpriteRenderer* ghost = trail.ActiveGhosts()[0];
  // A ghost already fades in the frame that leaves it, by one sixtieth of the speed.
  EXPECT_NEAR(ghost->color.a, 128 / 255.0f - trail.FadeSpeed() / 60, 1e-4);
  int frames = 1;
  // The limit of 100 frames ends the loop even if the ghost never leaves the list.
  while (!trail.ActiveGhosts().empty() && frames < 100) {
    engine().RunFrames(1);
    ++frames;
  }
  // Alpha 0.5 at 2 a second is gone after 0.25 s, and back in the pool the frame after.
  EXPECT_NEAR(frames / 60.0, 0.25, 2.5 / 60);
  // The pointer is still usable here because a spent ghost is hidden for reuse, not destroyed.
  EXPECT_FALSE(ghost->Object().ActiveSelf());
}

TEST_F(ZKGhostEffectTest, ALiveTimeOfZeroLeavesNoVisibleGhostAndNoNaN) {
  ZKGhostEffect& trail = Trail("Zero", R"(, "_spawnTimeval": 0, "_liveTime": 0)");
  // Dividing the alpha by a zero live time would give infinity, so the speed is set to 0 and the
  // ghost has to start at alpha 0.
  EXPECT_EQ(trail.FadeSpeed(), 0);
  for (int frame = 0; frame < 5; ++frame) {
    engine().RunFrames(1);
    ASSERT_LE(trail.ActiveGhosts().size(), 1u);
    for (const SpriteRenderer* ghost : trail.ActiveGhosts()) {
      EXPECT_EQ(ghost->color.a, 0);
      EXPECT_FALSE(std::isnan(ghost->color.a));
    }
  }
}

TEST_F(ZKGhostEffectTest, ClearTakesTheGhostsAwayAndALaterGhostBringsThemBack) {
  ZKGhostEffect& trail = Trail("Cleared", R"(, "_spawnTimeval": 0, "_liveTime": 1)");
  engine().RunFrames(3);
  // Keeps the id rather than the pointer, as the holder is gone by the time it is looked up.
  const int firstHolder = trail.GhostParent()->InstanceId();
  trail.Clear();
  engine().RunFrames(1);
  EXPECT_EQ(engine().FindObject(firstHolder), nullptr);
  engine().RunFrames(2);
  ASSERT_NE(trail.GhostParent(), nullptr);
  EXPECT_FALSE(trail.ActiveGhosts().empty());

  // Switched off, the trail goes: nothing would fade it.
  trail.Object().SetActive(false);
  // No frame runs in between: switching off empties the list at once.
  EXPECT_TRUE(trail.ActiveGhosts().empty());
  trail.Object().SetActive(true);
  engine().RunFrames(1);
  EXPECT_EQ(trail.ActiveGhosts().size(), 1u);

  // The trail goes with its effect.
  const int secondHolder = trail.GhostParent()->InstanceId();
  // Only the blade is destroyed. The holder is its sibling under the role, so the effect itself
  // has to take it away.
  engine().Destroy(&trail.Object());
  engine().RunFrames(2);
  EXPECT_EQ(engine().FindObject(secondHolder), nullptr);

  // And with everything above it, ghosts out and all.
  ZKGhostEffect& other = Trail("Torn", R"(, "_spawnTimeval": 0, "_liveTime": 1)");
  engine().RunFrames(3);
  SceneObject* root = other.Object().Parent();
  const int holder = other.GhostParent()->InstanceId();
  engine().Destroy(root);
  engine().RunFrames(1);
  EXPECT_EQ(engine().FindObject(holder), nullptr);
}

}  // namespace
}  // namespace sw::test
