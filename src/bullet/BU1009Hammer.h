#pragma once
#include <string>

#include "bullet/BulletBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ClipPlayer;

// The hammer that falls on a stone the role's blade struck and breaks it. Its launch's Extra is
// the stone's registry id (an int); the hammer takes the stone's place, plays its fall, and at
// the clip's end event sets the stone dying, when it is still registered and not dead, then
// ends. Without its clip it strikes at once.
// Template settings: _animation (the clip player), _clipName (the fall), plus the bullet's.
class BU1009Hammer : public BulletBase {
 public:
  static constexpr const char* kEventEnd = "AniEventEnd";

  static void Reflect(TypeBuilder<BU1009Hammer>& t);

  void Init(const Info& in) override;
  void Reset() override;

  int StoneID() const { return _stoneID; }

  Ref<ClipPlayer> _animation;
  std::string _clipName{"HammerFall"};

 private:
  void Strike();

  int _stoneID = 0;
  bool _handlerAdded = false;
};

}  // namespace sw
