// The registry maps collider objects to actors and answers which live actors lie in a shape.
#include <fstream>
#include <functional>
#include <map>
#include <utility>
#include <nlohmann/json.hpp>

#include "ActorFixture.h"
#include "platform/core/Random.h"
#include "shell/GEventKey.h"

namespace sw::actor_test {
namespace {

using ActorManagerTest = ActorFixture;
using Type = ActorBase::Type;
using Camp = ActorBase::Camp;
using State = ActorBase::State;

TEST_F(ActorManagerTest, LookupsOfUnknownKeysAnswerNo) {
  ProbeActor& grass = Actor("Grass", Spec{{0, 0}, 0.5f, Type::Grass});
  ProbeActor& wall = Actor("Wall", Spec{{3, 0}, 0.5f, Type::WallVertical});
  const int g = grass.InstanceID();
  const int w = wall.InstanceID();
  const int unknown = 999999;
  // Starts as a real actor, so that the failed lookup can be seen to clear it.
  ActorBase* found = &grass;
  EXPECT_FALSE(registry_->GetActor(unknown, found));
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(registry_->GetActor(g, found));
  EXPECT_EQ(found, &grass);
  EXPECT_TRUE(registry_->IsGrass(g));
  EXPECT_FALSE(registry_->IsGrass(w));
  // An unknown id answers false to the type questions too, so callers need not check for an entry
  // first.
  EXPECT_FALSE(registry_->IsGrass(unknown));
  EXPECT_TRUE(registry_->IsWallVertical(w));
  EXPECT_FALSE(registry_->IsWallVertical(unknown));
  EXPECT_FALSE(registry_->DeleteActor(unknown));
  EXPECT_TRUE(registry_->DeleteActor(grass));
  EXPECT_FALSE(registry_->IsHasActor(g));
  EXPECT_TRUE(registry_->DeleteActor(w));
  // The second delete finds no entry and returns false, so the result tells whether anything was
  // removed.
  EXPECT_FALSE(registry_->DeleteActor(w));
  EXPECT_EQ(registry_->ActorCount(), 0u);
}

TEST_F(ActorManagerTest, QueriesSkipTheDeadTheHiddenAndTheDestroyed) {
  Actor("Live", {0, 0});
  Actor("Dead", {0.5f, 0}).SetState(State::Die);
  Actor("Hidden", {-0.5f, 0}).SetShow(false);
  Actor("Gone", {0, 0.5f}).Destroy();
  Actor("Far", {5, 0});
  // This collider has no actor and no registry entry, so only the lookup by object can keep it out
  // of the results.
  SceneObject& loose = engine().CreateObject("Unregistered");
  loose.AddComponent<CircleCollider>();
  EXPECT_EQ(Names(registry_->ActorInCircle({0, 0, 0}, 1.5f)), std::vector<std::string>{"Live"});
  EXPECT_EQ(Names(registry_->ActorInBox({0, 0, 0}, {3, 3}, 0)), std::vector<std::string>{"Live"});
  // Until the end of the frame the gone actor's collider is still in physics: it is skipped
  // because it left the registry at once.
  engine().RunFrames(1);
  EXPECT_EQ(Names(registry_->ActorInCircle({0, 0, 0}, 1.5f)), std::vector<std::string>{"Live"});
}

TEST_F(ActorManagerTest, CircleByCampKeepsEveryOtherCampAndByTypeOnlyThatType) {
  Actor("Role", Spec{{0, 0}, 0.5f, Type::Role, Camp::Friendly});
  Actor("Mon", Spec{{1, 0}, 0.5f, Type::Monster, Camp::Enemy});
  Actor("Stone", Spec{{-1, 0}, 0.5f, Type::Stone, Camp::Neutral});
  Actor("Blade", Spec{{0, 1}, 0.5f, Type::Weapon, Camp::Enemy});
  // The camp passed in is the asker's own, and its members are left out. For Enemy that drops both
  // Mon and Blade, although their types differ, while the neutral Stone counts as a target for
  // either side.
  struct Case {
    Camp camp;
    std::vector<std::string> names;
  } camps[] = {{Camp::Friendly, {"Mon", "Stone", "Blade"}},
               {Camp::Enemy, {"Role", "Stone"}},
               {Camp::Neutral, {"Role", "Mon", "Blade"}}};
  for (const Case& c : camps) {
    // The lists are compared in order, so this also holds the results to the order in which the
    // actors were created.
    EXPECT_EQ(Names(registry_->ActorInCircle({0, 0, 0}, 3, c.camp)), c.names) << static_cast<int>(c.camp);
  }
  // The type overloads work the other way round: they keep what matches instead of leaving it out.
  EXPECT_EQ(Names(registry_->ActorInCircle({0, 0, 0}, 3, Type::Weapon)), std::vector<std::string>{"Blade"});
  EXPECT_TRUE(registry_->ActorInCircle({0, 0, 0}, 3, Type::Bullet).empty());
  EXPECT_EQ(Names(registry_->ActorInBox({0, 0, 0}, {4, 4}, Type::Stone, 0)), std::vector<std::string>{"Stone"});
}

TEST_F(ActorManagerTest, ARotatedBoxFindsWhatLiesAlongItsTurnedAxis) {
  Actor("Diagonal", Spec{{2, 2}, 0.2f});
  Actor("OnAxis", Spec{{2.8f, 0}, 0.2f});
  // Diagonal lies about 2.83 from the origin and OnAxis 2.8, nearly the same, so the angle alone
  // decides which one is found. The angle is in degrees, and a positive one turns the box from x
  // toward y.
  const Vec2 longThin{6, 0.4f};
  EXPECT_EQ(Names(registry_->ActorInBox({0, 0, 0}, longThin, 0)), std::vector<std::string>{"OnAxis"});
  EXPECT_EQ(Names(registry_->ActorInBox({0, 0, 0}, longThin, 45)), std::vector<std::string>{"Diagonal"});
}

TEST_F(ActorManagerTest, ColliderQueryUsesItsLayerNotTheActorLayers) {
  ProbeActor& near = Actor("Near", {0.8f, 0});
  ProbeActor& other = Actor("OtherLayer", {-0.8f, 0});
  // Moved after it was registered, so its entry stays while physics now reports it on layer 5.
  other.Object().SetLayer(5);
  Actor("Dead", {0, 0.8f}).SetState(State::Die);
  ProbeActor& probe = Actor("Probe", {0, 0});
  // The three neighbours all overlap the probe: their centres are 0.8 away, less than two radii of
  // 0.5 together. Layer, state and identity therefore decide the results, not distance.
  const Collider& shape = *probe.ActorCollider->Collider();
  // Never the probe itself.
  EXPECT_EQ(Names(registry_->ActorInCollider(shape, 1u << 0)), std::vector<std::string>{"Near"});
  EXPECT_EQ(Names(registry_->ActorInCollider(shape, 1u << 5)), std::vector<std::string>{"OtherLayer"});
  // Layer 5 is no actor layer: the circle queries do not see it.
  EXPECT_EQ(Names(registry_->ActorInCircle({0, 0, 0}, 2)), (std::vector<std::string>{"Near", "Probe"}));
  (void)near;
}

TEST_F(ActorManagerTest, ACaller_sListIsClearedAndKeepsItsRoom) {
  for (int i = 0; i < 8; ++i) Actor("A" + std::to_string(i), {static_cast<float>(i) * 0.1f, 0});
  ActorManager::ActorList out;
  registry_->ActorInCircle({0, 0, 0}, 2, out);
  EXPECT_EQ(out.size(), 8u);
  const size_t room = out.capacity();
  registry_->ActorInCircle({10, 0, 0}, 1, out);
  EXPECT_TRUE(out.empty());
  // The room for the earlier 8 results is kept, so a caller that reuses one list for repeated
  // queries need not allocate again.
  EXPECT_EQ(out.capacity(), room);
}

TEST_F(ActorManagerTest, ResultsAreCopiesSoCallersMayQueryAndKillWhileWalkingThem) {
  for (int i = 0; i < 4; ++i) Actor("A" + std::to_string(i), {static_cast<float>(i) * 0.2f, 0});
  // The loop needs a list of its own: if the inner queries or Destroy changed this vector, the
  // walk over it would break.
  const ActorManager::ActorList first = registry_->ActorInCircle({0, 0, 0}, 2);
  ASSERT_EQ(first.size(), 4u);
  int inner = 0;
  for (ActorBase* a : first) {
    inner += static_cast<int>(registry_->ActorInCircle({0, 0, 0}, 2).size());
    a->BeAttack(10, {}, Type::Weapon);
    a->Destroy();
  }
  // Each turn queries before it kills, so the counts fall from 4 to 1. An actor that was destroyed
  // is missing from the very next query, although no frame has run in between.
  EXPECT_EQ(inner, 4 + 3 + 2 + 1);
  EXPECT_EQ(registry_->ActorCount(), 0u);
}

TEST_F(ActorManagerTest, NearestIsTheClosestEdgeAndAPointInsideWinsWithTiesToTheFirst) {
  Actor("Big", Spec{{3, 0}, 1});
  Actor("Edge", Spec{{0, 1.6f}, 1});  // nearest edge 0.6 away
  // Filled with values no correct answer has, so that a coordinate left unwritten would show, z
  // included.
  Vec3 target{9, 9, 9};
  ActorBase* picked = nullptr;
  // Friendly is the asker's camp, so the two actors, which are enemies by the default of Spec,
  // both qualify. Big's edge is 3 - 1 = 2 away and loses to the 0.6 of the other.
  ASSERT_TRUE(registry_->ClosestTarget({0, 0, 0}, 5, Camp::Friendly, target, picked));
  EXPECT_EQ(picked->Object().Name(), "Edge");
  EXPECT_NEAR(target.y, 0.6f, 1e-4f);
  EXPECT_EQ(target.z, 0);

  // Inside two colliders at once: both at distance 0, the first reported wins.
  Actor("Under1", Spec{{0, 0}, 0.5f});
  Actor("Under2", Spec{{0.1f, 0}, 0.5f});
  ASSERT_TRUE(registry_->ClosestActor({0.05f, 0, 0}, 5, Type::Monster, target, picked));
  // A later candidate has to be strictly closer to take over, so 0 against 0 keeps Under1.
  EXPECT_EQ(picked->Object().Name(), "Under1");
  // A point inside a collider is its own closest point, so the target is the query point itself
  // and not a spot on the edge.
  EXPECT_EQ(target, (Vec3{0.05f, 0, 0}));
}

TEST_F(ActorManagerTest, PickOneQueriesWithoutCandidatesAnswerNoneAndDrawNothing) {
  Actor("Dead", {0, 0}).SetState(State::Die);
  // In range, but of the asker's camp for the target queries and of the wrong type for the actor
  // queries. The dead monster matches camp and type and fails only on its state.
  ProbeActor& own = Actor("Friend", Spec{{0.5f, 0}, 0.5f, Type::Role, Camp::Friendly});
  // Seeded so that the stream can be compared with a fresh generator at the end.
  engine().Random().Seed(7);
  using Pick = std::function<bool(Vec3&, ActorBase*&)>;
  ActorManager& r = *registry_;
  const Vec3 at{0, 0, 0};
  const std::pair<const char*, Pick> picks[] = {
      {"ClosestTarget", [&](Vec3& t, ActorBase*& a) { return r.ClosestTarget(at, 3, Camp::Friendly, t, a); }},
      {"RandomTarget", [&](Vec3& t, ActorBase*& a) { return r.RandomTarget(at, 3, Camp::Friendly, t, a); }},
      {"ClosestActor", [&](Vec3& t, ActorBase*& a) { return r.ClosestActor(at, 3, Type::Monster, t, a); }},
      {"RandomActor", [&](Vec3& t, ActorBase*& a) { return r.RandomActor(at, 3, Type::Monster, t, a); }}};
  for (const auto& [name, pick] : picks) {
    // Both outputs start with other values, so a failed pick can be seen to reset them instead of
    // leaving an old target behind.
    Vec3 target{1, 1, 1};
    ActorBase* picked = &own;
    EXPECT_FALSE(pick(target, picked)) << name;
    EXPECT_EQ(target, (Vec3{})) << name;
    EXPECT_EQ(picked, nullptr) << name;
  }
  Random fresh(7);
  // Equal next numbers show that none of the four picks drew from the engine's generator. A draw
  // without candidates would shift the later random results of a seeded run.
  EXPECT_EQ(engine().Random().NextU32(), fresh.NextU32());
}

TEST_F(ActorManagerTest, RandomPicksSpreadOverTheCandidates) {
  Actor("M0", Spec{{-1, 0}, 0.3f});
  Actor("M1", Spec{{1, 0}, 0.3f});
  Actor("M2", Spec{{0, 1}, 0.3f});
  std::map<std::string, int> picks;
  // With even odds, 60 draws miss a given one of the three with a chance of (2/3)^60, less than 1
  // in 10 billion, so the check below does not depend on luck.
  for (int i = 0; i < 60; ++i) {
    Vec3 target;
    ActorBase* picked = nullptr;
    ASSERT_TRUE(registry_->RandomActor({0, 0, 0}, 3, Type::Monster, target, picked));
    ++picks[picked->Object().Name()];
    // The edge of the pick toward the query point.
    EXPECT_NEAR(Vec2::Distance(target.xy(), picked->Object().Position()), 0.3f, 1e-4f);
  }
  EXPECT_EQ(picks.size(), 3u);
}

TEST_F(ActorManagerTest, GameFinishReachesEveryLiveActorAndSparesTheDead) {
  ProbeActor& live = Actor("Live", {0, 0});
  ProbeActor& dead = Actor("Dead", {1, 0});
  dead.SetState(State::Die);
  registry_->SetAllActorToGameFinish();
  EXPECT_EQ(live.ActorState, State::GameFinish);
  EXPECT_EQ(dead.ActorState, State::Die);
}

TEST_F(ActorManagerTest, ClearAllSoldierDestroysEveryActorAndEmptiesTheMap) {
  Actor("Role", Spec{{0, 0}, 0.5f, Type::Role, Camp::Friendly});
  Actor("Mon", {1, 0});
  ProbeActor& hidden = Actor("Hidden", {2, 0});
  // Shape queries leave a hidden actor out, but it keeps its registry entry, so the clearing has
  // to reach it as well.
  hidden.SetShow(false);
  const size_t before = engine().ObjectCount();
  registry_->ClearAllSoldier();
  EXPECT_EQ(registry_->ActorCount(), 0u);
  // The map is empty at once, while the objects are counted only after a frame, when their
  // destruction has been carried out: three actors with one object each.
  engine().RunFrames(1);
  EXPECT_EQ(engine().ObjectCount(), before - 3);
  EXPECT_EQ(engine().Find("Role"), nullptr);
}

TEST_F(ActorManagerTest, TimeScaleReachesEveryRegisteredActorAndNoneThatHasGone) {
  ProbeActor& a = Actor("A", {0, 0});
  ProbeActor& b = Actor("B", {1, 0});
  ProbeActor& hidden = Actor("Hidden", {2, 0});
  hidden.SetShow(false);  // hidden but registered: still told
  engine().DestroyImmediate(&Actor("Unloaded", {3, 0}).Object());  // as a scene unload does
  Actor("Destroyed", {4, 0}).Destroy();
  // A, B and Hidden remain. Destroying the object immediately and calling Destroy on the actor
  // both take the entry out before a frame has run, so the event cannot reach an actor that is
  // gone.
  EXPECT_EQ(registry_->ActorCount(), 3u);
  // A second AddEvent does not double the forwarding.
  registry_->AddEvent();
  // The event GUserTime posts on Pause and Resume; the registry passes it on to the
  // TimeScaleUpdate of its actors.
  GEventManager::Instance().PostEvent(GEventKey::USER_TIME_SCALE);
  EXPECT_EQ(a.timeScales, 1);
  EXPECT_EQ(b.timeScales, 1);
  EXPECT_EQ(hidden.timeScales, 1);
}

// Registered under a key of its choosing, as kinds keyed by a collider child are.
class KeyedActor : public ActorBase {
 public:
  int key = 0;
  int InstanceID() const override { return key; }

