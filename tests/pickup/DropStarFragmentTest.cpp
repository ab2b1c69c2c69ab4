// A star fragment spills in three hops and only then lies collectable; a collector's trigger
// sends it flying; on arrival it adds one fragment to the run and goes back to its pool.
#include <fstream>

#include "DropFixture.h"
#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "equip/EquipCon.h"
#include "equip/EquipStarBurst.h"

namespace sw::test {
namespace {

using GTable::DropID;

class DropStarFragmentTest : public DropFixture {};

TEST_F(DropStarFragmentTest, LiesCollectableOnlyAfterItsThirdHopInsideTheSpillEllipse) {
  const Vec2 from{20, 0};  // far from anything that collects
  DropStarFragment* f = Fragment(from);
  ASSERT_NE(f, nullptr);
  const double t0 = engine_->Time();
  // Hops end at 0.7, 1.0 and 1.3 s of a one-second drop time.
  for (double t : {0.65, 0.95, 1.25}) {
    Run(t - (engine_->Time() - t0));
    EXPECT_FALSE(f->IsCanPickUp()) << "still hopping at " << t << " s";
  }
  Run(0.1);
  EXPECT_TRUE(f->IsCanPickUp());
  EXPECT_FALSE(f->IsPickUp());
  const Vec2 d = f->Position().xy() - from;
  EXPECT_LE((d.x / 1.5f) * (d.x / 1.5f) + (d.y / 1.2f) * (d.y / 1.2f), 1.0001f);
  // It stays where it landed, and the wobble has been put straight.
  const Vec2 landed = f->Position().xy();
  Run(1);
  EXPECT_EQ(f->Position().xy(), landed);
  EXPECT_EQ(f->_tranFragment->LocalRotation(), 0.f);
}

TEST_F(DropStarFragmentTest, ACollectorTakesItOnceAndTheRunCountsOneFragment) {
  const int before = Data().DBattle().StarFragment();
  DropStarFragment* f = Fragment({20, 0});
  int ends = 0;
  CountEnds(f, ends);
  Run(1.4);
  ASSERT_TRUE(f->IsCanPickUp());
  // A collector whose circle covers the whole spill ellipse.
  SceneObject& hand = Collector("Hand", {20, 0}, 2.5f);
  Run(0.05);
  EXPECT_TRUE(f->IsPickUp());
  EXPECT_FALSE(f->IsCanPickUp()) << "its trigger is off while it flies";
  EXPECT_EQ(f->FlyTarget(), &hand);
  Run(1);
  EXPECT_EQ(Data().DBattle().StarFragment(), before + 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(InUse(DropID::StarFragment), 0u);
  EXPECT_EQ(Idle(DropID::StarFragment), 1u);
  EXPECT_FALSE(f->Object().ActiveSelf());
}

TEST_F(DropStarFragmentTest, AFlyingFragmentIgnoresASecondCollector) {
  DropStarFragment* f = Fragment({20, 0});
  Run(1.4);
  SceneObject& first = Collector("First", {26, 0});
  f->PickUp(&first);
  ASSERT_EQ(f->FlyTarget(), &first);
  // A second collector by call and by touch: the flight keeps its target.
  SceneObject& second = Collector("Second", f->Position().xy(), 1.f);
  f->PickUp(&second);
  Run(0.05);
  EXPECT_EQ(f->FlyTarget(), &first);
  Run(0.3);
  EXPECT_GT(f->Position().x, 20.f);
}

TEST_F(DropStarFragmentTest, APickUpDuringTheSpillDoesNothing) {
  DropStarFragment* f = Fragment({20, 0});
  SceneObject& hand = Collector("Hand", {30, 0});
  Run(0.5);
  f->PickUp(&hand);
  EXPECT_FALSE(f->IsPickUp());
  Run(1);
  EXPECT_TRUE(f->IsCanPickUp()) << "the spill went on to its end";
}

TEST_F(DropStarFragmentTest, AnAutoCollectedFragmentNeverEnablesItsColliderAndFliesToTheRole) {
  const Vec2 role = RoleAt();
  const int before = Data().DBattle().StarFragment();
  // Spilled far from the role, so its pick-up circle plays no part.
  DropStarFragment* f = Fragment(role + Vec2{8, 0}, true);
  ASSERT_TRUE(f->IsAutoGet());
  int ends = 0;
  CountEnds(f, ends);
  bool everCollectable = false;
  bool flew = false;
  for (int frame = 0; frame < 150 && ends == 0; ++frame) {
    Run(1.0 / 60);
    everCollectable |= f->IsCanPickUp();
    if (f->IsPickUp()) {
      flew = true;
      EXPECT_EQ(f->FlyTarget(), &Role().ActorNode());
    }
  }
  EXPECT_FALSE(everCollectable);
  EXPECT_TRUE(flew);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Data().DBattle().StarFragment(), before + 1);
}

TEST_F(DropStarFragmentTest, TheFlagIsPerSpawn) {
  DropStarFragment* f = Fragment({20, 0}, true);
  f->ActionEnd(f);  // taken, as on arrival
  DropStarFragment* again = Fragment({20, 0});
  ASSERT_EQ(again, f) << "the pool hands the same fragment out again";
  EXPECT_FALSE(again->IsAutoGet());
}

TEST_F(DropStarFragmentTest, APooledFragmentNeverComesBackToLife) {
  // Taken back mid-spill or mid-flight, then shown without a new spawn.
  for (double takenAt : {0.5, 1.5}) {
    SCOPED_TRACE(takenAt);
    DropStarFragment* f = Fragment({20, 0});
    int ends = 0;
    CountEnds(f, ends);
    SceneObject& hand = Collector("Hand", {28, 0});
    Run(std::min(takenAt, 1.4));
    if (takenAt > 1.4) {
      f->PickUp(&hand);
      ASSERT_TRUE(f->IsPickUp());
      Run(takenAt - 1.4);
    }
    f->Reset();
    f->SetShow(true);
    const Vec2 at = f->Position().xy();
    Run(2);
    EXPECT_EQ(f->Position().xy(), at);
    EXPECT_FALSE(f->IsCanPickUp());
    EXPECT_FALSE(f->IsPickUp());
    EXPECT_EQ(ends, 0);
    engine_->Destroy(&hand);
    f->ActionEnd(f);  // back to the pool for the next case
  }
}

TEST_F(DropStarFragmentTest, EndsOncePerSpawn) {
  int ends = 0;
  DropStarFragment* f = Fragment({20, 0});
  CountEnds(f, ends);
  Run(1.4);
  SceneObject& hand = Collector("Hand", {20, 0}, 2.5f);
  Run(1);
  ASSERT_EQ(ends, 1);
  // Back in the pool: neither a call nor a touch revives it.
  f->PickUp(&hand);
  Run(1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Idle(DropID::StarFragment), 1u);
  // A new spawn ends once more.
  ASSERT_EQ(Fragment({20, 0}), f);
  CountEnds(f, ends);
  Run(2.5);
  EXPECT_EQ(ends, 2);
}

TEST_F(DropStarFragmentTest, ADeadRoleCollectsNothing) {
  RoleActor& role = Role();
  const int before = Data().DBattle().StarFragment();
  DropStarFragment* f = Fragment(RoleAt() + Vec2{8, 0}, true);
  Run(1.35);
  ASSERT_TRUE(f->IsPickUp());
  Data().DRole().HPConsume(Data().DRole().HP());
  role.SetState(ActorBase::State::Die);
  Run(2);
  EXPECT_EQ(Data().DBattle().StarFragment(), before);
  EXPECT_FALSE(f->IsPickUp());
  EXPECT_TRUE(f->IsCanPickUp()) << "it lies for another collector";
}

// A collected fragment raises StarFragment on the role's equipment: the star burst counts each
// one and, at its count, strikes the monster beside the role.
TEST_F(DropStarFragmentTest, CollectedFragmentsFeedTheRolesStarBurst) {
  RoleActor& role = Role();
  role.SetWeaponShow(false);  // the blade would strike the dummy too
  Data().DBattle().EquipAdd(GTable::EquipID::StarBurst);
  role.InitEquip();
  auto* burst = static_cast<EquipStarBurst*>(role.EquipCon()->Equip(GTable::EquipID::StarBurst));
  ASSERT_NE(burst, nullptr);
  const int every = burst->Data().StarFragment;
  ASSERT_GT(every, 1);

  SceneObject& o = engine_->CreateObject("Dummy");
  o.SetLayer(engine_->Layers().Index("Monster"));
  o.SetPosition(RoleAt() + Vec2{0, -1});
  o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
  o.AddComponent<CircleCollider>().SetRadius(0.3f);
  o.AddComponent<ActorCollider>();
  o.AddComponent<ActorAttribute>().Init(100, 1);
  auto& dummy = o.AddComponent<ActorBase>();
  dummy.ActorType = ActorBase::Type::Monster;
  dummy.InitActorComponent();
  dummy.SetState(ActorBase::State::Idle);

  const int before = Data().DBattle().StarFragment();
  for (int i = 0; i < every - 1; ++i) Fragment(RoleAt() + Vec2{4, 0}, true);
  Run(2);
  EXPECT_EQ(Data().DBattle().StarFragment(), before + every - 1);
  EXPECT_EQ(burst->Counter(), every - 1);
  EXPECT_EQ(dummy.ActorAttribute->Life, 100);

  Fragment(RoleAt() + Vec2{4, 0}, true);
  bool burst_seen = false;
  for (int frame = 0; frame < 180; ++frame) {
    Run(1.0 / 60);
    burst_seen |= burst->IsBusy();
  }
  EXPECT_TRUE(burst_seen);
  EXPECT_EQ(dummy.ActorAttribute->Life, 100 - burst->Data().Damage);
}

// The state line carries the run's fragments, and the fragment pool's counts beside the others.
TEST_F(DropStarFragmentTest, TheStateLineCountsTheRunsFragmentsAndTheirPool) {
  const std::string path = (folder_.Path() / "trace.jsonl").string();
  ASSERT_TRUE(engine_->GetTrace().Open(path));
  const int before = Data().DBattle().StarFragment();
  Fragment(RoleAt() + Vec2{4, 0}, true);
  Fragment(RoleAt() + Vec2{-4, 0}, true);
  Fragment({20, 0});  // lies where nobody collects it
  Run(3);
  engine_->GetTrace().Close();

  nlohmann::json last;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json j = nlohmann::json::parse(line);
    if (j["kind"] == "state") last = j;
  }
  ASSERT_TRUE(last.is_object());
  EXPECT_EQ(last["fragments"], before + 2);
  nlohmann::json fragmentPool;
  for (const nlohmann::json& e : last["pools"]) {
    if (e["kind"] == "drop" && e["id"] == 1001) fragmentPool = e;
  }
  EXPECT_EQ(fragmentPool, (nlohmann::json{{"kind", "drop"}, {"id", 1001}, {"created", 3}, {"inUse", 1}, {"idle", 2}}));
}

}  // namespace
}  // namespace sw::test
