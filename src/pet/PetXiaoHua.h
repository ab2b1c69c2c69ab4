#pragma once
#include <string_view>

#include "pet/PetBase.h"

namespace sw {

class ZKEventArg;

// The pet that finds stars: whenever a monster dies while it follows, it drops half the
// monster's star fragments (at least one) at its own feet, left lying. Near the role it plays
// its first idle 5 to 9 times, then its second idle 2 or 3 times, and round again; the clips
// report their ends with the events "idle1end" and "idle2end".
// Clips: 0 the first idle, 1 the second idle, 2 walking.
class PetXiaoHua : public PetBase {
 public:
  static void Reflect(TypeBuilder<PetXiaoHua>& t);

  // New loop counts for the first / second idle: a random int in [5, 9] / [2, 3].
  void SetIdle1Number();
  void SetIdle2Number();
  int Idle1Number() const { return _idle1Number; }
  int Idle2Number() const { return _idle2Number; }

  // The ends of one loop of each idle clip.
  void OnIdle1End();
  void OnIdle2End();
  // How many fragments a kill of the monster row (Star, StarMax) gives: half a draw in
  // [Star, StarMax], at least one.
  int FragmentsFor(int star, int starMax);

 protected:
  void OnStart() override;
  int WalkClip() const override { return 2; }

 private:
  void OnMonsterDie(const ZKEventArg& arg);

  int _idle1Number = 0;
  int _idle2Number = 0;
};

}  // namespace sw
