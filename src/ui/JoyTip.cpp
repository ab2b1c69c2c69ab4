/*
 * Turns a tip object to follow the joystick and shows a second object while the stick is held.
 * OnCreate records the tip's starting pose and subscribes to the stick's events; each direction
 * event then updates one stored angle and Apply rebuilds the pose from it.
 */
#include "ui/JoyTip.h"

#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventManager.h"
#include "ui/ZKJoyStick.h"

SW_REGISTER_COMPONENT(JoyTip);

void JoyTip::Reflect(sw::TypeBuilder<JoyTip>& t) {
  t.Field("tipAxix", &JoyTip::tipAxix).Field("tipButtom", &JoyTip::tipButtom).Field("tipDirection", &JoyTip::tipDirection);
}

void JoyTip::OnCreate() {
  if (sw::SceneObject* tip = tipButtom.Get()) {
    _angles = {0, 0, tip->LocalRotation()};
    // Kept unchanged so that Apply scales from the original size each time instead of compounding.
    _baseScale = tip->LocalScale();
  }
  if (sw::SceneObject* shown = tipDirection.Get()) shown->SetActive(false);
  sw::GEventManager& bus = sw::GEventManager::Instance();
  bus.AddAction(ZKJoyStick::M_JOY_BEGIN, sw::ZKAction(this, &JoyTip::OnJoyBegin));
  bus.AddAction(ZKJoyStick::M_JOY_END, sw::ZKAction(this, &JoyTip::OnJoyEnd));
  bus.AddAction(ZKJoyStick::M_JOY_DIRECTION, sw::ZKAction(this, &JoyTip::OnJoyDirection));
}

void JoyTip::OnJoyBegin() {
  if (sw::SceneObject* shown = tipDirection.Get()) shown->SetActive(true);
}

void JoyTip::OnJoyEnd() {
  if (sw::SceneObject* shown = tipDirection.Get()) shown->SetActive(false);
}

void JoyTip::OnJoyDirection(const sw::ZKEventArg& arg) {
  const sw::Vec2 w = arg.As<sw::Vec2>();
  // The stick at rest keeps the tip where it last pointed.
  if (w.x == 0 && w.y == 0) return;
  // Only the chosen axis changes; the other two keep their stored angles.
  const float angle = ZKJoyStick::SignedAngle(w);
  switch (tipAxix) {
    case JoyTipAxis::X: _angles.x = angle; break;
    case JoyTipAxis::Y: _angles.y = angle; break;
    case JoyTipAxis::Z: _angles.z = angle; break;
  }
  Apply();
}

void JoyTip::Apply() {
  sw::SceneObject* tip = tipButtom.Get();
  if (!tip) return;
  constexpr float kToRad = 3.14159265358979323846f / 180.f;
  tip->SetLocalRotation(_angles.z);
  // A flat object cannot tilt, so turning about X or Y is shown by shrinking the other axis: 60
  // degrees about Y halves the width, and beyond 90 the cosine is negative and mirrors it.
  tip->SetLocalScale({_baseScale.x * std::cos(_angles.y * kToRad), _baseScale.y * std::cos(_angles.x * kToRad)});
}
