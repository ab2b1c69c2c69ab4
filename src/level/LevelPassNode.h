#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ClipPlayer;

// The last level's pass animation: the role is carried under _tranRole while the clip plays;
// the clip's "AniEnd" event counts the whole game as passed and loads the hub afresh (once).
// Template settings: _animation (its clip player), _aniName (the pass clip), _tranRole.
class LevelPassNode : public Component {
 public:
  void SetPosition(Vec3 pos);
  void SetShow(bool show);
  void PlayAni();
  void AniEnd();

  SceneObject* RoleParent() const { return _tranRole.Get(); }
  bool IsEnded() const { return _isEnded; }

  static void Reflect(TypeBuilder<LevelPassNode>& t);

  Ref<ClipPlayer> _animation;
  std::string _aniName{"LevelPass"};
  ObjectRef _tranRole;

 protected:
  void OnDestroy() override;

 private:
  int _endHandler = 0;
  bool _isEnded = false;
};

}  // namespace sw
