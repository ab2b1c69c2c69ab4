#pragma once
#include "bullet/BulletBase.h"
#include "shell/ZKPool.h"
#include "shell/ZKSingletonInScene.h"
#include "shell/ZKTablePools.h"

namespace sw {

// Hands out bullets ready to fly, one pool per bullet id, for the scene it is placed in. Every
// bullet is made under the manager's own node and goes back, through its ActionEnd, to the pool
// of the id it was asked for. Callers keep the bullet only when they must talk to it later.
//
//   BulletBase::Info info;
//   info.Camp = ActorBase::Camp::Enemy; info.Position = muzzle; info.Direction = {0, -1, 0};
//   info.Speed = 4; info.Atk = 1;
//   if (auto* bullets = BulletManager::Instance()) bullets->AddBullet(GTable::BulletID::Monster1101, info);
class BulletManager : public ZKSingletonInScene<BulletManager> {
 public:
  // A pooled bullet of `id`, launched with a copy of `info` and shown; null (with an error in
  // the log, once per id) when the bullet table has no row for `id` or its template is broken.
  BulletBase* AddBullet(GTable::BulletID id, const BulletBase::Info& info);
  // The pool's next free bullet of `id`, neither launched nor shown.
  BulletBase* GetEffect(GTable::BulletID id);

  SceneObject& BulletParent() const { return Object(); }
  // Makes the pool of `id` hold at least `count` bullets before they are needed (a fight's peak,
  // at its start): frames under that peak then make and allocate nothing. Broken rows are logged
  // as AddBullet logs them.
  void Reserve(GTable::BulletID id, size_t count);
  // The pool of `id`, or null before its first request.
  const ZKPool<BulletBase>* Pool(GTable::BulletID id) const;
  // Bullets handed out and not yet back of every camp but Friendly: the monsters' shots in the air.
  int MonsterBulletCount() const;
  // Every pool made so far, by id.
  template <class F>
  void ForEachPool(F&& f) const {
    _dic_bullets.ForEachPool(f);
  }

 protected:
  // Lists its pools on the trace's "state" line, and "monsterBullets", the MonsterBulletCount.
  void OnSingletonCreate() override;
  void OnSingletonDestroy() override;

 private:
  ZKPool<BulletBase>* PoolFor(GTable::BulletID id);
  void ReturnToPool(BulletBase* bullet);

  ZKTablePools<GTable::BulletID, BulletBase> _dic_bullets{"BulletManager", "bullet"};
  int _stateWriter = 0;
};

}  // namespace sw
