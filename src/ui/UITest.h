#pragma once
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/scene/Routine.h"
#include "ui/UIBase.h"

class UITestLanItem;

// The tester's screen: one button per configured language (the current one disabled) switches
// the display language and stores it under "TEST_LANGUAGE"; labels set again after the switch
// show the new language, others keep theirs. Also adds 8 life and reloads the scene through the
// transition. Registered as Test; `_btnOpen`, when set, opens it on top of what is open.
// Template settings: those of UIBase, _btnOpen, _btnGetHP, _btnLoadScene, _lanItemParent,
// _lanItemPrefab.
class UITest : public UIBase {
 public:
  static constexpr int kAddLife = 8;

  sw::Ref<ZKButton> _btnOpen;
  sw::Ref<ZKButton> _btnGetHP;
  sw::Ref<ZKButton> _btnLoadScene;
  sw::ObjectRef _lanItemParent;
  // Template of a UITestLanItem.
  std::string _lanItemPrefab;

  static void Reflect(sw::TypeBuilder<UITest>& t);

  void ClickLanIten(UITestLanItem* item);
  const std::vector<sw::Ref<UITestLanItem>>& Items() const { return _lanItems; }
  // True once an item stands for every configured language.
  bool IsReady() const { return _isReady; }

 protected:
  void OnStart() override;

 private:
  sw::Routine TestStart();
  void UpdateSelect(sw::SystemLanguage selected);

  std::vector<sw::Ref<UITestLanItem>> _lanItems;
  bool _isReady = false;
};
