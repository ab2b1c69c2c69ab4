// The bullet manager: bullets by id from one pool per id, launched from a copied record, and
// back to the pool of their own id when they end.
#include <gtest/gtest.h>

#include <fstream>

#include "BulletFixture.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

class BulletManagerTest : public BulletFixture {};

TEST_F(BulletManagerTest, AddBulletLaunchesAPooledBulletFromACopyOfTheRecord) {
  BulletBase::Info info = Shot({1.5f, -2}, {1, 0}, 4, 3, Camp::Friendly);
  info.OwerID = 77;
  info.Extra = 2.5f;
  BulletBase* b = Fire(info);
  ASSERT_NE(b, nullptr);
  info.Atk = 99;  // the caller may reuse its record at once
  info.Position = {9, 9};

  EXPECT_TRUE(b->Object().ActiveSelf());
  EXPECT_TRUE(b->IsFlying());
  EXPECT_EQ(b->Object().Position(), (Vec2{1.5f, -2}));
  EXPECT_EQ(b->ActorCamp, Camp::Friendly);
  EXPECT_EQ(b->ActorType, Type::Bullet);
  EXPECT_EQ(b->BulletID, BulletID::Monster1101);
  EXPECT_EQ(b->GetInfo().Atk, 3);
  EXPECT_EQ(b->GetInfo().OwerID, 77);
  EXPECT_EQ(std::any_cast<float>(b->GetInfo().Extra), 2.5f);
  EXPECT_EQ(b->Object().Parent(), &Bullets().BulletParent());
  EXPECT_EQ(ActorManager::Instance()->GetActor(b->InstanceID()), b);
  EXPECT_TRUE(InUse(BulletID::Monster1101, b));
  EXPECT_EQ(Bullets().Pool(BulletID::Missile), nullptr) << "pools are made on first request";
}

TEST_F(BulletManagerTest, GetEffectNeitherLaunchesNorShows) {
  BulletBase* b = Bullets().GetEffect(BulletID::Monster1101);
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->Object().ActiveSelf());
  EXPECT_FALSE(b->IsFlying());
  EXPECT_TRUE(InUse(BulletID::Monster1101, b));
}

TEST_F(BulletManagerTest, AnEndedBulletStaysRegisteredButHiddenAndIsReusedOldestFirst) {
  BulletBase* a = Fire(Shot({0, 0}));
  BulletBase* b = Fire(Shot({1, 0}));
  ASSERT_NE(a, b);
  int ends = 0;
  CountEnds(a, ends);
  a->DoDisappear();
  a->DoDisappear();  // a second stop of one launch does nothing
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(a->Object().ActiveSelf());
  EXPECT_EQ(ActorManager::Instance()->GetActor(a->InstanceID()), a) << "pooled bullets stay registered";
  // Hidden, it is not found by queries.
  EXPECT_TRUE(ActorManager::Instance()->ActorInCircle({0, 0, 0}, 0.4f, Type::Bullet).empty());

  const ZKPool<BulletBase>* pool = Bullets().Pool(BulletID::Monster1101);
  EXPECT_EQ(pool->InUseCount(), 1u);
  EXPECT_EQ(pool->IdleCount(), 1u);
  b->DoDisappear();
  EXPECT_EQ(Fire(Shot({0, 0})), a);
  EXPECT_EQ(Fire(Shot({0, 0})), b);
  EXPECT_EQ(pool->MadeCount(), 2u);
  EXPECT_EQ(Bullets().Object().Children().size(), 2u);
}

TEST_F(BulletManagerTest, AnIdWithoutATemplateYieldsNoneAndSaysSoOnce) {
  EXPECT_EQ(Bullets().AddBullet(BulletID::None, Shot({0, 0})), nullptr);
  EXPECT_EQ(Bullets().GetEffect(static_cast<BulletID>(4242)), nullptr);
  EXPECT_EQ(Bullets().AddBullet(BulletID::None, Shot({0, 0})), nullptr);
  EXPECT_EQ(log_.CountWarnings("no row for bullet 0 (None)"), 1);
  EXPECT_EQ(log_.CountWarnings("no row for bullet 4242"), 1);
  EXPECT_EQ(Bullets().Object().Children().size(), 0u);
}

TEST_F(BulletManagerTest, ABulletOutlivingItsManagerEndsQuietly) {
  SceneObject& holder = engine_->CreateObject("Holder");
  BulletBase* b = Fire(Shot({0, 0}));
  b->Object().SetParent(&holder);
  engine_->Destroy(&Bullets().Object());
  Run(0.1);
  b->DoDisappear();
  EXPECT_FALSE(b->IsFlying());
  EXPECT_TRUE(b->Object().ActiveSelf()) << "no pool takes it back";
}

// Once a second the trace's state line lists every pool, bullets and effects alike, with what
// it made split into what is out and what waits; a manager that goes takes its entries along.
TEST_F(BulletManagerTest, TheStateLineListsEachPoolWithItsCounts) {
  const std::string path = (folder_.Path() / "trace.jsonl").string();
  ASSERT_TRUE(engine_->GetTrace().Open(path));
  BulletBase* a = Fire(Shot({0, 0}));
  Fire(Shot({1, 0}));
  Fire(Shot({2, 0}));
  a->DoDisappear();  // back to its pool, with its impact effect
  engine_->RunSeconds(1.05);
  engine_->Destroy(&Bullets().Object());
  engine_->RunSeconds(1);
  engine_->GetTrace().Close();

  std::vector<nlohmann::json> pools;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json j = nlohmann::json::parse(line);
    if (j["kind"] == "state") pools.push_back(j.value("pools", nlohmann::json::array()));
  }
  ASSERT_GE(pools.size(), 2u);
  auto bulletEntries = [](const nlohmann::json& list) {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& e : list) {
      if (e["kind"] == "bullet") out.push_back(e);
    }
    return out;
  };
  const std::vector<nlohmann::json> first = bulletEntries(pools.front());
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], (nlohmann::json{{"kind", "bullet"}, {"id", 1001}, {"created", 3}, {"inUse", 2}, {"idle", 1}}));
  bool effects = false;
  for (const nlohmann::json& e : pools.front()) {
    if (e["kind"] != "effect") continue;
    effects = true;
    EXPECT_EQ(e["created"], e["inUse"].get<int>() + e["idle"].get<int>()) << e;
  }
  EXPECT_TRUE(effects) << "the impact effect's pool is listed";
  EXPECT_TRUE(bulletEntries(pools.back()).empty());
}

}  // namespace
}  // namespace sw::test
