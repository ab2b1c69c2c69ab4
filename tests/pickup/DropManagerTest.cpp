// The drop manager spills drops by kind from one pool per kind, and finds the nearest star
// fragment lying on screen.
#include "DropFixture.h"
#include "level/EnvManager.h"
#include "pickup/DropGoundDot.h"
#include "platform/render/SpriteRenderer.h"

namespace sw::test {
namespace {

using GTable::DropID;

class DropManagerTest : public DropFixture {
 protected:
  // Lying fragments at `at`, in that pool order.
  std::vector<DropStarFragment*> LyingAt(std::initializer_list<Vec2> at) {
    std::vector<DropStarFragment*> out;
    // All spill from one spot far from the origin. The order of these calls is the pool order the
    // caller asks for, since no position is set yet.
    for (size_t i = 0; i < at.size(); ++i) out.push_back(Fragment({40, 40}));
    // The third hop ends at 1.3 s, so after 1.4 s each fragment lies collectable. The search
    // passes over one that is still spilling.
    Run(1.4);
    size_t i = 0;
    // Moved only after landing: the spill scatters fragments, and the tests need exact
    // coordinates.
    for (Vec2 p : at) out[i++]->SetPosition(p);
    return out;
  }
};

TEST_F(DropManagerTest, PoolsCountWhatIsOutAndReuseWhatCameBack) {
  drops_->AddDrop(DropID::StarFragment, 5, Vec3(RoleAt()));
  EXPECT_EQ(InUse(DropID::StarFragment), 5u);
  // The count is taken while all five are out, so an equal count after the second spill shows that
  // idle drops were reused.
  const size_t made = drops_->Object().Children().size();
  // All five land in the role's pick-up circle and fly to it.
  Run(2.5);
  EXPECT_EQ(InUse(DropID::StarFragment), 0u);
  EXPECT_EQ(Idle(DropID::StarFragment), 5u);
  // Twenty units from the role nothing is collected, so three of the five idle fragments go out
  // and two stay idle.
  drops_->AddDrop(DropID::StarFragment, 3, Vec3(RoleAt() + Vec2{20, 0}));
  EXPECT_EQ(InUse(DropID::StarFragment), 3u);
  EXPECT_EQ(Idle(DropID::StarFragment), 2u);
  EXPECT_EQ(drops_->Object().Children().size(), made) << "nothing new was made";
}

TEST_F(DropManagerTest, AKindWithoutARowOrTemplateYieldsNoneAndSaysWhich) {
  EXPECT_EQ(drops_->AddDrop(DropID::None, Vec3()), nullptr);
  EXPECT_EQ(drops_->AddDrop(static_cast<DropID>(4242), Vec3()), nullptr);
  const auto warnings = log_.Warnings();
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("no row for drop 0 (None)"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("4242"), std::string::npos) << warnings[1];
  // Reported once per kind.
  drops_->AddDrop(DropID::None, 3, Vec3());
  // Three more requests for None add no line to the two warnings already logged.
  EXPECT_EQ(log_.Warnings().size(), 2u);
}

TEST_F(DropManagerTest, TheNearestLyingFragmentWinsWhateverThePoolOrder) {
  EXPECT_EQ(drops_->GetClosetStarFragmentInScreen(Vec3()), nullptr) << "no fragment ever spilled";
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near first" : "far first");
    const Vec2 nearAt{2, 0}, farAt{0, 5};
    // Both pool orders are tried, so a search that simply took the first or the last entry would
    // fail one round.
    auto lying = nearFirst ? LyingAt({nearAt, farAt}) : LyingAt({farAt, nearAt});
    DropStarFragment* found = drops_->GetClosetStarFragmentInScreen(Vec3());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Position().xy(), nearAt);
    // One flying to a collector no longer counts.
    found->PickUp(&Collector("Hand", {40, -40}));
    found = drops_->GetClosetStarFragmentInScreen(Vec3());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Position().xy(), farAt);
    // Reset stops a flight and leaves the fragment uncollectable, so this round's fragments cannot
    // be found in the next one.
    for (DropStarFragment* f : lying) f->Reset();
  }
  // Still spilling: none.
  Fragment({1, 1});
  EXPECT_EQ(drops_->GetClosetStarFragmentInScreen(Vec3()), nullptr);
}

