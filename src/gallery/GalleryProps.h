#pragma once
#include <string>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

namespace sw {
class EnvBox;
}

namespace sw::gallery {

// Opens the gallery's reward box on a key: once the box has landed, `key` ("B" by default)
// strikes it with its whole life. The run's best combo is raised to `bestCombo` first, so the
// box shows it and spills half of it in star fragments.
// Template settings: box (the path of the box's object among the scene's roots), key, bestCombo.
class GalleryPropBox : public Component {
 public:
  std::string box{"PropBox"};
  std::string key{"B"};
  int bestCombo = 7;

  static void Reflect(TypeBuilder<GalleryPropBox>& t);

 protected:
  void OnUpdate(float dt) override;

 private:
  EnvBox* Box() const;
  bool _comboSet = false;
};

}  // namespace sw::gallery
