#pragma once

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

// Shakes its object (the camera, mostly) around its world position: `shakeNumber` - 1 random
// offsets of up to `shake_distance`, `shakeTime` seconds apart on the engine clock (real time:
// it runs through a game pause), then back to where it started.
class ActionShake : public sw::Component {
 public:
  static void Reflect(sw::TypeBuilder<ActionShake>& t);

  // Ignored while a shake runs. The first step happens at once.
  void Play();
  bool IsShaking() const { return shakeNumber_c > 0; }

  float shake_distance = 0.02f;
  int shakeNumber = 4;
  float shakeTime = 0.033f;

 protected:
  // Switched off mid-shake, the object goes back to its origin.
  void OnDisable() override;

 private:
  void Step();
  sw::Vec2 RandomInUnitSphere();

  int shakeNumber_c = 0;
  sw::Vec2 originPosition;
};
