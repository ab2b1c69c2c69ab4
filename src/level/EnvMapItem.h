#pragma once
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

namespace sw {

// One floor tile of a map: a band `Height` units tall, centred on its object. Maps stack them
// edge to edge and move the lowest above the highest as the frame climbs.
// Template setting: Height.
class EnvMapItem : public Component {
 public:
  float Height = 1;

  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    t.Field("Height", &EnvMapItem::Height);
  }

  float ItemHeight() const { return Height; }
  // World y of the tile's centre; setting it keeps x.
  float PositionY() const;
  void SetPositionY(float y);
  void SetPosition(Vec3 pos);
};

// The regions' floor tiles: the same tile, named so a template says which region it belongs to.
class EnvMapGardenItem : public EnvMapItem {};
class EnvMapDesertItem : public EnvMapItem {};
class EnvMapOceanItem : public EnvMapItem {};
class EnvMapAbyssItem : public EnvMapItem {};

}  // namespace sw
