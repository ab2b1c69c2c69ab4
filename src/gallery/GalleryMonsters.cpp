#include "gallery/GalleryMonsters.h"

#include <string>

#include "monster/MonsterActor.h"
#include "monster/MonsterManager.h"
#include "monster/MonsterTest.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw::gallery {

void GalleryMonsterShow::Reflect(TypeBuilder<GalleryMonsterShow>& t) {
  t.Field("respawnDelay", &GalleryMonsterShow::respawnDelay);
}

void GalleryMonsterShow::OnStart() {
  GUserData::Instance()->Initial();
  StartRoutine(Watch());
}

Routine GalleryMonsterShow::Watch() {
  MonsterTest* test = Object().GetComponent<MonsterTest>();
  while (test && !test->IsDone()) co_await NextFrame{};
  MonsterManager* manager = MonsterManager::Instance();
  if (!manager) co_return;
  for (SceneObject* child : manager->Object().Children()) {
    auto* monster = child->GetComponent<MonsterActor>();
    if (!monster || monster->IsDie()) continue;
    slots_.push_back({monster->TableID, monster->GetPosition(), child->InstanceId()});
    Listen(*monster, slots_.size() - 1);
  }
}

void GalleryMonsterShow::Listen(ActorBase& monster, size_t slot) {
  monster.ActionDie += [this, slot](ActorBase&) {
    ++deaths_;
    Invoke("GalleryMonsterShow.Respawn" + std::to_string(slot), respawnDelay, [this, slot] { Respawn(slot); });
  };
}

void GalleryMonsterShow::Respawn(size_t slot) {
  Slot& s = slots_[slot];
  if (SceneObject* old = GetEngine().FindObject(s.actorId)) {
    if (auto* body = old->GetComponent<MonsterActor>()) body->Destroy();
  }
  s.actorId = 0;
  MonsterManager* manager = MonsterManager::Instance();
  MonsterActor* monster = manager ? manager->CreateMonster(s.id, ActorBase::Camp::Enemy) : nullptr;
  if (!monster) return;
  monster->SetPosition(s.position);
  s.actorId = monster->Object().InstanceId();
  Listen(*monster, slot);
}

SW_REGISTER_COMPONENT(GalleryMonsterShow);

}  // namespace sw::gallery
