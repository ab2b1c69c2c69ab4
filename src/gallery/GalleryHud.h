#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

class ZKText;
class UIAdsNode;

namespace sw::gallery {

// Drives the battle HUD by keys, as the game's events would: 1 / 2 life down / up, 5 / 7 the
// maximum life, F a star fragment, S a star spent, C / R / T combo add / time reduce / time add,
// B a bead countdown, N / H the style-1 banner shown / hidden, M the style-2 banner. The ad
// button takes a click once an ad is ready (--ads demo). `_lastKey` names the last key's deed.
class GalleryHudDriver : public Component {
 public:
  Ref<ZKText> _lastKey;
  Ref<UIAdsNode> _ads;

  static void Reflect(TypeBuilder<GalleryHudDriver>& t);

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  void Press(char key);
  int _watched = 0;
};

}  // namespace sw::gallery
