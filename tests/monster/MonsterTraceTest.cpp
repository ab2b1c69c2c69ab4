#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "MonsterFixture.h"
#include "bullet/BulletManager.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterManager.h"
#include "platform/scene/Engine.h"

namespace sw::monster_test {
namespace {

std::vector<nlohmann::json> StateLines(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json j = nlohmann::json::parse(line);
    if (j["kind"] == "state") lines.push_back(j);
  }
  return lines;
}

// The state line counts the live monsters by table id and the monsters' shots in the air: a
// hidden monster and a dead body are not live, a shot batted to the role's side is not theirs,
// and a dead walker's two balls are.
TEST_F(MonsterFixture, TheStateLineCountsLiveMonstersByFamilyAndTheirShotsInFlight) {
  auto& bullets = engine().CreateObject("BulletManager").AddComponent<BulletManager>();
  const std::string path = (folder_.Path() / "trace.jsonl").string();
  ASSERT_TRUE(engine().GetTrace().Open(path));
  MonsterActor& first = Make(1101, {-4, 0});
  Make(1101, {-4, 3});
  Make(1204, {4, 3});
  Make(1102, {0, 6}).SetShow(false);
  MonsterActor& walker = Make(1202, {10, 0});
  walker.BeAttack(1000, walker.GetPosition(), ActorBase::Type::Weapon);
  ASSERT_EQ(walker.ActorState, ActorBase::State::Die);
  BulletBase::Info still;
  still.Position = {-20, -20, 0};
  still.Speed = 0;
  still.Camp = ActorBase::Camp::Enemy;
  ASSERT_NE(bullets.AddBullet(GTable::BulletID::Monster1101, still), nullptr);
  still.Position = {-20, 20, 0};
  BulletBase* spent = bullets.AddBullet(GTable::BulletID::Monster1101, still);
  ASSERT_NE(spent, nullptr);
  spent->DoDisappear();  // back in its pool, no longer in the air
  still.Position = {20, -20, 0};
  still.Camp = ActorBase::Camp::Friendly;
  ASSERT_NE(bullets.AddBullet(GTable::BulletID::Monster1101, still), nullptr);
  // No line before what was set out.
  const size_t before = StateLines(path).size();
  Run(1.0);
  first.BeAttack(1000, first.GetPosition(), ActorBase::Type::Weapon);
  Run(1.0);
  engine().GetTrace().Close();

  const std::vector<nlohmann::json> lines = StateLines(path);
  ASSERT_EQ(lines.size(), before + 2);
  const nlohmann::json& a = lines[before];
  EXPECT_EQ(a["monsters"], (nlohmann::json{{"1101", 2}, {"1204", 1}})) << a;
  // The walker's balls fire shots of their own as they land: every bullet out of its pool is
  // the monsters', but for the one on the role's side.
  int out = 0;
  for (const nlohmann::json& pool : a["pools"]) {
    if (pool["kind"] == "bullet") out += pool["inUse"].get<int>();
  }
  EXPECT_EQ(a["monsterBullets"], out - 1) << a["pools"];
  EXPECT_GE(a["monsterBullets"].get<int>(), 3) << "the still shot and the walker's two balls at least";
  const nlohmann::json& b = lines[before + 1];
  EXPECT_EQ(b["monsters"], (nlohmann::json{{"1101", 1}, {"1204", 1}})) << b;
  EXPECT_EQ(b["monsterBullets"], bullets.MonsterBulletCount());
  EXPECT_GE(b["monsterBullets"].get<int>(), 1);
}

}  // namespace
}  // namespace sw::monster_test
