#pragma once
#include <vector>

#include "level/EnvMap.h"
#include "platform/scene/Routine.h"

namespace sw {

class SpriteRenderer;

// The last boss level's endless zoom: no side walls, no floor, a frame that never climbs (its
// speed is 0), and background layers that grow from one recorded scale to the next, the
// biggest going to the back of the queue as the smallest each period, where it fades in. Once
// the role exists its drift with the scene is switched off.
// Template settings: _bgs (paths of the layers' sprite renderers, biggest first), _bgScaleTime
// (seconds of game time per step), _sortMax (the sorting order of the first layer), plus the map's.
class EnvMapBoss2 : public EnvMap {
 public:
  static void Reflect(TypeBuilder<EnvMapBoss2>& t);

  void InitVerticalWall() override;

  // The layers in their current order, first (biggest, drawn on top) to last.
  const std::vector<SpriteRenderer*>& Layers() const { return _layers; }
  const std::vector<Vec2>& LayerScales() const { return _bgScale; }

 protected:
  void Build() override;
  void OnUpdate(float dt) override;

 private:
  Routine StopRoleDrift();

  std::vector<Ref<SpriteRenderer>> _bgs;
  float _bgScaleTime = 1;
  int _sortMax = 0;
  // One entry more than the layers: the first layer's recorded scale plus (2, 2) in front.
  std::vector<Vec2> _bgScale;
  float _curScaleTime = 0;
  std::vector<SpriteRenderer*> _layers;
};

}  // namespace sw
