/*
 * Plays two banner styles through one clip player, driven by events on the bus. Each show event
 * fills its labels, plays its clip and then drops any scheduled hide; style 2 schedules its own
 * hide afterwards, while style 1 waits for the hide event. A show event whose argument has another
 * type is ignored.
 */
#include "ui/UITopText.h"

#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventManager.h"
#include "ui/ZKText.h"

SW_REGISTER_COMPONENT(UITopText);

namespace {
// These index _anis, so the list must keep this order.
enum Ani : size_t { kShow1 = 0, kHide1 = 1, kShow2 = 2, kHide2 = 3 };
}  // namespace

void UITopText::Reflect(sw::TypeBuilder<UITopText>& t) {
  t.Field("_animation", &UITopText::_animation)
      .Field("_anis", &UITopText::_anis)
      .Field("_node1", &UITopText::_node1)
      .Field("_textName1", &UITopText::_textName1)
      .Field("_textDescribe1", &UITopText::_textDescribe1)
      .Field("_node2", &UITopText::_node2)
      .Field("_textDescribe2", &UITopText::_textDescribe2);
}

void UITopText::OnEnable() {
  if (_enabledOnce) return;
  // Set once and kept, so switching the object off and on neither adds the bus actions again nor
  // hides a node.
  _enabledOnce = true;
  if (sw::SceneObject* node = _node1.Get()) node->SetActive(false);
  if (sw::SceneObject* node = _node2.Get()) node->SetActive(false);
  sw::GEventManager& bus = sw::GEventManager::Instance();
  bus.AddAction(sw::GEventKey::TOPTEXT_SHOW, sw::ZKAction(this, &UITopText::OnShow));
  bus.AddAction(sw::GEventKey::TOPTEXT_HIDE, sw::ZKAction(this, &UITopText::OnHide));
  bus.AddAction(sw::GEventKey::TOPTEXT_SHOW_2, sw::ZKAction(this, &UITopText::OnShow2));
}

void UITopText::PlayClip(size_t index) {
  sw::ClipPlayer* clips = _animation.Get();
  if (clips && index < _anis.size()) clips->Play(_anis[index]);
}

void UITopText::OnShow(const sw::ZKEventArg& arg) {
  const Style1Info* info = arg.TryAs<Style1Info>();
  if (!info) return;
  if (ZKText* text = _textName1.Get()) text->SetText(info->Name);
  if (ZKText* text = _textDescribe1.Get()) text->SetText(info->Describe);
  // A style-2 line still waiting for its hide goes at once: one player plays one clip, so its
  // hide is taken straight to its last pose before the style-1 show starts.
  if (IsInvoking("HideStyle2")) {
    sw::ClipPlayer* clips = _animation.Get();
    // Sampling at the clip's full length applies the end of the hide now; if the clip cannot play,
    // node 2 is simply switched off.
    if (clips && kHide2 < _anis.size() && clips->Play(_anis[kHide2])) {
      if (const sw::Clip* hide = clips->Current()) clips->Sample(hide->length);
    } else if (sw::SceneObject* node = _node2.Get()) {
      node->SetActive(false);
    }
  }
  PlayClip(kShow1);
  // Comes after the IsInvoking test above, which needs the pending hide; left scheduled, that hide
  // would play over the style-1 show.
  CancelAllInvokes();
}

void UITopText::OnHide() { PlayClip(kHide1); }

void UITopText::OnShow2(const sw::ZKEventArg& arg) {
  const std::string* text = arg.TryAs<std::string>();
  if (!text) return;
  if (ZKText* label = _textDescribe2.Get()) label->SetText(*text);
  PlayClip(kShow2);
  // Restarts the count: a second line arriving after 1.5 s still gets its own full 2 s.
  CancelAllInvokes();
  Invoke("HideStyle2", kStyle2Time, [this] { HideStyle2(); });
}

void UITopText::HideStyle2() { PlayClip(kHide2); }
