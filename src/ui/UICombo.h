#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class ClipPlayer;
class UIProgressImage;
class ZKEventArg;
}  // namespace sw
class ZKText;

// The combo counter. Each "COMBO_ADD" adds its points, shows the count and refills the timer
// bar; the bar drains on the game clock (slowed by the run's ComboTimeSlow), stones cut it
// ("COMBO_TIME_REDUCE") and grass tops it up ("COMBO_TIME_ADD", only while a combo runs). When
// it runs out the combo ends. A count that beats the all-time best shows in _colorMax. The
// role's equipment hears of every rise (Combo, ComboNow) and of the end (ComboNow 0).
class UICombo : public sw::Component {
 public:
  float _time = 3;     // the full window, seconds
  float reduce = 0.5f;  // seconds a stone takes
  float _add = 0.5f;    // seconds grass gives
  sw::ObjectRef _node;
  sw::Ref<sw::ClipPlayer> _animation;
  sw::Ref<ZKText> _text;
  sw::Ref<sw::UIProgressImage> _progress;
  sw::Color _colorMax{1, 0.851f, 0.239f, 1};

  static void Reflect(sw::TypeBuilder<UICombo>& t);

  int Combo() const { return _combo; }
  float RemindTime() const { return _remindTime; }
  void DoEnd();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate(float dt) override;
  void OnDestroy() override;

 private:
  void OnComboAdd(const sw::ZKEventArg& arg);
  void OnComboTimeReduce();
  void OnComboTimeAdd();
  void ShowCount();

  int _combo = 0;
  float _remindTime = 0;
  bool _enabledOnce = false;
  int _stateWriter = 0;
  std::string _textBuffer;
};
