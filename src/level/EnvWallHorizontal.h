#pragma once
#include <memory>
#include <vector>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class BoxCollider;
class EnvWallHRenderer;
struct GPrefab;

// One side wall of the corridor (not an actor itself: an EnvWall on the same object answers for
// it): a column of tiles kept in order from lowest to highest and one box collider over the
// whole column. As the frame climbs, the lowest tile moves above the highest, one per check.
// A blade striking the box shows a wave and makes the struck tile react.
// Template settings: _isLeft, _box (path of the box collider's object).
class EnvWallHorizontal : public Component {
 public:
  static void Reflect(TypeBuilder<EnvWallHorizontal>& t);

  // Builds the column from the tile templates (picked at random) to reach from the configured
  // offset below `bottom` to the offset above `top`. Nothing without templates; a template that
  // carries no tile is skipped.
  void InitData(const std::vector<std::shared_ptr<GPrefab>>& prefabs, float top, float bottom);
  // Moves the lowest tile above the highest once `top` is above the second-highest tile.
  void CheckMove(float top);
  // Centres the box on the column (its x kept).
  void UpdateBoxColOffset();

  bool IsLeft() const { return _isLeft; }
  float WallHeight() const { return _wallHeight; }
  const std::vector<EnvWallHRenderer*>& Walls() const { return _walls; }
  BoxCollider* Box() const;
  // The tile a strike at world height `y` lands on: the nearest tile centre, halves to the even
  // index, clamped to the column. -1 without tiles.
  int TileIndexAt(float y) const;

  void OnTriggerEnter(const ContactEvent& ev) override;

 private:
  bool _isLeft = true;
  Ref<BoxCollider> _box;
  float _wallHeight = 1;
  // Tiles are children of this wall and live as long as it does.
  std::vector<EnvWallHRenderer*> _walls;
};

}  // namespace sw
