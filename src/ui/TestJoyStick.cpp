#include "ui/TestJoyStick.h"

#include "platform/core/Reflect.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventManager.h"
#include "ui/ZKJoyStick.h"

SW_REGISTER_COMPONENT(TestJoyStick);

void TestJoyStick::Reflect(sw::TypeBuilder<TestJoyStick>& t) { t.Field("speed", &TestJoyStick::speed); }

void TestJoyStick::OnCreate() {
  sw::GEventManager::Instance().AddAction(ZKJoyStick::M_JOY_DIRECTION,
                                          sw::ZKAction(this, &TestJoyStick::OnJoyDirection));
}

void TestJoyStick::OnJoyDirection(const sw::ZKEventArg& arg) {
  const sw::Vec2 d = arg.As<sw::Vec2>();
  // A mover on a ground plane would go (speed x, 0, speed y): sideways and away from the camera.
  // Our bodies live in the screen plane, where away is up, so the stick's y drives the body's y.
  if (auto* body = Object().GetComponent<sw::Rigidbody>()) body->SetVelocity({speed * d.x, speed * d.y});
}
