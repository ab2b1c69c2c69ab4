#pragma once
#include <string>

#include "hub/BuildingBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class ClipPlayer;
}

// The information sign: walking in slides its notice in (with the open sound), walking out
// slides it away. The notice (`_nodeUI`) starts hidden.
// Template settings: _nodeUI, _animation, _aniShow, _aniHide.
class BuildInfo : public BuildingBase {
 public:
  sw::ObjectRef _nodeUI;
  sw::Ref<sw::ClipPlayer> _animation;
  std::string _aniShow;
  std::string _aniHide;

  static void Reflect(sw::TypeBuilder<BuildInfo>& t);

  void DoRoleIn() override;
  void DoRoleOut() override;

 protected:
  void OnEnable() override;

 private:
  void Play(const std::string& clip, bool show);

  bool _enabledOnce = false;
};
