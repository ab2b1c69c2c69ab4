/*
 * Launches bullets from pools keyed by bullet id and takes them back when they end. A request goes
 * through PoolFor, which opens the id's pool from the table row's prefab path and wires new
 * bullets to ReturnToPool. A bullet's ActionEnd then leads back to the pool named by its BulletID,
 * so that field must stay equal to the id it was made for. A state writer reports the pools while
 * the singleton lives.
 */
#include "bullet/BulletManager.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "tables/GTableData.h"

namespace sw {

BulletBase* BulletManager::AddBullet(GTable::BulletID id, const BulletBase::Info& info) {
  BulletBase* bullet = GetEffect(id);
  if (!bullet) return nullptr;
  // Init comes before SetShow, so the bullet already has its new position and camp when it
  // appears.
  bullet->Init(info);
  bullet->SetShow(true);
  return bullet;
}

BulletBase* BulletManager::GetEffect(GTable::BulletID id) {
  ZKPool<BulletBase>* pool = PoolFor(id);
  return pool ? pool->GetItem() : nullptr;
}

void BulletManager::Reserve(GTable::BulletID id, size_t count) {
  if (ZKPool<BulletBase>* pool = PoolFor(id)) pool->Reserve(count);
}

const ZKPool<BulletBase>* BulletManager::Pool(GTable::BulletID id) const { return _dic_bullets.Pool(id); }

ZKPool<BulletBase>* BulletManager::PoolFor(GTable::BulletID id) {
  using Pools = decltype(_dic_bullets);
  auto rowPath = [id]() -> const std::string* {
    GTableData* tables = GTableData::Instance();
    // Null stands for no table data or no row; otherwise the pointer refers to the row's own
    // string.
    return tables && tables->DBullet().Contains(id) ? &tables->DBullet().Info(id).Prefab : nullptr;
  };
  return _dic_bullets.Open(
      id, Object(), rowPath, [](SceneObject& root) { return root.GetComponent<BulletBase>(); },
      [this, id](BulletBase& bullet, bool, const std::string& path) {
        // ReturnToPool picks the pool by this field, so a template carrying another id would send
        // its bullets to the wrong pool or to none.
        if (bullet.BulletID != id) {
          Log::Warning("BulletManager: the template \"" + path + "\" says BulletID " +
                       Pools::Describe(bullet.BulletID) + " but the bullet table lists it under " +
                       Pools::Describe(id));
          // It belongs to the pool it was made for.
          bullet.BulletID = id;
        }
        bullet.ActionEnd = [this](BulletBase* done) { ReturnToPool(done); };
      });
}

void BulletManager::ReturnToPool(BulletBase* bullet) {
  if (ZKPool<BulletBase>* pool = _dic_bullets.Pool(bullet->BulletID)) pool->ResetItem(bullet);
}

int BulletManager::MonsterBulletCount() const {
  int count = 0;
  _dic_bullets.ForEachPool([&count](GTable::BulletID, const ZKPool<BulletBase>& pool) {
    // The comparison adds 0 or 1: camps Enemy, Friendly, Enemy give 2.
    pool.ForEachItem([&count](const BulletBase* bullet) { count += bullet->GetInfo().Camp != ActorBase::Camp::Friendly; });
  });
  return count;
}

void BulletManager::OnSingletonCreate() {
  _stateWriter = GetEngine().AddStateWriter([this](Json& fields) {
    _dic_bullets.Trace(fields, "bullet");
    fields["monsterBullets"] = MonsterBulletCount();
  });
}

void BulletManager::OnSingletonDestroy() {
  // The writer captures this manager, so it must be gone before the manager is.
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
  // A bullet moved out from under the manager outlives its pool: it must not reach it.
  _dic_bullets.ForEachPool([](GTable::BulletID, const ZKPool<BulletBase>& pool) {
    pool.ForEachItem([](BulletBase* bullet) { bullet->ActionEnd = nullptr; });
  });
}

SW_REGISTER_COMPONENT(BulletManager);

}  // namespace sw
