/*
 * Shows and hides a notice as the role comes and goes, by a clip when one plays and otherwise by
 * switching the node itself.
 */
#include "hub/BuildInfo.h"

#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/SceneObject.h"

SW_REGISTER_COMPONENT(BuildInfo);

void BuildInfo::Reflect(sw::TypeBuilder<BuildInfo>& t) {
  t.Field("_nodeUI", &BuildInfo::_nodeUI)
      .Field("_animation", &BuildInfo::_animation)
      .Field("_aniShow", &BuildInfo::_aniShow)
      .Field("_aniHide", &BuildInfo::_aniHide);
}

void BuildInfo::OnEnable() {
  // Only the first enable hides the notice; later ones leave it as it was.
  if (_enabledOnce) return;
  _enabledOnce = true;
  if (sw::SceneObject* node = _nodeUI.Get()) node->SetActive(false);
}

void BuildInfo::DoRoleIn() {
  PlayOpenSound();
  Play(_aniShow, true);
}

void BuildInfo::DoRoleOut() { Play(_aniHide, false); }

void BuildInfo::Play(const std::string& clip, bool show) {
  sw::ClipPlayer* clips = _animation.Get();
  // A missing player, an empty clip name and a Play that returns false all fall through to the
  // plain switch.
  if (clips && !clip.empty() && clips->Play(clip)) return;
  // Without its clip the notice still appears and goes.
  if (sw::SceneObject* node = _nodeUI.Get()) node->SetActive(show);
}
