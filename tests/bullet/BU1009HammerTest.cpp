// The hammer: it takes its stone's place, falls, and breaks the stone at its clip's end.
#include <gtest/gtest.h>

#include "BulletFixture.h"
#include "bullet/BU1009Hammer.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

// A stone that counts how often it is set dying.
class Stone : public ActorBase {
 public:
  int deaths = 0;
  void SetState(State state) override {
    // Counted before the base call, so a repeated Die counts again even if the state doesn't
    // change.
    if (state == State::Die) ++deaths;
    ActorBase::SetState(state);
  }
};

class BU1009HammerTest : public BulletFixture {
 protected:
  Stone& MakeStone(Vec2 at) {
    SceneObject& o = engine_->CreateObject("Stone");
    o.SetPosition(at);
    Stone& s = o.AddComponent<Stone>();
    s.ActorType = Type::Stone;
    s.ActorCamp = Camp::Neutral;
    return s;
  }
  BU1009Hammer* Hammer(int stone) {
    BulletBase::Info info;
    info.Camp = Camp::Friendly;
    // The stone's instance id travels as an int in Extra; no position is set here, so the hammer
    // must get its place from the stone.
    info.Extra = stone;
    auto* b = dynamic_cast<BU1009Hammer*>(Fire(info, BulletID::Hammer));
    EXPECT_NE(b, nullptr);
    return b;
  }
};

TEST_F(BU1009HammerTest, ItFallsOnItsStoneAndBreaksItAtTheEndOfTheFall) {
  Stone& stone = MakeStone({2, 3});
  BU1009Hammer* h = Hammer(stone.InstanceID());
  int ends = 0;
  CountEnds(h, ends);
  // Checked before any frame is run: the launch itself puts the hammer there.
  EXPECT_EQ(h->Object().Position(), Vec2(2, 3));
  Run(0.2);
  EXPECT_EQ(stone.deaths, 0);
  // The break must come between 0.2 and 0.5 s after launch.
  Run(0.3);
  EXPECT_EQ(stone.deaths, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(InUse(BulletID::Hammer, h));
  Run(1);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(log_.Warnings().empty());
}

TEST_F(BU1009HammerTest, AStoneThatIsGoneOrAlreadyBrokenIsLeftAlone) {
  Stone& broken = MakeStone({1, 0});
  broken.SetState(ActorBase::State::Die);
  Stone& gone = MakeStone({-1, 0});
  // Saved before Destroy, so the loop needs only the number, not the destroyed stone.
  const int goneId = gone.InstanceID();
  engine_->Destroy(&gone.Object());
  Run(0.05);
  for (int stoneId : {broken.InstanceID(), goneId, 0}) {
    BU1009Hammer* h = Hammer(stoneId);
    // Longer than the 0.5 s a hammer with a live stone is given above.
    Run(0.6);
    EXPECT_FALSE(h->IsFlying()) << stoneId;
    EXPECT_FALSE(InUse(BulletID::Hammer, h));
  }
  // The one death is the test's own SetState; a hammer striking it again would make it 2.
  EXPECT_EQ(broken.deaths, 1);
}

}  // namespace
}  // namespace sw::test
