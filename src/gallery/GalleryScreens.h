#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "ui/UIBase.h"

namespace sw::gallery {

// A plain managed screen for the screens gallery: it shows and hides like any other.
class GallerySampleScreen : public UIBase {
 public:
  static void Reflect(TypeBuilder<GallerySampleScreen>& t);
};

// Walks the screen manager through its open modes, over and over: the game-over screen alone
// (Single), which appears 1.5 s after it is opened and is cleared away (its own close would leave
// for the hub); a sample screen alone, which hides the game-over screen without closing it; the
// quit question over it (AddReplace, so closing the question brings it back); the question on
// top (Add); the top tip.
class GalleryScreensDriver : public Component {
 public:
  float step = 1.5f;
  static void Reflect(TypeBuilder<GalleryScreensDriver>& t);

 protected:
  void OnStart() override;

 private:
  Routine Loop();
};

}  // namespace sw::gallery
