/*
 * Fills in and shows a level tip, and hides it again, both after a delay. Show and Hide only
 * schedule the work, and each cancels the other's pending timer, so the latest request wins.
 * DelayShow reads the current level and sets the markers, the arrow and the texts from it.
 */
#include "ui/UILevelTip.h"

#include "platform/core/Reflect.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "tables/GTableData.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(UILevelTip);

namespace {
const sw::Color kReachedColor{1.0f, 0.851f, 0.239f, 1};  // stars
const sw::Color kAheadColor{0.231f, 0.259f, 0.439f, 1};  // the panel's rim
}  // namespace

void UILevelTip::Reflect(sw::TypeBuilder<UILevelTip>& t) {
  t.Field("_node", &UILevelTip::_node)
      .Field("_dots", &UILevelTip::_dots)
      .Field("_arrowRect", &UILevelTip::_arrowRect)
      .Field("_textLevel", &UILevelTip::_textLevel)
      .Field("_textName", &UILevelTip::_textName);
}

void UILevelTip::OnEnable() {
  if (_enabledOnce) return;
  _enabledOnce = true;
  if (sw::SceneObject* node = _node.Get()) node->SetActive(false);
}

void UILevelTip::Show() {
  CancelInvoke("DelayHide");
  Invoke("DelayShow", kShowDelay, [this] { DelayShow(); });
}

void UILevelTip::DelayShow() {
  GUserData* data = GUserData::Running();
  if (!data || !data->IsInit()) return;
  const int level = data->DBattle().Level();
  // Levels count from 1 and markers from 0, so level 1 uses _dots[0]. A level outside the row
  // returns before the tip is touched.
  if (level < 1 || level > static_cast<int>(_dots.size())) return;
  sw::UiRect* dot = _dots[static_cast<size_t>(level - 1)].Get();
  sw::SceneObject* node = _node.Get();
  if (!dot || !node) return;
  node->SetActive(true);
  // Levels behind the player and the one ahead light up; the rest wait in the panel's rim colour.
  for (size_t i = 0; i < _dots.size(); ++i) {
    sw::UiRect* marker = _dots[i].Get();
    if (!marker) continue;
    if (auto* image = marker->Object().GetComponent<sw::UiImage>()) {
      // At level 3, indices 0 to 2 are lit and index 3 onwards is not.
      image->color = static_cast<int>(i) < level ? kReachedColor : kAheadColor;
    }
  }
  if (sw::UiRect* arrow = _arrowRect.Get()) {
    // Only x follows the marker; the arrow keeps its own height.
    arrow->Object().SetPosition({dot->Object().Position().x, arrow->Object().Position().y});
  }
  if (ZKText* text = _textLevel.Get()) text->SetTextLanguage("level_tip", level);
  if (ZKText* text = _textName.Get()) {
    GTableData* tables = GTableData::Instance();
    // Without a table row for the level, the name label keeps the text it had.
    if (tables && tables->IsInit() && tables->DLevel().Contains(level)) {
      text->SetTextLanguage(tables->DLevel().LevelName(level));
    }
  }
}

void UILevelTip::Hide() {
  CancelInvoke("DelayShow");
  sw::SceneObject* node = _node.Get();
  // A tip that has not appeared needs no hide timer, as cancelling the show was enough.
  if (node && node->ActiveSelf()) Invoke("DelayHide", kHideDelay, [this] { DelayHide(); });
}

void UILevelTip::DelayHide() {
  if (sw::SceneObject* node = _node.Get()) node->SetActive(false);
}
