#pragma once
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"

class ZKText;

namespace sw::gallery {

// Both pets follow the role, which the joystick steers. F scatters `fragmentCount` star fragments
// around the role (XiaoPi fetches them), M posts the death of monster `monsterId` (XiaoHua drops
// fragments at its feet). Each key writes a "gallery" trace line {"event": "fragments" | "death"}
// and shows on `_lastKey`.
class GalleryPetsDriver : public Component {
 public:
  // Where the role is put once it is built, clear of the joystick.
  Vec2 rolePosition{0, -1};
  int fragmentCount = 5;
  float scatterRadius = 3.5f;
  int monsterId = 101;
  Ref<ZKText> _lastKey;

  static void Reflect(TypeBuilder<GalleryPetsDriver>& t);

  void Scatter();
  void PostDeath();

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  Routine MakePets();
  bool _ready = false;
  int _scatters = 0;
  int _deaths = 0;
};

}  // namespace sw::gallery
