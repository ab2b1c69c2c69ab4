// XiaoHua drops half a dead monster's fragments at its feet while it follows, and cycles its
// two idle clips: the first 5 to 9 times, then the second 2 or 3 times.
#include <set>
#include <string>

#include "PetFixture.h"
#include "pet/PetXiaoHua.h"
#include "platform/render/ClipPlayer.h"

namespace sw::test {
namespace {

using State = PetBase::State;
using GTable::DropID;

// Adds a way to read which clip is playing, so the cases can follow the idle cycle by clip name.
class PetXiaoHuaTest : public PetFixture {
 protected:
  // Gives an empty name when there is no animation or no current clip, so a comparison with a clip
  // name simply fails.
  std::string Playing(const PetXiaoHua& pet) {
    const Clip* clip = pet._animation.Get() ? pet._animation->Current() : nullptr;
    return clip ? clip->name : "";
  }
};

TEST_F(PetXiaoHuaTest, TheFirstIdleLoopsFiveToNineTimesThenTheSecondTwoOrThree) {
  auto& pet = MakePet<PetXiaoHua>(1, {0, 1}, State::FollowIdle);
  std::set<int> firsts, seconds;
  // The counts vary from cycle to cycle. If the five values are equally likely, 60 cycles miss one
  // of them less than once in 100,000 runs.
  for (int cycle = 0; cycle < 60; ++cycle) {
    int loops = 0;
    do {
      ++loops;
      // Calling the end callback by hand counts loops without playing frames. The cap of 20 ends a
      // cycle that never switches, and 20 then shows up in the set as a failure.
      pet.OnIdle1End();
    } while (Playing(pet) != "PetXiaoHuaIdle2" && loops < 20);
    firsts.insert(loops);
    loops = 0;
    do {
      ++loops;
      pet.OnIdle2End();
    } while (Playing(pet) != "PetXiaoHuaIdle1" && loops < 20);
    seconds.insert(loops);
  }
  EXPECT_EQ(firsts, (std::set<int>{5, 6, 7, 8, 9}));
  EXPECT_EQ(seconds, (std::set<int>{2, 3}));
}

TEST_F(PetXiaoHuaTest, ItsClipsReportTheirEndsSoTheIdlesTakeTurns) {
  auto& pet = MakePet<PetXiaoHua>(1, {0, 1}, State::FollowIdle);
  ASSERT_NE(pet._animation.Get(), nullptr);
  // At 20 times the speed, the 120 frames below cover about 40 s of clip time, enough for both
  // idles.
  pet._animation->speed = 20;
  std::set<std::string> seen;
  for (int i = 0; i < 120; ++i) {
    engine_->RunFrames(1);
    seen.insert(Playing(pet));
  }
  EXPECT_TRUE(seen.count("PetXiaoHuaIdle1") && seen.count("PetXiaoHuaIdle2")) << seen.size();
}

TEST_F(PetXiaoHuaTest, ADeathDropsHalfTheMonstersFragmentsAtLeastOneLeftLying) {
  struct Case {
    int star, starMax, fragments;
  };
  auto& pet = MakePet<PetXiaoHua>(1, {0, 1}, State::FollowIdle);
  // Equal bounds take chance out of the result. Half of 5 is cut to 2, while half of 1 or of 0 is
  // raised to 1.
  for (Case c : {Case{1, 1, 1}, Case{0, 0, 1}, Case{4, 4, 2}, Case{5, 5, 2}, Case{20, 20, 10}}) {
    EXPECT_EQ(pet.FragmentsFor(c.star, c.starMax), c.fragments) << c.star << ".." << c.starMax;
  }
  // Monster 5105's row gives exactly one fragment.
  GEventManager::Instance().PostEvent(GEventKey::MONSTER_DIE, 5105);
  ASSERT_EQ(InUse(DropID::StarFragment), 1u);
  drops_->Pool(DropID::StarFragment)->ForEachItem([](DropBase* drop) {
    // Not collected automatically: the fragment stays on the ground.
    EXPECT_FALSE(dynamic_cast<DropStarFragment*>(drop)->IsAutoGet());
  });
  // Monster 101 drops 3 to 5 of its own: the pet adds 1 or 2.
  GEventManager::Instance().PostEvent(GEventKey::MONSTER_DIE, 101);
  // The fragment from 5105 is still in use, so the totals are 1 + 1 to 1 + 2.
  EXPECT_GE(InUse(DropID::StarFragment), 2u);
  EXPECT_LE(InUse(DropID::StarFragment), 3u);
}

TEST_F(PetXiaoHuaTest, APetOnDisplayIsDeafToDeaths) {
  PetBase* shown = Pets().CreatePet(1, Vec3(RoleAt() + Vec2{4, 0}));
  ASSERT_NE(shown, nullptr);
  engine_->RunFrames(1);
  GEventManager::Instance().PostEvent(GEventKey::MONSTER_DIE, 101);
  EXPECT_EQ(InUse(DropID::StarFragment), 0u);
  // The same death counts once the pet leaves its display state, which shows that the state alone
  // kept it deaf.
  shown->SetState(State::Follow);
  GEventManager::Instance().PostEvent(GEventKey::MONSTER_DIE, 101);
  EXPECT_GE(InUse(DropID::StarFragment), 1u);
}

}  // namespace
}  // namespace sw::test
