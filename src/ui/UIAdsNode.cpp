#include "ui/UIAdsNode.h"

#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "services/PXSDK.h"
#include "ui/ZKButton.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(UIAdsNode);

namespace {
// What the button puts into the ads service's one loaded slot; its type and owner tell the
// button on destruction whether the slot is still its own.
struct LoadedHandler {
  UIAdsNode* node;
  void operator()() const { node->CheckState(); }
};
}  // namespace

void UIAdsNode::Reflect(sw::TypeBuilder<UIAdsNode>& t) {
  t.Field("AdsPlace", &UIAdsNode::AdsPlace)
      .Field("_btn", &UIAdsNode::_btn)
      .Field("_text", &UIAdsNode::_text)
      .Field("_node_loading", &UIAdsNode::_node_loading);
}

void UIAdsNode::OnEnable() {
  if (!_enabledOnce) {
    _enabledOnce = true;
    // One slot: the button enabled last is the one told.
    if (sw::PXSDK* sdk = sw::PXSDK::Instance()) sdk->ADS.ActionLoaded = LoadedHandler{this};
    if (ZKButton* button = _btn.Get()) button->ActionClick = [this] { OnClick(); };
  }
  CheckState();
}

void UIAdsNode::OnDestroy() {
  sw::PXSDK* sdk = sw::PXSDK::Existing();
  if (!sdk) return;
  const LoadedHandler* mine = sdk->ADS.ActionLoaded.target<LoadedHandler>();
  if (mine && mine->node == this) sdk->ADS.ActionLoaded = nullptr;
}

void UIAdsNode::OnClick() {
  if (!FuncIsShowAds || FuncIsShowAds()) ShowAds();
}

void UIAdsNode::CheckState() {
  sw::PXSDK* sdk = sw::PXSDK::Existing();
  const bool ready = sdk && sdk->ADS.IsRewardReady();
  if (sw::SceneObject* loading = _node_loading.Get()) loading->SetActive(!ready);
  EnableClick(ready);
}

void UIAdsNode::ShowAds() {
  GUserData::Report(sw::PXReportEvent::ads_show, {{sw::PXReportEventProperties::args, AdsPlace}});
  if (sw::PXSDK* sdk = sw::PXSDK::Existing()) {
    sdk->ADS.ShowVedio(AdsPlace, [self = sw::Ref<UIAdsNode>(this), place = AdsPlace](bool success) {
      Finish(self.Get(), place, success);
    });
  }
}

void UIAdsNode::Finish(UIAdsNode* node, const std::string& place, bool success) {
  if (success) {
    // The ad may outlast its button (a scene switch under it): the watch still counts, but
    // there is no owner left to pay.
    if (node) {
      node->CheckState();
      if (node->ActionWatched) node->ActionWatched();
    }
    if (GUserData* data = GUserData::Running(); data && data->IsInit()) {
      data->DUnlock().DoFactor(GTable::UnlockFactor::Ads, 1);
    }
  }
  GUserData::Report(sw::PXReportEvent::ads_show_result,
                    {{sw::PXReportEventProperties::args, place + "_" + (success ? "success" : "failure")}});
}

bool UIAdsNode::IsShow() const { return Object().ActiveSelf(); }

void UIAdsNode::SetShow(bool show) { Object().SetActive(show); }

void UIAdsNode::EnableClick(bool enable) {
  if (ZKButton* button = _btn.Get()) button->SetInteractable(enable);
}
