#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"

namespace sw {
class UiSlider;
class UIProgressImage;
}  // namespace sw

// One volume row of the settings panel: a slider over a fill bar for the music or the sound
// volume. The stored volume is shown once the player data is ready; from then on every change
// moves the bar and is stored at once.
// Template settings: _is_music, _progress, _scroll_bar.
class UISettingMusicItem : public sw::Component {
 public:
  // True: the music volume; false: the sound volume.
  bool _is_music = true;
  sw::Ref<sw::UIProgressImage> _progress;
  sw::Ref<sw::UiSlider> _scroll_bar;

  static void Reflect(sw::TypeBuilder<UISettingMusicItem>& t);

  void OnValueChange(float v);

 protected:
  void OnEnable() override;

 private:
  sw::Routine ItemStart();
  bool _started = false;
};
