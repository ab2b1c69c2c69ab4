// Engine-timed calls of the families belong to the monster: they go with it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MonsterFixture.h"
#include "actor/ActorManager.h"
#include "bullet/BulletManager.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterRenderer1403.h"
#include "monster/MonsterRendererBody.h"
#include "monster/MonsterShield1402.h"
#include "monster/MonsterSkill1303.h"
#include "monster/MonsterSkill1402.h"
#include "monster/MonsterWeapon1401.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TimerSet.h"
#include "shell/GEventKey.h"
#include "tables/GTableData.h"
#include "tables/GTableMonster.h"

namespace sw::monster_test {
namespace {

using Type = ActorBase::Type;

struct Pending {
  const Component* owner = nullptr;
  std::string name;
};

// Each family's delayed call, started on a fresh monster: the component that owns it and its name.
TEST_F(MonsterFixture, AMonstersDelayedCallsEndWithItsDestruction) {
  engine().CreateObject("BulletManager").AddComponent<BulletManager>();
  struct Case {
    int id;
    std::function<Pending(MonsterActor&)> start;
  };
  auto hitEyes = [](MonsterActor& m) {
    m.BeAttack(1, Vec3(m.GetPosition().xy() + Vec2(0, -0.5f)), Type::Weapon);
    return Pending{m.ActorRender, MonsterRendererBody::kEyeTimer};
  };
  const Case cases[] = {
      {1301, hitEyes},
      {1302, hitEyes},
      {1403,
       [](MonsterActor& m) {
         m.BeAttack(1, Vec3(m.GetPosition().xy() + Vec2(0, -0.5f)), Type::Weapon);
         return Pending{m.ActorRender, MonsterRenderer1403::kHitEndTimer};
       }},
      {1303,
       [](MonsterActor& m) {
         auto* skill = ComponentCast<MonsterSkill1303>(m.ActorSkill);
         skill->AnimationMoveEvent();
         return Pending{skill, MonsterSkill1303::kStopTimer};
       }},
      {1401,
       [](MonsterActor& m) {
         auto* blade = m.Object().GetComponentInChildren<MonsterWeapon1401>();
         blade->Shatter();
         return Pending{blade, MonsterWeapon1401::kColliderOffTimer};
       }},
      {1402, [](MonsterActor& m) { return Pending{m.ActorSkill, MonsterSkill1402::kShotTimer}; }},
  };
  float x = 0;
  for (const Case& c : cases) {
    x += 20;
    MonsterActor& m = Make(c.id, {x, 0});
    const Pending p = c.start(m);
    ASSERT_NE(p.owner, nullptr) << c.id;
    const int owner = p.owner->InstanceId();
    EXPECT_TRUE(engine().Timers().IsPending(owner, p.name)) << c.id << " " << p.name;
    m.Destroy();
    Run(1.0 / 60);
    EXPECT_FALSE(engine().Timers().IsPending(owner, p.name)) << c.id << " " << p.name;
  }
  Run(4);  // past every delay: nothing calls into a gone monster
}

// The burst flower and the carrier leave at once: they are destroyed at the end of the frame, so the
// blow that broke them finishes: the combo counts and the body is still found until then.
TEST_F(MonsterFixture, BonusObjectsLeavingAtOnceStillFinishTheBlow) {
  engine().CreateObject("BulletManager").AddComponent<BulletManager>();
  EventLog& combo = Log(GEventKey::COMBO_ADD);
  float x = 0;
  for (int id : {103, 201}) {
    x += 20;
    MonsterActor& m = Make(id, {x, 0});
    const int key = m.InstanceID();
    combo.args.clear();
    m.BeAttack(GTableData::Instance()->DMonster().Info(id).HP, {x, -0.4f}, Type::Weapon);
    EXPECT_EQ(m.ActorState, ActorBase::State::Die) << id;
    EXPECT_EQ(combo.args, std::vector<int>{1}) << id;
    Run(1.0 / 60);
    EXPECT_EQ(ActorManager::Instance()->GetActor(key), nullptr) << id;
  }
}

}  // namespace
}  // namespace sw::monster_test
