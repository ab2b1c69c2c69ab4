/*
 * Keeps a list of icons with one on show, and ties the equip button, the marker, the lock hint and
 * the top banner to it. CarouselStart waits for the player data, builds the icons through the
 * subclass's hooks and only then wires the buttons. Stepping, equipping and showing the panel all
 * go through UpdateBtnEquip, which works everything out again from `_showIndex`, the entry in use
 * and the unlock data.
 */
#include "ui/UICarousel.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "ui/UICarouselIcon.h"
#include "ui/ZKButton.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

namespace {
// Null stands both for no player data and for data not yet initialised, so callers need one test
// only.
GUserData* ReadyData() {
  GUserData* data = GUserData::Running();
  return data && data->IsInit() ? data : nullptr;
}

constexpr const char* kLockedTint = "#666666";
}  // namespace

void UICarousel::OnStart() { StartRoutine(CarouselStart()); }

sw::Routine UICarousel::CarouselStart() {
  if (sw::SceneObject* node = _node.Get()) node->SetActive(false);
  co_await sw::WaitUntil{[] { return ReadyData() != nullptr; }};
  sw::SceneObject* parent = _iconParent.Get();
  if (!parent) {
    sw::Log::Error(Where() + ": _iconParent names no object; the carousel stays empty");
  } else {
    const int current = CurrentId();
    for (int id : EntryIds()) {
      UICarouselIcon* icon = CreateIcon(*parent, id);
      // A null icon means the template itself lacks the component, so the other entries would fail
      // the same way; stopping here avoids logging the error for each of them.
      if (!icon) break;
      // Read before the icon is appended, so the list's size is the index this icon is about to
      // get.
      if (id == current) _showIndex = static_cast<int>(_icons.size());
      icon->SetShow(false);
      _icons.emplace_back(icon);
    }
  }
  // The entry in use is missing from the list (a damaged save, a table change): show the first.
  if (_showIndex >= static_cast<int>(_icons.size())) _showIndex = 0;
  if (UICarouselIcon* shown = ShownIcon()) shown->SetShow(true);
  if (ZKButton* left = _btnLeft.Get()) left->ActionClick = [this] { ChoiceWeapon(-1); };
  if (ZKButton* right = _btnRight.Get()) right->ActionClick = [this] { ChoiceWeapon(1); };
  if (ZKButton* equip = _btnEquip.Get()) equip->ActionClick = [this] { Equip(); };
  _started = true;
  // The unlock hint is plain text: a language switch writes it again.
  sw::GEventManager::Instance().AddAction(sw::GEventKey::LANGUAGE_CHANGE,
                                          sw::ZKAction(this, &UICarousel::UpdateBtnEquip));
  UpdateBtnEquip();
  // Opened before the player data was ready: the banner comes now.
  if (IsShowing()) ShowTopText();
}

UICarouselIcon* UICarousel::Icon(size_t index) const { return index < _icons.size() ? _icons[index].Get() : nullptr; }

// `_showIndex` never goes below 0, so the cast is harmless, and the bounds check in Icon turns an
// empty list into null.
UICarouselIcon* UICarousel::ShownIcon() const { return Icon(static_cast<size_t>(_showIndex)); }

void UICarousel::ChoiceWeapon(int step) {
  const int count = static_cast<int>(_icons.size());
  if (count == 0) return;
  if (UICarouselIcon* old = ShownIcon()) old->SetShow(false);
  // The remainder of a negative number is negative in C++, hence the added count. With 5 icons, a
  // step of -1 from 0 gives -1, then 4; a step of 1 from 4 gives 5, then 0.
  _showIndex = ((_showIndex + step) % count + count) % count;
  if (UICarouselIcon* shown = ShownIcon()) shown->SetShow(true);
  UpdateBtnEquip();
  ShowTopText();
}

void UICarousel::UpdateBtnEquip() {
  UICarouselIcon* icon = ShownIcon();
  GUserData* data = ReadyData();
  ZKButton* equip = _btnEquip.Get();
  sw::SceneObject* marker = _nodeEquipTip.Get();
  ZKText* lockTip = _textLockTip.Get();
  // With no entry to describe, all three are hidden, so nothing from the template or an earlier
  // entry stays on screen.
  if (!icon || !data) {
    if (equip) equip->SetShow(false);
    if (marker) marker->SetActive(false);
    if (lockTip) lockTip->EnabelShow(false);
    return;
  }
  const bool inUse = icon->ID == CurrentId();
  if (marker) marker->SetActive(inUse);
  const GTable::UnlockID unlock = EntryOf(icon->ID).UnlockID;
  // The entry in use counts as open even when its unlock is missing.
  const bool locked = !inUse && !data->DUnlock().IsUnlock(unlock);
  if (equip) equip->SetShow(!inUse && !locked);
  if (lockTip) {
    lockTip->EnabelShow(locked);
    if (locked) lockTip->SetText(data->DUnlock().Describe(unlock));
  }
  // The tint stays on the icon between visits, so an open entry needs white set back explicitly;
  // otherwise one that was greyed earlier would remain grey after its unlock.
  if (locked) {
    icon->SetColor(kLockedTint);
  } else {
    icon->SetColor(sw::Color::White());
  }
}

void UICarousel::Equip() {
  UICarouselIcon* icon = ShownIcon();
  GUserData* data = ReadyData();
  if (!icon || !data || icon->ID == CurrentId()) return;
  // Only what the button offers: a stray call on a locked entry changes nothing.
  if (!data->DUnlock().IsUnlock(EntryOf(icon->ID).UnlockID)) return;
  MakeCurrent(icon->ID);
  // Relies on MakeCurrent having changed what CurrentId returns: the refresh then swaps the button
  // for the marker.
  UpdateBtnEquip();
}

void UICarousel::PlayShow() {
  UIHubPanel::PlayShow();
  // Progress made since the last look may have opened the entry.
  UpdateBtnEquip();
  ShowTopText();
}

void UICarousel::PlayHide() {
  UIHubPanel::PlayHide();
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::TOPTEXT_HIDE);
}

void UICarousel::ShowTopText() {
  UICarouselIcon* icon = ShownIcon();
  GUserData* data = ReadyData();
  if (!icon || !data) return;
  // The entry holds language keys; they are turned into text at the moment of posting, so the
  // banner gets the language in use then.
  const Entry entry = EntryOf(icon->ID);
  const GUserLanguage& language = data->DLanguage();
  sw::GEventManager::Instance().PostEvent(
      sw::GEventKey::TOPTEXT_SHOW, sw::UITopTextStyle1Info{language.Text(entry.Name), language.Text(entry.Describe)});
}

std::string UICarousel::Where() const { return std::string(TypeName()) + " on '" + Object().Name() + "'"; }
