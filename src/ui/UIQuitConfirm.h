#pragma once
#include "ui/UIBase.h"

// The hub's "quit the game?" question, opened by the back key when no screen is open. Its close
// button stays; its quit button writes the player data and stops the run.
class UIQuitConfirm : public UIBase {
 public:
  sw::Ref<ZKButton> _btnQuit;

  static void Reflect(sw::TypeBuilder<UIQuitConfirm>& t);

  void Quit();

 protected:
  void OnStart() override;
};
