#include "bullet/BulletManager.h"

#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "shell/GResource.h"
#include "shell/ZKPoolTrace.h"
#include "tables/GTableData.h"

namespace sw {

namespace {

std::string Describe(GTable::BulletID id) {
  std::string text = std::to_string(static_cast<int>(id));
  std::string_view name = EnumName(id);
  if (!name.empty()) text += " (" + std::string(name) + ")";
  return text;
}

}  // namespace

BulletBase* BulletManager::AddBullet(GTable::BulletID id, const BulletBase::Info& info) {
  BulletBase* bullet = GetEffect(id);
  if (!bullet) return nullptr;
  bullet->Init(info);
  bullet->SetShow(true);
  return bullet;
}

BulletBase* BulletManager::GetEffect(GTable::BulletID id) {
  Entry* entry = PoolFor(id);
  return entry ? entry->pool.GetItem() : nullptr;
}

const ZKPool<BulletBase>* BulletManager::Pool(GTable::BulletID id) const {
  auto it = _dic_bullets.find(id);
  return it == _dic_bullets.end() || it->second->broken ? nullptr : &it->second->pool;
}

BulletManager::Entry* BulletManager::PoolFor(GTable::BulletID id) {
  auto it = _dic_bullets.find(id);
  if (it != _dic_bullets.end()) return it->second->broken ? nullptr : it->second.get();

  auto owned = std::make_unique<Entry>();
  Entry* entry = owned.get();
  _dic_bullets.emplace(id, std::move(owned));

  GTableData* tables = GTableData::Instance();
  if (!tables || !tables->DBullet().Contains(id)) {
    Log::Error("BulletManager: the bullet table has no row for bullet " + Describe(id));
    entry->broken = true;
    return nullptr;
  }
  const std::string& path = tables->DBullet().Info(id).Prefab;
  std::shared_ptr<GPrefab> prefab = GResource::Instance()->Load<GPrefab>(path);
  if (!prefab) {
    Log::Error("BulletManager: bullet " + Describe(id) + ": the template \"" + path + "\" does not exist");
    entry->broken = true;
    return nullptr;
  }
  entry->pool.Prefab = *prefab;
  entry->pool.FuncNew = [this, entry, id] { return Make(*entry, id); };
  entry->pool.ActionReset = [](BulletBase* bullet) { bullet->Reset(); };
  return entry;
}

BulletBase* BulletManager::Make(Entry& entry, GTable::BulletID id) {
  SceneObject* object = entry.pool.Prefab.Instantiate(&Object());
  if (!object) return nullptr;
  auto* bullet = object->GetComponent<BulletBase>();
  if (!bullet) {
    Log::Error("BulletManager: bullet " + Describe(id) + ": the root of the template \"" + entry.pool.Prefab.Path +
               "\" carries no bullet component");
    GetEngine().Destroy(object);
    entry.broken = true;
    return nullptr;
  }
  if (bullet->BulletID != id) {
    Log::Warning("BulletManager: the template \"" + entry.pool.Prefab.Path + "\" says BulletID " +
                 Describe(bullet->BulletID) + " but the bullet table lists it under " + Describe(id));
    // It belongs to the pool it was made for.
    bullet->BulletID = id;
  }
  bullet->ActionEnd = [this](BulletBase* done) { ReturnToPool(done); };
  return bullet;
}

void BulletManager::ReturnToPool(BulletBase* bullet) {
  auto it = _dic_bullets.find(bullet->BulletID);
  if (it != _dic_bullets.end()) it->second->pool.ResetItem(bullet);
}

void BulletManager::OnSingletonCreate() {
  _stateWriter = GetEngine().AddStateWriter([this](Json& fields) {
    ForEachPool([&](GTable::BulletID id, const ZKPool<BulletBase>& pool) {
      TracePool(fields, "bullet", static_cast<int>(id), pool);
    });
  });
}

void BulletManager::OnSingletonDestroy() {
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
  // A bullet moved out from under the manager outlives its pool: it must not reach it.
  for (auto& [id, entry] : _dic_bullets) {
    for (BulletBase* bullet : entry->pool.Items()) bullet->ActionEnd = nullptr;
  }
}

SW_REGISTER_COMPONENT(BulletManager);

}  // namespace sw
