#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

// The boot splash: the role's blade spins around it while the game gets ready, and a "ui" trace
// line says when the splash is up.
class UISplash : public sw::Component {
 public:
  sw::ObjectRef _blade;
  // Degrees per second, clockwise on screen.
  float _spinSpeed = 300;

  static void Reflect(sw::TypeBuilder<UISplash>& t);

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;
};
