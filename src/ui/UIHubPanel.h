#pragma once
#include <string>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class ClipPlayer;
}

// A hub building's world-space panel: a root (`_node`, hidden until the first show), a frame and
// a title, slid in and out by two clips of `_animation`. The panels of the role, weapon, pet,
// settings, life and enhancement buildings derive from it and add their controls.
// Template settings: _node, _animation, _aniShow, _aniHide.
class UIHubPanel : public sw::Component {
 public:
  sw::ObjectRef _node;
  sw::Ref<sw::ClipPlayer> _animation;
  std::string _aniShow;
  std::string _aniHide;

  template <class T>
  static void Reflect(sw::TypeBuilder<T>& t) {
    t.Field("_node", &UIHubPanel::_node)
        .Field("_animation", &UIHubPanel::_animation)
        .Field("_aniShow", &UIHubPanel::_aniShow)
        .Field("_aniHide", &UIHubPanel::_aniHide);
  }

  virtual void PlayShow();
  virtual void PlayHide();
  // Whether the last clip asked for was the show (false before the first).
  bool IsShowing() const { return _isShowing; }

 protected:
  // The root starts hidden, the first time the panel is enabled.
  void OnEnable() override;

 private:
  void Play(const std::string& clip, bool show);

  bool _enabledOnce = false;
  bool _isShowing = false;
};
