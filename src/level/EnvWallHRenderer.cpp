/*
 * Lets the wall column place a tile, mirror it and make it react to a strike; position and
 * mirroring live in the scene object's transform, not in fields here.
 */
#include "level/EnvWallHRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw {

void EnvWallHRenderer::Reflect(TypeBuilder<EnvWallHRenderer>& t) {
  t.Field("Height", &EnvWallHRenderer::Height)
      .Field("_audioHit", &EnvWallHRenderer::_audioHit)
      .Field("_animation", &EnvWallHRenderer::_animation)
      .Field("_animationClip", &EnvWallHRenderer::_animationClip);
}

Vec3 EnvWallHRenderer::Position() const { return Vec3(Object().Position()); }

void EnvWallHRenderer::SetPosition(Vec3 pos) { Object().SetPosition(pos.xy()); }

float EnvWallHRenderer::PositionY() const { return Object().Position().y; }

void EnvWallHRenderer::SetPositionY(float y) { Object().SetPosition({Object().Position().x, y}); }

void EnvWallHRenderer::SetLeft(bool isLeft) {
  const Vec2 scale = Object().LocalScale();
  // Taking the absolute value first makes repeated calls harmless and keeps the tile's size: an x
  // scale of -2 becomes 2 on the left and stays -2 on the right.
  Object().SetLocalScale({isLeft ? std::abs(scale.x) : -std::abs(scale.x), scale.y});
}

void EnvWallHRenderer::PlayAni() {
  ClipPlayer* player = _animation.Get();
  if (!player) return;
  if (_animationClip.empty()) {
    player->Play(0);
  } else {
    player->Play(_animationClip);
  }
}

void EnvWallHRenderer::PlayHitSound() {
  // Silent while no user data is running.
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(_audioHit);
}

SW_REGISTER_COMPONENT(EnvWallHRenderer);

}  // namespace sw