 protected:
  // Left empty so that creation does not register the actor, since key is still 0 at that moment.
  // The test sets the key and then calls ManagerAdd itself.
  void OnCreate() override {}
};

TEST_F(ActorManagerTest, AnActorHasOneEntryAndGoingAwayRemovesOnlyItsOwn) {
  ProbeActor& first = Actor("First", {0, 0});
  const int key = first.InstanceID();
  SceneObject& o = engine().CreateObject("Second");
  auto& second = o.AddComponent<KeyedActor>();
  EXPECT_EQ(registry_->ActorCount(), 1u);  // not registered at creation
  second.key = key;
  second.ManagerAdd();  // takes the first's key over
  EXPECT_EQ(registry_->GetActor(key), &second);
  first.Destroy();  // its key is another's now: that entry stays
  // Removal has to check who holds the entry: erasing by key alone would drop second here.
  EXPECT_EQ(registry_->GetActor(key), &second);
  engine().RunFrames(1);
  // Asked again after the frame, when the object of first has been destroyed, in case that later
  // step removes by key too.
  EXPECT_EQ(registry_->GetActor(key), &second);

  // Registering under a new key (a swapped model) leaves no entry under the old one.
  second.key = key + 1000;
  // InstanceID already returns the new key here, so asking the actor for its key no longer leads
  // to the old entry, which has to be found another way.
  second.ManagerAdd();
  EXPECT_FALSE(registry_->IsHasActor(key));
  EXPECT_EQ(registry_->ActorCount(), 1u);
  engine().DestroyImmediate(&o);
  EXPECT_EQ(registry_->ActorCount(), 0u);
}

TEST_F(ActorManagerTest, TheStateLineCountsTheRegisteredActors) {
  const std::string path = (root_ / "trace.jsonl").string();
  ASSERT_TRUE(engine().GetTrace().Open(path));
  Actor("A", {0, 0});
  Actor("B", {1, 0});
  // One state line falls into each of the two stretches, the first with both actors registered and
  // the second after the clearing. The extra 0.05 seconds keep the first line from landing right
  // on the boundary.
  engine().RunSeconds(1.05);
  registry_->ClearAllSoldier();
  engine().RunSeconds(1);
  // Closed before the file is read back, so that the lines written so far are complete on disk.
  engine().GetTrace().Close();
  std::vector<int> counts;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    // Lines of other kinds share the trace and are passed over. For a state line, at() throws when
    // the count is absent, so a missing field fails the test instead of being read as a number.
    if (j["kind"] == "state") counts.push_back(j.at("actors").get<int>());
  }
  EXPECT_EQ(counts, (std::vector<int>{2, 0}));
}

}  // namespace
}  // namespace sw::actor_test
