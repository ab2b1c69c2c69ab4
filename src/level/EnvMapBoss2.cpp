/*
 * Replaces the ordinary build with background layers that zoom on game time. Build records the
 * layers' scales, and OnUpdate moves the layer in place i from _bgScale[i + 1] to _bgScale[i]. The
 * scales stay put while the layers rotate through them, so a layer starts each step at the scale
 * where it ended the last, except the one sent to the back.
 */
#include "level/EnvMapBoss2.h"

#include <algorithm>

#include "level/EnvWallVertical.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "role/RoleManager.h"
#include "userdata/GUserData.h"

namespace sw {

void EnvMapBoss2::Reflect(TypeBuilder<EnvMapBoss2>& t) {
  EnvMap::Reflect(t);
  t.Field("_bgs", &EnvMapBoss2::_bgs)
      .Field("_bgScaleTime", &EnvMapBoss2::_bgScaleTime)
      .Field("_sortMax", &EnvMapBoss2::_sortMax);
}

void EnvMapBoss2::InitVerticalWall() {
  if (EnvWallVertical* frame = WallVertical()) frame->Init(_wallMoveSpeed);
}

void EnvMapBoss2::Build() {
  _layers.clear();
  _bgScale.clear();
  for (const auto& ref : _bgs) {
    if (SpriteRenderer* layer = ref.Get()) {
      _layers.push_back(layer);
      _bgScale.push_back(layer->Object().LocalScale());
    }
  }
  // Recorded scales 6, 4 and 2 become 8, 6, 4, 2; halfway through a step the three layers then
  // stand at 7, 5 and 3.
  if (!_bgScale.empty()) _bgScale.insert(_bgScale.begin(), _bgScale.front() + Vec2{2, 2});
  InitVerticalWall();
  StartRoutine(StopRoleDrift());
}

Routine EnvMapBoss2::StopRoleDrift() {
  co_await WaitUntil{[] {
    RoleManager* roles = RoleManager::Instance();
    return roles != nullptr && roles->IsInit();
  }};
  // The frame stands still here: a role drifting up with it would leave the arena.
  RoleManager::Instance()->SetRoleMoveWithScene(false);
}

void EnvMapBoss2::OnUpdate(float /*dt*/) {
  if (_layers.empty() || !(_bgScaleTime > 0)) return;
  // Tested before time is added, so the update that passes the end still sets t = 1 and the last
  // layer is fully opaque before the rotation.
  if (_curScaleTime > _bgScaleTime) {
    _curScaleTime -= _bgScaleTime;
    std::rotate(_layers.begin(), _layers.begin() + 1, _layers.end());
    for (size_t i = 0; i < _layers.size(); ++i) _layers[i]->sortingOrder = _sortMax - static_cast<int>(i);
  }
  GUserData* data = GUserData::Running();
  _curScaleTime += data ? data->DTime().TimeDelta() : 0.f;
  const float t = Clamp01(_curScaleTime / _bgScaleTime);
  for (size_t i = 0; i < _layers.size(); ++i) {
    _layers[i]->Object().SetLocalScale(Vec2::Lerp(_bgScale[i + 1], _bgScale[i], t));
  }
  _layers.back()->color.a = t;
}

SW_REGISTER_COMPONENT(EnvMapBoss2);

}  // namespace sw
