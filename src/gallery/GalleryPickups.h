#pragma once
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw::gallery {

// The drops around a standing role (built by the scene's role manager and moved to
// `rolePosition`): every `period` seconds one fountain in turn spills, by the role's feet (its
// pick-up circle takes them), off to the side (they lie, until a hand every `sweepPeriod` seconds
// sends the nearest lying one to the role, as a pet would), fragments for automatic collection
// from afar, a heart once a point of life is lost, and ground dots until `dotLimit` lie about.
class GalleryPickupShow : public Component {
 public:
  Vec2 rolePosition{0, -1.5f};
  float period = 0.6f;
  float sweepPeriod = 0.8f;
  int dotLimit = 40;

  static void Reflect(TypeBuilder<GalleryPickupShow>& t);

 protected:
  void OnStart() override;

 private:
  void Spill();
  void Sweep();

  ObjectRef role_;
  int turn_ = 0;
  int dots_ = 0;
};

}  // namespace sw::gallery
