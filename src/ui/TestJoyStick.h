#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

namespace sw {
class ZKEventArg;
}

// A test mover: the stick's direction, times `speed`, becomes the velocity of the rigid body on
// its object.
class TestJoyStick : public sw::Component {
 public:
  float speed = 2;

  static void Reflect(sw::TypeBuilder<TestJoyStick>& t);

 protected:
  void OnCreate() override;

 private:
  void OnJoyDirection(const sw::ZKEventArg& arg);
};
