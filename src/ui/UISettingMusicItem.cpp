/*
 * Ties one volume slider and its fill bar to the stored music or sound volume. The first enable
 * starts a routine that waits for the player data, shows the stored value silently and then
 * listens to the slider.
 */
#include "ui/UISettingMusicItem.h"

#include "fx/UIProgressImage.h"
#include "platform/core/Reflect.h"
#include "platform/ui/UiSlider.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(UISettingMusicItem);

void UISettingMusicItem::Reflect(sw::TypeBuilder<UISettingMusicItem>& t) {
  t.Field("_is_music", &UISettingMusicItem::_is_music)
      .Field("_progress", &UISettingMusicItem::_progress)
      .Field("_scroll_bar", &UISettingMusicItem::_scroll_bar);
}

namespace {
GUserData* ReadyData() {
  GUserData* data = GUserData::Running();
  return data && data->IsInit() ? data : nullptr;
}
}  // namespace

void UISettingMusicItem::OnEnable() {
  if (_started) return;
  _started = true;
  StartRoutine(ItemStart());
}

sw::Routine UISettingMusicItem::ItemStart() {
  co_await sw::WaitUntil{[] { return ReadyData() != nullptr; }};
  GUserData* data = ReadyData();
  if (!data) co_return;
  sw::UiSlider* slider = _scroll_bar.Get();
  const float stored = _is_music ? data->DAudio().MusicVolume() : data->DAudio().SoundVolume();
  if (slider) slider->SetValueWithoutNotify(stored);
  // Reads the value back from the slider, so the bar matches what the slider really shows.
  if (sw::UIProgressImage* bar = _progress.Get()) bar->SetProgress(slider ? slider->Value() : stored);
  // Without a slider there is nothing to listen to, and the bar just keeps the stored volume.
  if (!slider) co_return;
  // Resolved on each event, so a change arriving after this row is gone is ignored.
  sw::Ref<UISettingMusicItem> self(this);
  slider->onValueChanged.AddListener([self](float v) {
    if (UISettingMusicItem* item = self.Get()) item->OnValueChange(v);
  });
}

// The bar moves even when the player data is not ready; in that case nothing is stored.
void UISettingMusicItem::OnValueChange(float v) {
  if (sw::UIProgressImage* bar = _progress.Get()) bar->SetProgress(v);
  GUserData* data = ReadyData();
  if (!data) return;
  if (_is_music) data->DAudio().SetMusicVolume(v);
  else data->DAudio().SetSoundVolume(v);
}
