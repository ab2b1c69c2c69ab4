/*
 * Opens and closes a hub panel by playing a named clip, or by switching its root node when the
 * clip is missing or does not start.
 */
#include "ui/UIHubPanel.h"

#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/SceneObject.h"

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
  // Once a clip plays, the root's visibility is left to it.
  if (clips && !clip.empty() && clips->Play(clip)) return;
  // Without its clip the panel still appears and goes.
  if (sw::SceneObject* node = _node.Get()) node->SetActive(show);
}
