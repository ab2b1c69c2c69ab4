#pragma once
#include "ui/UIBase.h"

class ZKText;

// The battle's game-over screen. Opening it plays the losing sound and shows it 1.5 s of real
// time later, pausing the game clock; its close button reports the failure and goes back to the
// hub, once. The clock runs again when the screen goes with its scene.
class UIGameOver : public UIBase {
 public:
  static constexpr float kShowDelay = 1.5f;

  // Optional: the level the climb ended on.
  sw::Ref<ZKText> _textLevel;

  static void Reflect(sw::TypeBuilder<UIGameOver>& t);

  void Open(const sw::ZKEventArg& value) override;
  // The level failed: report it, reset the level and load the hub. It neither hides the screen
  // nor pops the open list: the scene change takes the screen away.
  void Close() override;
  void DelayShow();
  bool IsClosed() const { return _isClosed; }

 protected:
  void OnDestroy() override;

 private:
  bool _isClosed = false;
  int _shownLevel = 0;
};
