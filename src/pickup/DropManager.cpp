#include "pickup/DropManager.h"

#include <limits>
#include <string>

#include "level/EnvManager.h"
#include "pickup/DropStarFragment.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/GResource.h"
#include "shell/ZKPoolTrace.h"
#include "tables/GTableData.h"

namespace sw {

namespace {

std::string Describe(GTable::DropID id) {
  std::string text = std::to_string(static_cast<int>(id));
  std::string_view name = EnumName(id);
  if (!name.empty()) text += " (" + std::string(name) + ")";
  return text;
}

bool InRect(Vec2 p, const WorldRect& r) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

}  // namespace

DropBase* DropManager::AddDrop(GTable::DropID id, Vec3 position, const std::any& data) {
  Entry* entry = PoolFor(id);
  DropBase* drop = entry ? entry->pool.GetItem() : nullptr;
  if (!drop) return nullptr;
  ZKPool<DropBase>* pool = &entry->pool;
  drop->ActionEnd = [pool](DropBase* done) { pool->ResetItem(done); };
  drop->Init(position);
  drop->InitExtraData(data);
  drop->SetShow(true);
  return drop;
}

void DropManager::AddDrop(GTable::DropID id, int number, Vec3 position, const std::any& data) {
  for (int i = 0; i < number; ++i) {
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

const ZKPool<DropBase>* DropManager::Pool(GTable::DropID id) const {
  auto it = _dic_drops.find(id);
  return it == _dic_drops.end() ? nullptr : &it->second->pool;
}

DropManager::Entry* DropManager::PoolFor(GTable::DropID id) {
  auto it = _dic_drops.find(id);
  if (it != _dic_drops.end()) return it->second->broken ? nullptr : it->second.get();

  auto owned = std::make_unique<Entry>();
  Entry* entry = owned.get();
  _dic_drops.emplace(id, std::move(owned));

  GTableData* tables = GTableData::Instance();
  if (!tables || !tables->DDrop().Contains(id)) {
    Log::Error("DropManager: the drop table has no row for drop " + Describe(id));
    entry->broken = true;
    return nullptr;
  }
  const std::string& path = tables->DDrop().Info(id).Prefab;
  std::shared_ptr<GPrefab> prefab = GResource::Instance()->Load<GPrefab>(path);
  if (!prefab) {
    Log::Error("DropManager: drop " + Describe(id) + ": the template \"" + path + "\" does not exist");
    entry->broken = true;
    return nullptr;
  }
  entry->pool.Prefab = *prefab;
  entry->pool.FuncNew = [this, entry, id] { return Make(*entry, id); };
  entry->pool.ActionReset = [](DropBase* drop) { drop->Reset(); };
  return entry;
}

DropBase* DropManager::Make(Entry& entry, GTable::DropID id) {
  SceneObject* object = entry.pool.Prefab.Instantiate(&Object());
  if (!object) return nullptr;
  auto* drop = object->GetComponent<DropBase>();
  if (!drop) {
    Log::Error("DropManager: drop " + Describe(id) + ": the template \"" + entry.pool.Prefab.Path +
               "\" carries no drop component on its root");
    GetEngine().Destroy(object);
    entry.broken = true;
    return nullptr;
  }
  if (!entry.idChecked && drop->DropID != id) {
    Log::Warning("DropManager: the template \"" + entry.pool.Prefab.Path + "\" says DropID " +
                 Describe(drop->DropID) + " but the drop table lists it under " + Describe(id));
  }
  entry.idChecked = true;
  return drop;
}

void DropManager::OnSingletonCreate() {
  _stateWriter = GetEngine().AddStateWriter([this](Json& fields) {
    for (const auto& [id, entry] : _dic_drops) {
      if (!entry->broken) TracePool(fields, "drop", static_cast<int>(id), entry->pool);
    }
  });
}

void DropManager::OnSingletonDestroy() {
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
  // A drop moved out from under the manager outlives its pool: it must not reach it.
  for (auto& [id, entry] : _dic_drops) {
    entry->pool.ForEachItem([](DropBase* drop) { drop->ActionEnd = nullptr; });
  }
}

SW_REGISTER_COMPONENT(DropManager);

}  // namespace sw
