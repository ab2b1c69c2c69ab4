#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/UiAction.h"
#include "platform/ui/UiPointerReceiver.h"

namespace sw {
class Camera;
class UiText;
}  // namespace sw

// Takes the clicks of a rich-text label for ZKTextLink, whose click event has the receiver's
// hook name.
class ZKTextLinkReceiver : public sw::UiPointerReceiver {
 public:
  unsigned PointerKinds() const override { return kPress | kClick; }
  void OnClick(const sw::UiPointer& pointer) final { OnLinkClick(pointer); }

 protected:
  virtual void OnLinkClick(const sw::UiPointer& pointer) = 0;
};

// Raises OnClick with the id of the link under a click on a rich-text label
// ("<link=shop>the shop</link>"); a click beside every link raises nothing.
class ZKTextLink : public ZKTextLinkReceiver {
 public:
  // The label; the one on this object when unset.
  sw::Ref<sw::UiText> _text;
  // Where screen points are seen from: unset, the label's own canvas decides.
  sw::Ref<sw::Camera> _camera;
  sw::UiAction<std::string> OnClick;

  static void Reflect(sw::TypeBuilder<ZKTextLink>& t);

  void SetCamera(sw::Camera* camera) { _camera = camera; }
  // The link id under a design-screen point, or "".
  std::string LinkAt(sw::Vec2 screen) const;

 protected:
  void OnLinkClick(const sw::UiPointer& pointer) override;

 private:
  sw::UiText* Label() const;
};
