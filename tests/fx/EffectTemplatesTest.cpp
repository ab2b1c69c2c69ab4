// Every effect the effect table names: its template loads, it plays for its own length and
// ends once, hidden and back in its pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EffectFixture.h"
#include "fx/EffectAnimation.h"
#include "fx/EffectBoomShow.h"
#include "fx/EffectCDEnd.h"
#include "fx/EffectPartical.h"
#include "platform/core/EnumInfo.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

using GTable::EffectID;

// How long the effect should play, from what it is made of; and whether it runs on the game
// clock (a pause holds it) or the engine's.
struct Length {
  // Stays 0 for an effect of a kind LengthOf does not know or without a clip, which then fails the
  // check for more than 0.1 s.
  double seconds = 0;
  bool gameClock = false;
};

// Reads the length from the parts of the effect instead of a list of expected numbers, so a
// template can be retimed without touching the tests.
Length LengthOf(EffectBase& e) {
  if (auto* p = dynamic_cast<EffectPartical*>(&e)) {
    float longest = 0;
    for (auto* emitter : e.Object().GetComponentsInChildren<ParticleEmitter>()) {
      longest = std::max(longest, emitter->duration);
    }
    // An effect that ended before its longest emitter would cut that emitter off.
    EXPECT_GE(p->MaxTime(), longest);
    return {p->MaxTime(), false};
  }
  if (auto* r = dynamic_cast<EffectCDEnd*>(&e)) return {r->_time, true};
  if (auto* r = dynamic_cast<EffectBoomShow*>(&e)) return {r->_time, true};
  if (dynamic_cast<EffectAnimation*>(&e)) {
    auto* player = e.Object().GetComponent<ClipPlayer>();
    const Clip* clip = player ? player->Current() : nullptr;
    if (!clip) return {};
    // The clip ends the effect with its end event.
    bool hasEnd = std::any_of(clip->events.begin(), clip->events.end(),
                              [](const Clip::Event& ev) { return ev.name == EffectAnimation::kEndEvent; });
    EXPECT_TRUE(hasEnd) << clip->name << " has no " << EffectAnimation::kEndEvent << " event";
    return {clip->length, false};
  }
  return {};
}

class EffectTemplatesTest : public EffectFixture, public ::testing::WithParamInterface<EffectID> {};

TEST_P(EffectTemplatesTest, PlaysForItsLengthAndEndsOnceBackInItsPool) {
  const EffectID id = GetParam();
  EffectBase* e = Effects().AddEffect(id, {0, 0});
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->EffectID, id) << "the template carries the id of its table row";
  int ends = 0;
  // Wraps the handler that the manager installed and still calls it, so the effect reaches its
  // pool as usual.
  CountEnds(e, ends);
  const Length length = LengthOf(*e);
  ASSERT_GT(length.seconds, 0.1);

  // Stops three frames short of the end; the next run goes to three frames past it. A 1 s effect
  // is checked at 0.95 and 1.05 s.
  Run(length.seconds - 0.05);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(e->Object().ActiveSelf());
  Run(0.1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(e->Object().ActiveSelf());
  EXPECT_FALSE(InUse(Effects().Pool(id), e));
  EXPECT_EQ(Effects().Pool(id)->IdleCount(), 1u);
  // The effect now sits idle in the pool, where it must not report another end.
  Run(1.5);
  EXPECT_EQ(ends, 1);
  // The message is only evaluated when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log_.Warnings().empty()) << log_.Warnings().front();
}

TEST_P(EffectTemplatesTest, APauseHoldsOnlyTheGameClockKinds) {
  const EffectID id = GetParam();
  EffectBase* e = Effects().AddEffect(id, {0, 0});
  ASSERT_NE(e, nullptr);
  const Length length = LengthOf(*e);
  Clock().Pause();
  Run(length.seconds + 0.1);
  // After more than its full length, an effect on the engine's clock has ended, while one on the
  // game clock has not.
  EXPECT_EQ(e->IsPlaying(), length.gameClock);
  Clock().Resume();
  // The held effects get a full length of running game time here; the others are already back in
  // their pool.
  Run(length.seconds + 0.1);
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_FALSE(e->Object().ActiveSelf());
}

// The ids are listed by hand, so a new effect is covered only once it is added here.
INSTANTIATE_TEST_SUITE_P(All, EffectTemplatesTest,
                         ::testing::Values(EffectID::Hit_Wave_1, EffectID::Hit_Boom_1, EffectID::Disappear1,
                                           EffectID::Hit_Boom_2, EffectID::Landing_1, EffectID::Boom_3,
                                           EffectID::Boom_Hua_101, EffectID::Boom_Hua_102, EffectID::Boom_Hua_103,
                                           EffectID::Boom_4, EffectID::BoomShow, EffectID::Boom_5,
                                           EffectID::SkillCDEnd),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

}  // namespace
}  // namespace sw::test
