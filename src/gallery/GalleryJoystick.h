#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"

class ZKJoyStick;

namespace sw::gallery {

// A finger on the stick: once the player data is ready it presses the stick at `touchAt`
// (design pixels) through the UI pointers, then circles there, `circleRadius` pixels out, once
// every `circlePeriod` seconds, never lifting. The skill button shows `icon` and runs cool-downs
// of `cdSeconds` back to back.
class GalleryJoystickDriver : public Component {
 public:
  Ref<ZKJoyStick> stick;
  Vec2 touchAt{540, 1500};
  float circleRadius = 160;
  float circlePeriod = 4;
  float cdSeconds = 4;
  std::string icon = "wpn_blade";

  static constexpr int kPointerId = 7;

  static void Reflect(TypeBuilder<GalleryJoystickDriver>& t);

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  Routine Press();
  void StartCD();

  bool touching_ = false;
  float clock_ = 0;
};

}  // namespace sw::gallery
