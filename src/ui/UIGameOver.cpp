#include "ui/UIGameOver.h"

#include "platform/core/Reflect.h"
#include "shell/GSceneKey.h"
#include "shell/GSceneManager.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(UIGameOver);

void UIGameOver::Reflect(sw::TypeBuilder<UIGameOver>& t) {
  ReflectBase(t);
  t.Field("_textLevel", &UIGameOver::_textLevel);
}

namespace {
// The running hub once ready; never makes one.
GUserData* ReadyData() {
  GUserData* data = GUserData::Running();
  return data && data->IsInit() ? data : nullptr;
}
}  // namespace

void UIGameOver::Open(const sw::ZKEventArg&) {
  if (GUserData* data = ReadyData()) data->DAudio().PlaySound(GTable::AudioID::Lose);
  // An engine timer: the paused game clock never holds it.
  Invoke("DelayShow", kShowDelay, [this] { DelayShow(); });
}

void UIGameOver::DelayShow() {
  EnableShow(true);
  GUserData* data = ReadyData();
  if (!data) return;
  const int level = data->DBattle().Level();
  ZKText* text = _textLevel.Get();
  // The label keeps its text (and its language) until the level differs.
  if (text && level != _shownLevel) {
    text->SetTextLanguage("game_over_body", level);
    _shownLevel = level;
  }
  data->DTime().Pause();
}

void UIGameOver::Close() {
  // A second tap while the hub loads must not fail the level twice.
  if (_isClosed) return;
  _isClosed = true;
  if (GUserData* data = ReadyData()) data->DBattle().LevelFailure();
  if (sw::GSceneManager* scenes = sw::GSceneManager::Instance()) scenes->LoadSceneAsync(sw::GSceneKey::MainScene, false);
}

void UIGameOver::OnDestroy() {
  if (GUserData* data = GUserData::Running()) data->DTime().Resume();
}
