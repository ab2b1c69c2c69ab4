#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "tables/GTableEnums.h"

namespace sw {

class ClipPlayer;

// One side-wall tile, `Height` units tall. A strike of the role's blade plays its animation (a
// clip player, optional) and its sound.
// Template settings: Height, _audioHit, _animation (path of a clip player), _animationClip.
class EnvWallHRenderer : public Component {
 public:
  float Height = 1;

  static void Reflect(TypeBuilder<EnvWallHRenderer>& t);

  Vec3 Position() const;
  void SetPosition(Vec3 pos);
  float PositionY() const;
  void SetPositionY(float y);
  // x scale +1 on a left wall, -1 on a right one (the tile is drawn for the left side).
  void SetLeft(bool isLeft);
  void PlayAni();
  void PlayHitSound();
  GTable::AudioID AudioHit() const { return _audioHit; }

 private:
  GTable::AudioID _audioHit = GTable::AudioID::None;
  Ref<ClipPlayer> _animation;
  std::string _animationClip;
};

}  // namespace sw
