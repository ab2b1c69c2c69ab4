#pragma once
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class UiImage;
}
class ActionScale;

// One entry of a collection carousel: the big icon of a role or a weapon. Showing it restarts its
// scale action, so each step of the carousel pops the new icon in.
// Template settings: _icon, _actionScale.
class UICarouselIcon : public sw::Component {
 public:
  sw::Ref<sw::UiImage> _icon;
  sw::Ref<ActionScale> _actionScale;
  // The role or weapon id (0 before Init).
  int ID = 0;

  template <class T>
  static void Reflect(sw::TypeBuilder<T>& t) {
    t.Field("_icon", &UICarouselIcon::_icon).Field("_actionScale", &UICarouselIcon::_actionScale);
  }

  // Width of the icon's sprite in pixels (0 without one).
  float IconWidth() const;
  // Tints the image: a colour, or an HTML colour text such as "#666666" (a bad text is logged and
  // leaves the tint).
  void SetColor(sw::Color color);
  void SetColor(std::string_view html);
  sw::Color Color() const;
  void SetShow(bool show);
  bool IsShow() const;

 protected:
  // Stores the id and shows the atlas sprite `sprite` at its native size; a missing sprite is
  // logged with the icon's id.
  void InitIcon(int id, std::string_view sprite);
};
