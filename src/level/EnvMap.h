#pragma once
#include <memory>
#include <string>
#include <vector>

#include "level/EnvWallHorizontal.h"
#include "level/EnvWallVertical.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class EnvMapItem;
struct GPrefab;

// A map: the frame, the side walls and the floor of one region. It builds itself when first
// enabled (InitVerticalWall, InitHorizontalWall, InitMapItem), after the manager has told it
// whether it is in battle; in battle an ordinary map starts climbing at once and recycles its
// tiles on the frame's periodic check.
// Template settings: _colorBackGround, _wallHorizontals and _wallVertical (paths inside the
// template), _wallMoveSpeed, _wallPrefabs and _mapItemsPrefabs (template paths; the floor in
// bottom-to-top order).
class EnvMap : public Component {
 public:
  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    t.Field("_colorBackGround", &EnvMap::_colorBackGround)
        .Field("_wallHorizontals", &EnvMap::_wallHorizontals)
        .Field("_wallVertical", &EnvMap::_wallVertical)
        .Field("_wallMoveSpeed", &EnvMap::_wallMoveSpeed)
        .Field("_wallPrefabs", &EnvMap::_wallPrefabs)
        .Field("_mapItemsPrefabs", &EnvMap::_mapItemsPrefabs);
  }

  // Virtual operations, in slot order.
  virtual void InitVerticalWall();
  virtual void StartMove();
  virtual void StopMove();
  // The periodic recycling: each side wall, then the floor.
  virtual void CheckMove();
  virtual void InitHorizontalWall();
  virtual void InitMapItem();
  virtual float WallTop() const;
  virtual float WallBottom() const;
  virtual float WallMoveSpeed() const { return _wallMoveSpeed; }

  Color ColorBackGround() const { return _colorBackGround; }
  void SetPosition(Vec3 pos);
  void SetIsInBattle(bool isInBattle) { _isInBattle = isInBattle; }
  bool IsInBattle() const { return _isInBattle; }
  // Moves the lowest floor tile above the highest once `top` is above the highest's centre.
  void CheckItemMove(float top);
  // Authoring aid: stacks every floor tile below the map edge to edge upward from y = -9.6.
  void TestSetMapItemPosition();

  EnvWallVertical* WallVertical() const;
  std::vector<EnvWallHorizontal*> WallHorizontals() const;
  const std::vector<EnvMapItem*>& MapItems() const { return _mapItems; }
  bool IsBuilt() const { return _isBuilt; }

 protected:
  // The build runs once, on the first enable.
  void OnEnable() override;
  // What the first enable does; EnvMapGarden places its trees first, EnvMapBoss2 starts its
  // background instead.
  virtual void Build();
  // Sets the frame up for this map's speed (still outside battle) and, in battle, points its
  // periodic check at CheckMove; true when the frame may climb.
  bool InitFrame();
  // Loads every template of `paths`; a missing one is logged and skipped.
  std::vector<std::shared_ptr<GPrefab>> LoadPrefabs(const std::vector<std::string>& paths) const;

  Color _colorBackGround{0.094f, 0.102f, 0.149f, 1};
  std::vector<Ref<EnvWallHorizontal>> _wallHorizontals;
  Ref<EnvWallVertical> _wallVertical;
  float _wallMoveSpeed = 1;
  std::vector<std::string> _wallPrefabs;
  std::vector<std::string> _mapItemsPrefabs;
  // The live floor tiles, lowest first; children of the map.
  std::vector<EnvMapItem*> _mapItems;
  bool _isInBattle = false;

 private:
  bool _isBuilt = false;
};

}  // namespace sw
