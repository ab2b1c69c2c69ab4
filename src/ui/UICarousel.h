#pragma once
#include <string>
#include <vector>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"
#include "tables/GTableEnums.h"
#include "ui/UIHubPanel.h"

class UICarouselIcon;
class ZKButton;
class ZKText;

// A collection carousel on a hub panel: one big icon at a time, stepped by the left and right
// arrows (wrapping both ways), and an equip button. The entry in use shows the "in use" marker
// instead of the button; a locked one is greyed and shows how to unlock it. The icons are made
// once the player data is ready, in table order; the entry in use is shown first (the first
// entry when it is not among them). An empty carousel shows nothing and ignores its buttons.
// Showing the panel, and every step, raises the top banner with the entry's name and description.
// Template settings: those of UIHubPanel and _prefab, _iconParent, _btnLeft, _btnRight, _btnEquip,
// _nodeEquipTip, _textLockTip.
class UICarousel : public UIHubPanel {
 public:
  std::string _prefab;  // the icon template
  sw::ObjectRef _iconParent;
  sw::Ref<ZKButton> _btnLeft;
  sw::Ref<ZKButton> _btnRight;
  sw::Ref<ZKButton> _btnEquip;
  sw::ObjectRef _nodeEquipTip;
  sw::Ref<ZKText> _textLockTip;

  template <class T>
  static void Reflect(sw::TypeBuilder<T>& t) {
    UIHubPanel::Reflect(t);
    t.Field("_prefab", &UICarousel::_prefab)
        .Field("_iconParent", &UICarousel::_iconParent)
        .Field("_btnLeft", &UICarousel::_btnLeft)
        .Field("_btnRight", &UICarousel::_btnRight)
        .Field("_btnEquip", &UICarousel::_btnEquip)
        .Field("_nodeEquipTip", &UICarousel::_nodeEquipTip)
        .Field("_textLockTip", &UICarousel::_textLockTip);
  }

  void PlayShow() override;
  void PlayHide() override;
  // Steps the shown entry by `step`, wrapping into the list.
  void ChoiceWeapon(int step);
  // The equip button, the marker and the lock hint for the shown entry.
  void UpdateBtnEquip();
  // Makes the shown entry the one in use, when it is open and not in use already.
  void Equip();

  // Whether the icons are made.
  bool IsStarted() const { return _started; }
  int ShowIndex() const { return _showIndex; }
  size_t IconCount() const { return _icons.size(); }
  UICarouselIcon* Icon(size_t index) const;
  // The icon on show (null when the carousel is empty or not started).
  UICarouselIcon* ShownIcon() const;

 protected:
  // What the carousel needs of its table.
  struct Entry {
    std::string Name;      // language key
    std::string Describe;  // language key
    GTable::UnlockID UnlockID = GTable::UnlockID::None;
  };
  virtual std::vector<int> EntryIds() const = 0;
  virtual Entry EntryOf(int id) const = 0;
  virtual int CurrentId() const = 0;
  virtual void MakeCurrent(int id) = 0;
  // An icon of entry `id` from `_prefab` under `parent`; null (logged) when the template lacks one.
  virtual UICarouselIcon* CreateIcon(sw::SceneObject& parent, int id) = 0;
  // Names the panel in errors.
  std::string Where() const;

  void OnStart() override;

 private:
  sw::Routine CarouselStart();
  void ShowTopText();

  std::vector<sw::Ref<UICarouselIcon>> _icons;
  int _showIndex = 0;
  bool _started = false;
};
