/*
 * Moves the object to random offsets around a saved position: Step counts shakeNumber_c down,
 * first from Play and then from a repeating timer, and a counter above 0 marks a running shake.
 */
#include "fx/ActionShake.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

SW_REGISTER_COMPONENT(ActionShake);

namespace {
constexpr const char* kShakeTimer = "ActionShake";
}

void ActionShake::Reflect(sw::TypeBuilder<ActionShake>& t) {
  t.Field("shake_distance", &ActionShake::shake_distance)
      .Field("shakeNumber", &ActionShake::shakeNumber)
      .Field("shakeTime", &ActionShake::shakeTime);
}

void ActionShake::Play() {
  if (shakeNumber_c > 0 || !IsActiveAndEnabled()) return;
  if (!(shakeTime > 0)) {
    sw::Log::Warning("ActionShake on '" + Object().Name() + "': shakeTime must be positive; no shake");
    return;
  }
  shakeNumber_c = shakeNumber;
  // Taken before Step moves the object, since the offsets and the final return start from it.
  originPosition = Object().Position();
  Step();
  // With shakeNumber 4, Step sets three offsets and restores on the fourth call; with 1 or less
  // the first call has already restored, so no timer starts.
  if (shakeNumber_c > 0) InvokeRepeating(kShakeTimer, shakeTime, shakeTime, [this] { Step(); });
}

void ActionShake::Step() {
  const int before = shakeNumber_c--;
  if (before <= 1) {
    shakeNumber_c = 0;
    CancelInvoke(kShakeTimer);
    Object().SetPosition(originPosition);
    return;
  }
  Object().SetPosition(originPosition + RandomInUnitSphere() * sw::Finite(shake_distance));
}

void ActionShake::OnDisable() {
  // An idle object must not jump back to an old origin.
  if (shakeNumber_c <= 0) return;
  shakeNumber_c = 0;
  CancelInvoke(kShakeTimer);
  Object().SetPosition(originPosition);
}

sw::Vec2 ActionShake::RandomInUnitSphere() {
  // A point of the ball, seen from the front: the flat game keeps x and y.
  sw::Random& random = GetEngine().Random();
  // Draws again until the point lies inside the unit ball, which cuts off the cube's corners.
  for (;;) {
    const float x = random.Range(-1.f, 1.f);
    const float y = random.Range(-1.f, 1.f);
    const float z = random.Range(-1.f, 1.f);
    if (x * x + y * y + z * z <= 1) return {x, y};
  }
}
