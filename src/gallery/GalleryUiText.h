#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPointerReceiver.h"
#include "platform/ui/UiText.h"

namespace sw::gallery {

// Reveals the text of the label on its object one character every `interval` seconds, holds it
// for `hold` seconds, then starts again.
class GalleryUiTypewriter : public Component {
 public:
  float interval = 0.05f;
  float hold = 1.5f;
  static void Reflect(TypeBuilder<GalleryUiTypewriter>& t);

 protected:
  void OnUpdate(float dt) override;

 private:
  float time_ = 0;
};

// Writes `prefix` and the engine's frame count into the label on its object every frame: text
// that changes each frame and draws from cached glyphs.
class GalleryUiCounter : public Component {
 public:
  std::string prefix = "Frame ";
  static void Reflect(TypeBuilder<GalleryUiCounter>& t);

 protected:
  void OnUpdate(float dt) override;
};

// A vertical colour gradient over the mesh of the graphic on its object, multiplied into the
// vertex colours: `top` at the highest vertex, `bottom` at the lowest.
class GalleryUiGradient : public UiMeshModifier {
 public:
  Color top = Color::White();
  Color bottom = Color::Black();
  static void Reflect(TypeBuilder<GalleryUiGradient>& t);
  void ModifyMesh(std::vector<UiVertex>& vertices) override;
};

// Shows the id of the link clicked in the label on its object in `status`.
class GalleryUiLinkLog : public UiPointerReceiver {
 public:
  Ref<UiText> status;
  static void Reflect(TypeBuilder<GalleryUiLinkLog>& t);
  unsigned PointerKinds() const override { return kClick; }
  void OnClick(const UiPointer& pointer) override;
};

}  // namespace sw::gallery
