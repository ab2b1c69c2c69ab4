/*
 * Moves the frame upward by game time and reports its edges, from the markers where they exist and
 * from the configuration otherwise. Init has to come before StartMove: each update writes
 * _targetMove over the object's position, and only Init loads it with the real one.
 */
#include "level/EnvWallVertical.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "shell/GGameConfig.h"
#include "userdata/GUserData.h"

namespace sw {

void EnvWallVertical::Reflect(TypeBuilder<EnvWallVertical>& t) {
  t.Field("_tranTop", &EnvWallVertical::_tranTop).Field("_tranBottom", &EnvWallVertical::_tranBottom);
}

float EnvWallVertical::WallTop() const {
  SceneObject* top = _tranTop.Get();
  return top ? top->Position().y : GGameConfig::Instance().WallTop;
}

float EnvWallVertical::WallBottom() const {
  SceneObject* bottom = _tranBottom.Get();
  return bottom ? bottom->Position().y : GGameConfig::Instance().WallBottom;
}

void EnvWallVertical::Init(float speed) {
  const GGameConfig& config = GGameConfig::Instance();
  if (SceneObject* top = _tranTop.Get()) top->SetPosition({top->Position().x, config.WallTop});
  if (SceneObject* bottom = _tranBottom.Get()) bottom->SetPosition({bottom->Position().x, config.WallBottom});
  _speed = Finite(speed);
  _targetMove = Object().Position();
}

void EnvWallVertical::OnUpdate(float /*dt*/) {
  if (!_isMove) return;
  GUserData* data = GUserData::Running();
  // Without running user data the step is 0, so the frame stands still while ActionMove keeps
  // being called.
  const float delta = data ? data->DTime().TimeDelta() : 0.f;
  _targetMove.y += _speed * delta;
  // Writes x as well, so a position set from elsewhere during the climb is overwritten.
  Object().SetPosition(_targetMove);
  if (GetEngine().FrameCount() % 5 == 0 && ActionMove) ActionMove();
}

SW_REGISTER_COMPONENT(EnvWallVertical);

}  // namespace sw
