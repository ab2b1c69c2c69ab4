/*
 * Places a floor tile through its object's world position. SetPosition passes on only x and y of
 * the given point, so its z has no effect.
 */
#include "level/EnvMapItem.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"

namespace sw {

float EnvMapItem::PositionY() const { return Object().Position().y; }

void EnvMapItem::SetPositionY(float y) { Object().SetPosition({Object().Position().x, y}); }

void EnvMapItem::SetPosition(Vec3 pos) { Object().SetPosition(pos.xy()); }

SW_REGISTER_COMPONENT(EnvMapItem);
SW_REGISTER_COMPONENT(EnvMapGardenItem);
SW_REGISTER_COMPONENT(EnvMapDesertItem);
SW_REGISTER_COMPONENT(EnvMapOceanItem);
SW_REGISTER_COMPONENT(EnvMapAbyssItem);

}  // namespace sw
