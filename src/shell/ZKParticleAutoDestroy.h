#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace sw {

class ParticleEmitter;

// Destroys its object once its particle systems (on the object and below) have run: after the
// longest main duration, in engine seconds, from the start; at once when there are none.
class ZKParticleAutoDestroy : public Component {
 public:
  float Lifetime() const { return lifetime_; }

 protected:
  void OnStart() override;

 private:
  std::vector<ParticleEmitter*> _particles;
  float lifetime_ = 0;
};

}  // namespace sw
