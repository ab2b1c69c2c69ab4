#pragma once
#include "bullet/BU1014CactusSpikes.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The small pistol's shot: it flies, ends and bursts exactly as the cactus spike does, with its
// own id, look and pool. Template settings: those of the spike.
class BU1015Pistol : public BU1014CactusSpikes {
 public:
  static void Reflect(TypeBuilder<BU1015Pistol>& t);
};

}  // namespace sw
