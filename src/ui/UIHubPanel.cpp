#include "ui/UIHubPanel.h"

#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/SceneObject.h"

SW_REGISTER_COMPONENT(UIRole);
SW_REGISTER_COMPONENT(UIWeapon);
SW_REGISTER_COMPONENT(UISetting);
SW_REGISTER_COMPONENT(UILife);
SW_REGISTER_COMPONENT(UIEnhanced);

void UIRole::Reflect(sw::TypeBuilder<UIRole>& t) { UIHubPanel::Reflect(t); }
void UIWeapon::Reflect(sw::TypeBuilder<UIWeapon>& t) { UIHubPanel::Reflect(t); }
void UISetting::Reflect(sw::TypeBuilder<UISetting>& t) { UIHubPanel::Reflect(t); }
void UILife::Reflect(sw::TypeBuilder<UILife>& t) { UIHubPanel::Reflect(t); }
void UIEnhanced::Reflect(sw::TypeBuilder<UIEnhanced>& t) { UIHubPanel::Reflect(t); }

void UIHubPanel::OnEnable() {
  if (_enabledOnce) return;
  _enabledOnce = true;
  if (sw::SceneObject* node = _node.Get()) node->SetActive(false);
}

void UIHubPanel::PlayShow() { Play(_aniShow, true); }

void UIHubPanel::PlayHide() { Play(_aniHide, false); }

void UIHubPanel::Play(const std::string& clip, bool show) {
  _isShowing = show;
  sw::ClipPlayer* clips = _animation.Get();
  if (clips && !clip.empty() && clips->Play(clip)) return;
  // Without its clip the panel still appears and goes.
  if (sw::SceneObject* node = _node.Get()) node->SetActive(show);
}
