#pragma once
#include "pet/PetBase.h"

namespace sw {

class DropStarFragment;

// The pet that fetches: every tenth frame while following it looks for the nearest star
// fragment lying on screen and runs to it at 3 units a second; on reaching it, it sends the
// fragment to the role and runs to the next one, or back to following when none is left. A
// fragment taken by anything else on the way (or gone back to its pool) ends the errand.
// Clips: 0 idle, 1 walking.
class PetXiaoPi : public PetBase {
 public:
  static constexpr float kFetchSpeed = 3.f;
  static constexpr int kLookEveryFrames = 10;

  static void Reflect(TypeBuilder<PetXiaoPi>& t);

  // The fragment it runs to while fetching (null otherwise).
  DropStarFragment* StarFragment() const { return _state == State::StarGet ? _starFragment.Get() : nullptr; }

 protected:
  int WalkClip() const override { return 1; }
  void BeforeFollow(float dt) override;
  void UpdateStarGet(float dt) override;

 private:
  // Whether `fragment` still lies to be fetched.
  static bool IsFetchable(const DropStarFragment* fragment);
  void StopFetching();

  Ref<DropStarFragment> _starFragment;
};

}  // namespace sw
