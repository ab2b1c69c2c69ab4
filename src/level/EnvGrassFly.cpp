/*
 * Moves, spins and fades a blade once Play has drawn its speeds. OnUpdate applies them scaled by
 * the game clock, or by the frame's own delta while there is no player data.
 */
#include "level/EnvGrassFly.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "userdata/GUserData.h"

namespace sw {

void EnvGrassFly::Reflect(TypeBuilder<EnvGrassFly>& t) { t.Field("_renderer", &EnvGrassFly::_renderer); }

SpriteRenderer* EnvGrassFly::Renderer() {
  if (SpriteRenderer* r = _renderer.Get()) return r;
  return Object().GetComponent<SpriteRenderer>();
}

void EnvGrassFly::Play(float time) {
  Random& random = GetEngine().Random();
  const float s = random.Range(1.0f, 1.5f);
  const float a = random.Range(45.0f, 135.0f) * std::numbers::pi_v<float> / 180.0f;
  // A speed of 1.2 at 90 degrees gives (0, 1.2), straight up; 45 and 135 degrees lean equally far
  // to either side.
  _moveSpeed = Vec3(s * std::cos(a), s * std::sin(a), 0);
  _angleSpeed = random.Range(360.0f, 720.0f);
  // A blade played for no time is gone at once.
  _alphaSpeed = time > 0 ? 1.0f / time : 1e9f;
  // The fade starts from the sprite's own colour: with a time of 0.5 the rate is 2 a second, so
  // alpha 1 reaches 0 after 0.5 s.
  if (SpriteRenderer* r = Renderer()) _color = r->color;
  _isAction = true;
  Object().SetActive(true);
}

void EnvGrassFly::OnUpdate(float dt) {
  if (!_isAction) return;
  GUserData* data = GUserData::Running();
  const float delta = data ? data->DTime().TimeDelta() : dt;
  SceneObject& o = Object();
  o.SetLocalPosition(o.LocalPosition() + _moveSpeed.xy() * delta);
  o.SetLocalRotation(o.LocalRotation() + _angleSpeed * delta);
  // Clamped because the blade goes on moving after it has faded.
  _color.a = std::max(0.0f, _color.a - _alphaSpeed * delta);
  if (SpriteRenderer* r = Renderer()) r->color = _color;
}

SW_REGISTER_COMPONENT(EnvGrassFly);

}  // namespace sw
