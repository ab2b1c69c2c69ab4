// XiaoPi runs to the fragments lying on screen and sends them to the role, one after another,
// and gives up on a fragment that something else took or that went back to its pool.
#include <vector>

#include "PetFixture.h"
#include "pet/PetXiaoPi.h"

namespace sw::test {
namespace {

using State = PetBase::State;
using GTable::DropID;

class PetXiaoPiTest : public PetFixture {
 protected:
  // Fragments spilled `away` from the role, waited out until they lie.
  std::vector<DropStarFragment*> Lying(std::vector<Vec2> away) {
    std::vector<DropStarFragment*> out;
    for (Vec2 a : away) out.push_back(Fragment(RoleAt() + a));
    Run(1.4);
    for (DropStarFragment* f : out) EXPECT_TRUE(f->IsCanPickUp());
    return out;
  }
  // Frames until the pet is fetching (at most one look, ten frames).
  void UntilFetching(PetXiaoPi& pet) {
    for (int i = 0; i < 11 && pet.GetState() != State::StarGet; ++i) engine_->RunFrames(1);
    ASSERT_EQ(pet.GetState(), State::StarGet);
  }
};

TEST_F(PetXiaoPiTest, ItSendsTheFragmentsToTheRoleOneAfterAnotherThenFollowsAgain) {
  Role();
  const int before = Data().DBattle().StarFragment();
  std::vector<DropStarFragment*> fragments = Lying({{5, 3}, {-5, 3}, {0, 6}});
  auto& pet = MakePet<PetXiaoPi>(2, {0, 1.2f}, State::FollowIdle);
  UntilFetching(pet);
  std::vector<DropStarFragment*> sent;
  for (int i = 0; i < 60 * 12 && sent.size() < fragments.size(); ++i) {
    DropStarFragment* target = pet.StarFragment();
    engine_->RunFrames(1);
    if (target && target->IsPickUp() && (sent.empty() || sent.back() != target)) {
      EXPECT_EQ(target->FlyTarget(), &Role().ActorNode());
      sent.push_back(target);
    }
  }
  EXPECT_EQ(sent.size(), 3u) << "each fragment sent by the pet, in turn";
  Run(3);
  EXPECT_NE(pet.GetState(), State::StarGet);
  EXPECT_EQ(pet.StarFragment(), nullptr);
  EXPECT_EQ(Data().DBattle().StarFragment(), before + 3);
}

TEST_F(PetXiaoPiTest, AFragmentTakenOrReturnedFirstEndsTheErrand) {
  enum class Loss { TakenByTheRole, ReturnedToItsPool };
  for (Loss loss : {Loss::TakenByTheRole, Loss::ReturnedToItsPool}) {
    DropStarFragment* fragment = Lying({{6, 2}})[0];
    auto& pet = MakePet<PetXiaoPi>(2, {0, 1.2f}, State::FollowIdle);
    UntilFetching(pet);
    ASSERT_EQ(pet.StarFragment(), fragment);
    if (loss == Loss::TakenByTheRole) {
      fragment->PickUp(&Role().ActorNode());
    } else {
      ASSERT_TRUE(fragment->ActionEnd);
      fragment->ActionEnd(fragment);
    }
    engine_->RunFrames(1);
    EXPECT_EQ(pet.GetState(), State::Follow) << static_cast<int>(loss);
    EXPECT_EQ(pet.StarFragment(), nullptr);
    Run(2);
    engine_->Destroy(&pet.Object());
    engine_->RunFrames(1);
  }
}

TEST_F(PetXiaoPiTest, APetOnDisplayFetchesNothing) {
  Lying({{3, 0}});
  PetBase* shown = Pets().CreatePet(2, Vec3(RoleAt() + Vec2{1, 0}));
  ASSERT_NE(shown, nullptr);
  Run(1);
  EXPECT_EQ(shown->GetState(), State::Idle);
  EXPECT_EQ(shown->Position().xy(), (RoleAt() + Vec2{1, 0}));
}

}  // namespace
}  // namespace sw::test