TEST_F(DropManagerTest, OnlyFragmentsOnScreenCountLeftAndBottomEdgesIncluded) {
  // The hub's arena, with no camera: its screen is the design screen about the origin.
  auto& env = engine_->CreateObject("Arena").AddComponent<EnvManager>();
  const WorldRect r = env.ScreenRectInWorld();
  ASSERT_GT(r.width, 0.f);
  const float right = r.x + r.width, top = r.y + r.height;
  struct Case {
    Vec2 at;
    bool found;
  };
  // The rectangle is half-open: x == r.x counts, x == right does not. std::nextafter steps one
  // float back from the right and top edges, giving the last point that is still inside.
  for (const Case& c : {Case{{r.x, r.y}, true}, Case{{right, r.y}, false}, Case{{r.x, top}, false},
                        Case{{std::nextafter(right, r.x), std::nextafter(top, r.y)}, true},
                        Case{{r.x - 0.01f, 0}, false}}) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
    auto lying = LyingAt({c.at});
    EXPECT_EQ(drops_->GetClosetStarFragmentInScreen(Vec3()) != nullptr, c.found);
    // Without this, a fragment found in one case would still be found in the next, where none is
    // expected.
    lying[0]->Reset();
  }
}

TEST_F(DropManagerTest, AGroundDotSlidesOutUnderTheOthersTintedAndScaledAndStays) {
  auto* dot = dynamic_cast<DropGoundDot*>(drops_->AddDrop(DropID::GroundDot, Vec3(10, 0)));
  ASSERT_NE(dot, nullptr);
  dot->SetColor({1, 0, 0, 1});
  dot->SetScale(1.5f);
  SpriteRenderer* sprite = dot->_renderer.Get();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->color, (Color{1, 0, 0, 1}));
  // Scale goes to the sprite's own object, not to the drop's.
  EXPECT_EQ(sprite->Object().LocalScale(), (Vec2{1.5f, 1.5f}));
  EXPECT_EQ(sprite->sortingOrder, 1) << "over the others while it flies";
  Run(1.1);
  // After 1.1 s the slide is over: the order has dropped from 1 to -1 and the sprite's local
  // offset is back to zero.
  EXPECT_EQ(sprite->sortingOrder, -1);
  EXPECT_EQ(sprite->Object().LocalPosition(), (Vec2{0, 0}));
  Run(5);
  EXPECT_EQ(InUse(DropID::GroundDot), 1u) << "a ground dot is never collected";
  // The first dot never went back to the pool, so two more make three in use and none idle.
  drops_->AddDrop(DropID::GroundDot, 2, Vec3(10, 0));
  EXPECT_EQ(InUse(DropID::GroundDot), 3u);
  EXPECT_EQ(Idle(DropID::GroundDot), 0u);
}

TEST_F(DropManagerTest, PastTheCapANewGroundDotTakesUpTheOldestAndThePoolStopsGrowing) {
  DropBase* first = drops_->AddDrop(DropID::GroundDot, Vec3(10, 0));
  DropBase* second = drops_->AddDrop(DropID::GroundDot, Vec3(10, 0));
  // Two dots are already out, so this fills the pool to exactly the cap without recycling any.
  drops_->AddDrop(DropID::GroundDot, static_cast<int>(DropManager::kMaxGroundDots) - 2, Vec3(10, 0));
  ASSERT_EQ(InUse(DropID::GroundDot), DropManager::kMaxGroundDots);
  const size_t made = drops_->Pool(DropID::GroundDot)->MadeCount();
  EXPECT_EQ(drops_->AddDrop(DropID::GroundDot, Vec3(-10, 0)), first) << "the oldest dot is reused";
  // Reuse makes the first dot the newest, so the second is now the oldest and next in line.
  EXPECT_EQ(drops_->Pool(DropID::GroundDot)->OldestItem(), second);
  EXPECT_EQ(first->Object().Position().x, -10) << "at the new place";
  // Fifty more requests at the cap each recycle a dot, so neither the number in use nor the number
  // made moves.
  drops_->AddDrop(DropID::GroundDot, 50, Vec3(10, 0));
  EXPECT_EQ(InUse(DropID::GroundDot), DropManager::kMaxGroundDots);
  EXPECT_EQ(drops_->Pool(DropID::GroundDot)->MadeCount(), made);
}

}  // namespace
}  // namespace sw::test
