#pragma once
#include <string>

#include "level/EnvActor.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ClipPlayer;
class SpriteFillColor;

// A road sign: takes blows behind the prop's guard until the life of the obstacle row is gone,
// then breaks for star fragments. A dead sign ignores blows.
// Template settings: _fillColor, _animation, _aniCollision, _aniDie, plus the actor's.
class EnvRoadSigns : public EnvActor {
 public:
  static constexpr const char* kDestroySelf = "DestroySelf";

  EnvRoadSigns() { ActorType = Type::RoadSigns; }
  static void Reflect(TypeBuilder<EnvRoadSigns>& t);

  void DoCollision();
  void DoDie();
  int Star() const { return _star; }

  void BeAttack(int damage, Vec3 hitPoint, Type actorType) override;
  void DoState() override;

 protected:
  void OnTableReady(const GTable::Obstacle& row) override;

 private:
  void PlayClip(const std::string& name);

  Ref<SpriteFillColor> _fillColor;
  Ref<ClipPlayer> _animation;
  std::string _aniCollision;
  std::string _aniDie;
  int _star = 0;
};

}  // namespace sw
