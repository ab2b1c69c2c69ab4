/*
 * Builds a side wall as a column of equally spaced tiles, then keeps it around the climbing frame
 * by reusing the lowest tile at the top. The order of _walls, lowest first, is shared state: the
 * climb check, the box placement and the strike lookup read heights from its ends. InitData has to
 * run first, since it sets the pitch and fills the column; until then the other calls find no
 * tiles and do nothing to them.
 */
#include "level/EnvWallHorizontal.h"

#include <algorithm>
#include <cmath>

#include "actor/ActorBase.h"
#include "actor/ActorManager.h"
#include "fx/EffectManager.h"
#include "level/EnvWallHRenderer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/scene/Engine.h"
#include "shell/GGameConfig.h"
#include "shell/GResource.h"

namespace sw {

void EnvWallHorizontal::Reflect(TypeBuilder<EnvWallHorizontal>& t) {
  t.Field("_isLeft", &EnvWallHorizontal::_isLeft).Field("_box", &EnvWallHorizontal::_box);
}

// The box set in the template wins; otherwise the wall's own object is searched on each call.
BoxCollider* EnvWallHorizontal::Box() const {
  if (BoxCollider* box = _box.Get()) return box;
  return Object().GetComponent<BoxCollider>();
}

void EnvWallHorizontal::InitData(const std::vector<std::shared_ptr<GPrefab>>& prefabs, float top, float bottom) {
  if (prefabs.empty()) return;
  const GGameConfig& config = GGameConfig::Instance();
  // The pitch comes from the first template's tile.
  float height = 0;
  // The height can only be read from a live tile, so one is made for measuring and destroyed at
  // once.
  if (SceneObject* probe = prefabs.front()->Instantiate(&Object())) {
    if (auto* tile = probe->GetComponentInChildren<EnvWallHRenderer>()) height = tile->Height;
    GetEngine().DestroyImmediate(probe);
  }
  // Written as a negation so that NaN is refused too; the height is a divisor below.
  if (!(height > 0)) {
    Log::Error("EnvWallHorizontal: the side-wall tile \"" + prefabs.front()->Path + "\" has no Height above 0");
    return;
  }
  _wallHeight = height;
  const float start = bottom - config.WallBottomOffset;
  // Say start is -12, the upper end 12 and the tile height 5: 24 / 5 = 4.8 rounds up to 5 tiles,
  // at -12, -7, -2, 3 and 8.
  const int count = static_cast<int>(std::ceil(std::abs(config.WallTopOffset + top - start) / _wallHeight));
  const float x = _isLeft ? config.WallLeft : config.WallRight;
  _walls.reserve(static_cast<size_t>(std::max(count, 0)));
  Random& random = GetEngine().Random();
  for (int i = 0; i < count; ++i) {
    const auto& prefab = prefabs[static_cast<size_t>(random.Range(0, static_cast<int>(prefabs.size())))];
    EnvWallHRenderer* tile = prefab->Instantiate<EnvWallHRenderer>(&Object());
    if (!tile) {
      Log::Error("EnvWallHorizontal: the template \"" + prefab->Path + "\" carries no side-wall tile");
      continue;
    }
    tile->SetPosition({x, start + _wallHeight * static_cast<float>(i), 0});
    tile->SetLeft(_isLeft);
    _walls.push_back(tile);
  }
  if (BoxCollider* box = Box(); box && !_walls.empty()) {
    box->SetSize({0.9f, std::abs(_walls.front()->PositionY() - _walls.back()->PositionY())});
    // Tile heights are world values while the offset is local, so the middle is converted.
    box->SetOffset(Object().InverseTransformPoint({x, (_walls.front()->PositionY() + _walls.back()->PositionY()) / 2}));
    box->SetEnabled(true);
  }
}

void EnvWallHorizontal::CheckMove(float top) {
  if (_walls.size() < 2) return;
  // With tiles at -12, -7, -2, 3 and 8, a top of 3.1 passes the second-highest and sends the
  // lowest to 13. The size check above keeps this index valid.
  if (!(top > _walls[_walls.size() - 2]->PositionY())) return;
  EnvWallHRenderer* lowest = _walls.front();
  lowest->SetPositionY(_walls.back()->PositionY() + _wallHeight);
  // Puts the moved tile last, so the list stays sorted by height.
  std::rotate(_walls.begin(), _walls.begin() + 1, _walls.end());
  UpdateBoxColOffset();
}

void EnvWallHorizontal::UpdateBoxColOffset() {
  BoxCollider* box = Box();
  if (!box || _walls.empty()) return;
  const float mid = (_walls.front()->PositionY() + _walls.back()->PositionY()) / 2;
  // The offset is in this object's units: keep its x, move its y to the column's middle.
  const Vec2 worldX = Object().TransformPoint(box->Offset());
  box->SetOffset(Object().InverseTransformPoint({worldX.x, mid}));
}

int EnvWallHorizontal::TileIndexAt(float y) const {
  if (_walls.empty() || !(_wallHeight > 0)) return -1;
  const float at = (y - _walls.front()->PositionY()) / _wallHeight;
  const int last = static_cast<int>(_walls.size()) - 1;
  // Must come before the clamp, which lets NaN through to the integer conversion.
  if (!std::isfinite(at)) return 0;
  // With the lowest tile at -12 and a pitch of 5, y = 1 gives 2.6 and index 3, while y = 0.5 gives
  // 2.5 and index 2. The inner clamp keeps far-off heights within int range before rounding.
  return std::clamp(RoundHalfEvenToInt(std::clamp(at, -1.f, static_cast<float>(last) + 1)), 0, last);
}

void EnvWallHorizontal::OnTriggerEnter(const ContactEvent& ev) {
  ActorManager* registry = ActorManager::Existing();
  ActorBase* actor = registry ? registry->GetActor(ev.objectId) : nullptr;
  if (!actor || actor->ActorType != ActorBase::Type::Weapon) return;
  BoxCollider* box = Box();
  Vec2 p = ev.object ? ev.object->Position() : Object().Position();
  if (box && ev.collider) {
    const ColliderDistance d = box->Distance(*ev.collider);
    // Prefers the point on this box from the distance query; if that is invalid, the box's closest
    // point to the blade's position.
    p = d.isValid ? d.pointA : box->ClosestPoint(p);
  }
  if (EffectManager* effects = EffectManager::Instance()) effects->AddEffect(GTable::EffectID::Hit_Wave_1, p);
  const int k = TileIndexAt(p.y);
  if (k < 0) return;
  EnvWallHRenderer* tile = _walls[static_cast<size_t>(k)];
  tile->PlayAni();
  if (actor->ActorCamp == ActorBase::Camp::Friendly) tile->PlayHitSound();
}

SW_REGISTER_COMPONENT(EnvWallHorizontal);

}  // namespace sw
