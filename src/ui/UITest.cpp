/*
 * Runs the test screen: wires its buttons and builds one row per configured language from a
 * template. The open and life buttons are wired at once, while the language rows and the scene
 * button wait for the player data. A click on a row comes back through ClickLanIten, which stores
 * the language and refreshes all rows.
 */
#include "ui/UITest.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/GGameConfig.h"
#include "shell/GSceneManager.h"
#include "ui/UIManager.h"
#include "ui/UITestLanItem.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(UITest);

void UITest::Reflect(sw::TypeBuilder<UITest>& t) {
  ReflectBase(t);
  t.Field("_btnOpen", &UITest::_btnOpen)
      .Field("_btnGetHP", &UITest::_btnGetHP)
      .Field("_btnLoadScene", &UITest::_btnLoadScene)
      .Field("_lanItemParent", &UITest::_lanItemParent)
      .Field("_lanItemPrefab", &UITest::_lanItemPrefab);
}

namespace {
GUserData* ReadyData() {
  GUserData* data = GUserData::Running();
  return data && data->IsInit() ? data : nullptr;
}
}  // namespace

void UITest::OnStart() { StartRoutine(TestStart()); }

sw::Routine UITest::TestStart() {
  if (ZKButton* button = _btnOpen.Get()) {
    button->ActionClick = [] {
      if (UIManager* manager = UIManager::Instance()) manager->OpenUI(UIName::Test, UIManager::UIOpenMode::Add);
    };
  }
  // Wired before the wait, so the data is checked at each click; an early click adds nothing.
  if (ZKButton* button = _btnGetHP.Get()) {
    button->ActionClick = [] {
      if (GUserData* data = ReadyData()) data->DRole().HPAdd(kAddLife);
    };
  }
  co_await sw::WaitUntil{[] { return ReadyData() != nullptr; }};
  GUserData* data = ReadyData();
  if (!data) co_return;
  const sw::SystemLanguage current = data->DLanguage().AppLanguage();
  const auto& languages = sw::GGameConfig::Instance().Languages;
  _lanItems.reserve(languages.size());
  sw::SceneObject* parent = _lanItemParent.Get();
  for (const sw::LanguageInfo& info : languages) {
    sw::SceneObject* object = GetEngine().Instantiate(_lanItemPrefab, parent);
    UITestLanItem* item = object ? object->GetComponent<UITestLanItem>() : nullptr;
    // All rows use the same template, so the first failure ends the loop. An object made without
    // the item component is destroyed, so no stray row stays.
    if (!item) {
      sw::Log::Error("UITest: the language item template \"" + _lanItemPrefab + "\" is missing or has no UITestLanItem");
      if (object) GetEngine().Destroy(object);
      break;
    }
    // The label is set before the row is made active.
    item->Init(info.Language);
    object->SetActive(true);
    // The callback keeps the screen's id instead of a pointer and looks it up on each click, so a
    // click after the screen is gone finds nothing and is ignored.
    const int selfId = InstanceId();
    item->ActionClick = [selfId](UITestLanItem* clicked) {
      if (auto* self = sw::ComponentCast<UITest>(sw::FindComponentInstance(selfId))) self->ClickLanIten(clicked);
    };
    _lanItems.emplace_back(item);
    item->UpdateSelect(current);
  }
  if (ZKButton* button = _btnLoadScene.Get()) {
    button->ActionClick = [] {
      if (sw::GSceneManager* scenes = sw::GSceneManager::Instance())
        scenes->LoadSceneAsync(scenes->CurrentScene(), false);
    };
  }
  _isReady = true;
}

// Without a row or player data, neither the language nor the buttons change.
void UITest::ClickLanIten(UITestLanItem* item) {
  GUserData* data = ReadyData();
  if (!item || !data) return;
  data->DLanguage().TestSetLanguage(item->Language);
  UpdateSelect(item->Language);
}

// Goes through every row, so the previously selected one becomes clickable again as the new one is
// disabled.
void UITest::UpdateSelect(sw::SystemLanguage selected) {
  for (const sw::Ref<UITestLanItem>& ref : _lanItems) {
    if (UITestLanItem* item = ref.Get()) item->UpdateSelect(selected);
  }
}
