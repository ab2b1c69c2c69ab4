#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ClipPlayer;

// A summoning cloud beside the final boss. PlayShow shows it and plays clip 0 (appear);
// PlayBoom turns its burst node to a random angle and plays clip 1 (burst), whose "AniBoomEnd"
// event hides the cloud. Template settings: _animation, _aniName, _tranBoom.
class Monster5103Cloud : public Component {
 public:
  void SetShow(bool show);
  void SetPosition(Vec3 pos);
  Vec3 Position() const;
  void PlayShow();
  void PlayBoom();
  void AniBoomEnd();

  static void Reflect(TypeBuilder<Monster5103Cloud>& t);

  Ref<ClipPlayer> _animation;
  std::vector<std::string> _aniName;
  ObjectRef _tranBoom;

 protected:
  void OnDestroy() override;

 private:
  void Play(int index);
  int _boomEndHandler = 0;
};

}  // namespace sw
