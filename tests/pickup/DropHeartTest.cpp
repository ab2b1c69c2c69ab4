// A heart hops out, flies to the role by itself and gives one point of life: none at full
// life and none to a dead role, though it is taken, with its spark, either way.
#include "DropFixture.h"
#include "pickup/DropHeart.h"

namespace sw::test {
namespace {

using GTable::DropID;

class DropHeartTest : public DropFixture {};

TEST_F(DropHeartTest, FliesToTheRoleAndAddsLifeOnlyToALivingRoleThatLacksIt) {
  struct Case {
    const char* name;
    int lost;  // life lost before the heart arrives
    bool dead;
    int gained;
  };
  // The dead role comes last: nothing brings it back.
  for (const Case& c : {Case{"missing life", 2, false, 1}, Case{"full life", 0, false, 0},
                        Case{"dead role", 0, true, 0}}) {
    SCOPED_TRACE(c.name);
    RoleActor& role = Role();
    GUserRole& life = Data().DRole();
    life.HPReset();
    life.HPConsume(c.dead ? life.HP() : c.lost);
    if (c.dead) role.SetState(ActorBase::State::Die);
    const int before = life.HP();
    auto* heart = dynamic_cast<DropHeart*>(drops_->AddDrop(DropID::Heart, Vec3(RoleAt() + Vec2{6, 0})));
    ASSERT_NE(heart, nullptr);
    EXPECT_TRUE(heart->IsPickUp()) << "a heart is never for a collector";
    int ends = 0;
    CountEnds(heart, ends);
    Run(0.9);
    EXPECT_FALSE(heart->IsFlying()) << "it hops before it flies";
    for (int frame = 0; frame < 180 && ends == 0; ++frame) Run(1.0 / 60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(life.HP(), before + c.gained);
    EXPECT_EQ(InUse(DropID::Heart), 0u);
    // Its spark plays at the role as it is taken.
    const ZKPool<EffectBase>* sparks = EffectManager::Instance()->Pool(GTable::EffectID::Hit_Boom_1);
    ASSERT_NE(sparks, nullptr);
    ASSERT_EQ(sparks->Items().size(), 1u);
    EXPECT_LT(Vec2::Distance(sparks->Items()[0]->Object().Position(), RoleAt()), 0.01f);
    Run(1);  // the spark ends before the next case
  }
}

}  // namespace
}  // namespace sw::test
