/*
 * Takes drops from one pool per kind, sets them up and wires each to return to its pool through
 * ActionEnd. Both AddDrop forms and Reserve reach a pool through PoolFor, which opens it from the
 * drop table's row, while Pool only looks one up. OnSingletonCreate and OnSingletonDestroy add and
 * remove the writer that traces the pools.
 */
#include "pickup/DropManager.h"

#include <limits>
#include <string>

#include "level/EnvManager.h"
#include "pickup/DropStarFragment.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableData.h"

namespace sw {

namespace {

bool InRect(Vec2 p, const WorldRect& r) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

}  // namespace

DropBase* DropManager::AddDrop(GTable::DropID id, Vec3 position, const std::any& data) {
  ZKPool<DropBase>* pool = PoolFor(id);
  // Ground dots stay until the scene ends: past the cap the oldest is taken up and reused, so a
  // long fight neither grows the pool nor the scene without end.
  if (pool && id == GTable::DropID::GroundDot && pool->InUseCount() >= kMaxGroundDots) {
    // Freed before GetItem is called, so the spill that would be dot 301 finds a place and the
    // count stays at 300.
    if (DropBase* oldest = pool->OldestItem()) pool->ResetItem(oldest);
  }
  DropBase* drop = pool ? pool->GetItem() : nullptr;
  if (!drop) return nullptr;
  // The callback holds a bare pool pointer, which is why OnSingletonDestroy clears it on each drop
  // still in a pool.
  drop->ActionEnd = [pool](DropBase* done) { pool->ResetItem(done); };
  drop->Init(position);
  // Must follow Init: DropStarFragment::Init clears _isAutoGet, so data handed over earlier would
  // be lost. Showing the drop comes last, when its position is set.
  drop->InitExtraData(data);
  drop->SetShow(true);
  return drop;
}

void DropManager::AddDrop(GTable::DropID id, int number, Vec3 position, const std::any& data) {
  for (int i = 0; i < number; ++i) {
    // The first failure ends the batch, so a kind without a usable pool isn't tried `number`
    // times.
    if (!AddDrop(id, position, data)) return;
  }
}

DropStarFragment* DropManager::GetClosetStarFragmentInScreen(Vec3 pos) const {
  const ZKPool<DropBase>* pool = Pool(GTable::DropID::StarFragment);
  if (!pool) return nullptr;
  const EnvManager* env = EnvManager::Instance();
  const WorldRect screen = env ? env->ScreenRectInWorld() : WorldRect{};
  DropStarFragment* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  pool->ForEachItem([&](DropBase* drop) {
    auto* fragment = dynamic_cast<DropStarFragment*>(drop);
    // Skips drops that aren't fragments, those still spilling (collider off) and those already
    // flying to a collector.
    if (!fragment || !fragment->IsCanPickUp() || fragment->IsPickUp()) return;
    const Vec2 at = fragment->Position().xy();
    if (env && !InRect(at, screen)) return;
    const float distance = Vec2::Distance(at, pos.xy());
    if (distance < bestDistance) {
      bestDistance = distance;
      best = fragment;
    }
  });
  return best;
}

const ZKPool<DropBase>* DropManager::Pool(GTable::DropID id) const { return _dic_drops.Pool(id); }

void DropManager::Reserve(GTable::DropID id, size_t count) {
  if (ZKPool<DropBase>* pool = PoolFor(id)) pool->Reserve(count);
}

ZKPool<DropBase>* DropManager::PoolFor(GTable::DropID id) {
  using Pools = decltype(_dic_drops);
  // Yields the template path from the drop table, or null when the tables aren't there or have no
  // row for `id`.
  auto rowPath = [id]() -> const std::string* {
    GTableData* tables = GTableData::Instance();
    return tables && tables->DDrop().Contains(id) ? &tables->DDrop().Info(id).Prefab : nullptr;
  };
  return _dic_drops.Open(
      id, Object(), rowPath, [](SceneObject& root) { return root.GetComponent<DropBase>(); },
      [id](DropBase& drop, bool first, const std::string& path) {
        // A mismatch is only logged; the drop's own DropID is left as the template set it.
        if (first && drop.DropID != id) {
          Log::Warning("DropManager: the template \"" + path + "\" says DropID " + Pools::Describe(drop.DropID) +
                       " but the drop table lists it under " + Pools::Describe(id));
        }
      });
}

void DropManager::OnSingletonCreate() {
  // The writer captures this manager, so it has to be removed before the manager goes.
  _stateWriter = GetEngine().AddStateWriter([this](Json& fields) { _dic_drops.Trace(fields, "drop"); });
}

void DropManager::OnSingletonDestroy() {
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
  // A drop moved out from under the manager outlives its pool: it must not reach it.
  _dic_drops.ForEachPool([](GTable::DropID, const ZKPool<DropBase>& pool) {
    pool.ForEachItem([](DropBase* drop) { drop->ActionEnd = nullptr; });
  });
}

SW_REGISTER_COMPONENT(DropManager);

}  // namespace sw
