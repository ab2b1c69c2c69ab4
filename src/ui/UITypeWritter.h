#pragma once
#include <string>
#include <string_view>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"

namespace sw {
class UiRect;
class UiText;
}  // namespace sw

// Reveals a label's text one character at a time, `_interval_time` seconds of engine time apart.
class UITypeWritter : public sw::Component {
 public:
  // Both default to the components on this object.
  sw::Ref<sw::UiRect> _rect_self;
  sw::Ref<sw::UiText> _text;
  float _interval_time = 0.05f;

  static void Reflect(sw::TypeBuilder<UITypeWritter>& t);

  // Sets the text and starts revealing it from nothing (replacing a reveal under way). On an
  // inactive object the reveal starts when it is next enabled.
  void StartAni(std::string_view text);
  // The next step shows the whole text.
  void EndAni() { _iscomplete = true; }
  bool IsComplete() const { return _iscomplete; }
  const std::string& ShowString() const { return _show_string; }

  void SetPosition(float x, float y);
  // The text's rendered size, and its preferred height at the label's width.
  float Width() const;
  float Height() const;
  float PreferredHeight() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  sw::UiText* Label() const;
  sw::UiRect* SelfRect() const;
  sw::Routine Reveal();

  std::string _show_string;
  bool _iscomplete = true;
  bool _pending = false;
  sw::RoutineId _reveal = 0;
};
