#pragma once
#include <vector>

#include "level/EnvActor.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ClipPlayer;
class EnvGrassFly;
class SpriteRenderer;

// A tuft of grass: the role's blade (a friendly weapon) mows it at once, whatever its life,
// for star fragments, combo time and the MowGrass factor; anything else passing through only
// shakes it. It blocks nothing.
// Template settings: _animation (the idle sway's player), _nodeRenderer (the tuft), _nodeFly
// (the hidden node holding the blades), plus the actor's.
class EnvGrass : public EnvActor {
 public:
  static constexpr const char* kEedAnimationSpeed = "EedAnimationSpeed";
  static constexpr const char* kDestroySelf = "DestroySelf";

  EnvGrass() { ActorType = Type::Grass; }
  static void Reflect(TypeBuilder<EnvGrass>& t);

  // The tuft shakes: its sway plays 5 times as fast for 0.5 s.
  void DoAnimation();
  void EedAnimationSpeed();
  int Star() const { return _star; }
  const std::vector<EnvGrassFly*>& FlyNodes() const { return _flyNodes; }

  void DoState() override;
  void OnTriggerEnter(const ContactEvent& ev) override;

 protected:
  void OnTableReady(const GTable::Obstacle& row) override;

 private:
  Ref<ClipPlayer> _animation;
  ObjectRef _nodeRenderer;
  ObjectRef _nodeFly;
  std::vector<EnvGrassFly*> _flyNodes;
  int _star = 0;
};

}  // namespace sw
