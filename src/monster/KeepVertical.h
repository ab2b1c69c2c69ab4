#pragma once
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

namespace sw {

// Keeps its object upright while its parent spins: every frame its local turn becomes the
// opposite of the parent's world turn. Template settings: _angle (x and y kept for tilted
// looks; z is overwritten every frame).
class KeepVertical : public Component {
 public:
  Vec3 _angle{};

  static void Reflect(TypeBuilder<KeepVertical>& t);

 protected:
  void OnLateUpdate(float dt) override;
};

}  // namespace sw
