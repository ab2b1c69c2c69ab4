// Steady frames allocate nothing. This program replaces the global operator new to count every
// allocation made while the engine's frame number lies in a window after a warm-up; each scene
// runs the real game in a child process of its own, drawing every frame offscreen.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "actor/ActorAttribute.h"
#include "actor/ActorBase.h"
#include "actor/ActorCollider.h"
#include "app/GameWiring.h"
#include "bullet/BulletManager.h"
#include "equip/EquipFactorValue.h"
#include "fx/ActionMove.h"
#include "fx/ActionRotation.h"
#include "fx/ActionScale.h"
#include "fx/ActionSpriteColor.h"
#include "fx/ActionSpriteFlash.h"
#include "fx/ActionSpriteFrame.h"
#include "fx/EffectManager.h"
#include "equip/EquipFactorValue.h"
#include "pickup/BeadCon.h"
#include "equip/EquipFactorValue.h"
#include "pickup/DropManager.h"
#include <nlohmann/json.hpp>

#include "platform/core/Layers.h"
#include "platform/device/PrefStore.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "level/EnvManager.h"
#include "level/LevelBoss1.h"
#include "monster/MonsterSkill5101.h"
#include "monster/MonsterSkill5102.h"
#include "platform/ui/UiEventSystem.h"
#include "role/RoleWeapon.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GGameConfig.h"
#include "support/GameEngine.h"
#include "support/TestFolder.h"
#include "userdata/GUserData.h"
#include "userdata/ZKInt.h"
#include "platform/scene/Engine.h"
#include "support/CountingNew.h"

namespace {

std::atomic<long> g_from{-1};  // counts while g_from < frame <= g_to
std::atomic<long> g_to{-1};
std::atomic<long> g_count{0};
// Frames run on the thread that started counting; the store's thread writing a save is no frame work.
std::atomic<std::thread::id> g_thread{};

void Count() {
  if (g_from.load(std::memory_order_relaxed) < 0) return;
  if (std::this_thread::get_id() != g_thread.load(std::memory_order_relaxed)) return;
  sw::Engine* engine = sw::Engine::TryGet();
  if (!engine) return;
  long frame = static_cast<long>(engine->FrameCount());
  if (frame > g_from.load(std::memory_order_relaxed) && frame <= g_to.load(std::memory_order_relaxed)) {
    g_count.fetch_add(1, std::memory_order_relaxed);
  }
}

}  // namespace

void CountAllocation(std::size_t) { Count(); }

namespace sw::test {
namespace {

// Past boot and the hub's entry, and past frame 1000, where counters shown on screen gain a digit
// (a longer text takes more room once: growth, not a steady cost).
constexpr long kWarmFrames = 1020;
constexpr long kCountedFrames = 240;

void StartCounting(long from, long to) {
  g_count = 0;
  g_thread = std::this_thread::get_id();
  g_to = to;
  g_from = from;
}

long StopCounting() {
  g_from = -1;
  return g_count.load();
}

// The game's engine on `folder`'s data with a scene named `scene`, physics unless told otherwise,
// and no sound; the caller waits for the player data.
std::unique_ptr<Engine> StartSilentGame(const TempFolder& folder, const char* scene, bool physics = true) {
  auto engine = StartGameEngine(SPINWARD_RESOURCES_DIR, folder.Path() / "data");
  if (physics) engine->AddSystem<PhysicsWorld>();
  engine->Scenes().CreateScene(scene);
  GGameConfig::Instance().AudioPath = "Audio/none";
  return engine;
}

// Allocations in frames (warm, warm + counted] of the game started with `start` (its opening
// options: a scene, a level); -1 if the run failed.
long CountInChild(const std::vector<std::string>& start, long warmFrames) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    auto data = std::filesystem::temp_directory_path() / ("spinward-steady-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::vector<std::string> args = {"--headless", "--frames", std::to_string(warmFrames + kCountedFrames + 1),
                                     "--seed", "1", "--data-dir", data.string(), "--resources",
                                     SPINWARD_RESOURCES_DIR, "--screenshot", "/dev/null", "--screenshot-at", "100000"};
    args.insert(args.end(), start.begin(), start.end());
    AppOptions options = ParseCommandLine(args);
    StartCounting(warmFrames, warmFrames + kCountedFrames);
    int status = RunApp(options, std::filesystem::path(SPINWARD_RESOURCES_DIR).parent_path());
    long count = status == 0 ? StopCounting() : -1;
    std::filesystem::remove_all(data);
    _exit(write(fds[1], &count, sizeof count) == static_cast<ssize_t>(sizeof count) ? 0 : 1);
  }
  close(fds[1]);
  long count = -1;
  if (read(fds[0], &count, sizeof count) != static_cast<ssize_t>(sizeof count)) count = -1;
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return count;
}

// The counter itself: a component that allocates once per frame is seen once per frame.
class AllocatesEachFrame : public Component {
 public:
  std::vector<std::vector<int>> kept;
 protected:
  void OnUpdate(float) override { kept.emplace_back(4, 0); }
};

TEST(SteadyFrameAllocations, TheCounterSeesAllocationsInItsWindowOnly) {
  Engine engine(EngineOptions{true, SPINWARD_RESOURCES_DIR});
  engine.Scenes().CreateScene("Counting");
  auto& allocating = engine.CreateObject("o").AddComponent<AllocatesEachFrame>();
  allocating.kept.reserve(64);
  engine.RunFrames(5);
  StartCounting(engine.FrameCount() + 2, engine.FrameCount() + 6);
  engine.RunFrames(10);
  EXPECT_EQ(StopCounting(), 4);
}

// A timer restarted every frame under a name too long for a string's own buffer, as a prop's
// shake reset is: the name is kept once, so the restart allocates nothing.
class RestartsALongTimer : public Component {
 public:
  int fired = 0;
 protected:
  void OnUpdate(float) override {
    CancelInvoke("AnimationSpeedBackToNormal");
    Invoke("AnimationSpeedBackToNormal", 0, [this] { ++fired; });
  }
};

TEST(SteadyFrameAllocations, TimersUnderLongNamesAllocateNothing) {
  Engine engine(EngineOptions{true, SPINWARD_RESOURCES_DIR});
  engine.Scenes().CreateScene("Timers");
  auto& timer = engine.CreateObject("o").AddComponent<RestartsALongTimer>();
  engine.RunFrames(10);
  StartCounting(engine.FrameCount(), engine.FrameCount() + 120);
  engine.RunFrames(120);
  EXPECT_EQ(StopCounting(), 0);
  EXPECT_GT(timer.fired, 0);
}

// Running tweens, on the game clock of a running hub, through many passes and callbacks.
TEST(SteadyFrameAllocations, RunningTweensAllocateNothing) {
  WireGame();
  Engine engine(EngineOptions{true, SPINWARD_RESOURCES_DIR});
  engine.Scenes().CreateScene("Tweens");
  GGameConfig::Instance().AudioPath = "Audio/none";
  GUserData::Instance();
  int passes = 0;
  for (int i = 0; i < 8; ++i) {
    SceneObject& o = engine.CreateObject("Tweened");
    o.AddComponent<SpriteRenderer>();
    const float time = 0.1f + 0.05f * static_cast<float>(i);
    o.AddComponent<ActionMove>().Play(ActionMove::ActionType::PINGPONG, {0, 0}, {1, 2}, time, true, [&passes] { ++passes; });
    o.AddComponent<ActionRotation>().Play(ActionRotation::ActionType::CONTINUE, 0.f, 90.f, time, true);
    o.AddComponent<ActionScale>().Play(ActionScale::ActionType::SINGLE, 1.f, 2.f, time, true, [&passes] { ++passes; });
    o.AddComponent<ActionSpriteColor>().Play(ActionSpriteColor::ActionType::PINGPONG, Color::White(),
                                             Color::Black(), time, true, [&passes] { ++passes; });
    o.AddComponent<ActionSpriteFlash>().Play(-1, 1, 0, time, time);
    auto& frames = o.AddComponent<ActionSpriteFrame>();
    frames.SetFrames({"a_long_effect_frame_name_0", "a_long_effect_frame_name_1", "short"}, 0.05f, true);
    frames.Play([&passes] { ++passes; });
  }
  engine.RunFrames(120);
  const int warmPasses = passes;
  StartCounting(engine.FrameCount(), engine.FrameCount() + 240);
  engine.RunFrames(240);
  EXPECT_EQ(StopCounting(), 0);
  EXPECT_GT(passes, warmPasses + 100);
}

// A battle's worth of effects: 300 kept alive from the pools, each replaced by its kind as it
// ends. Once the pools have grown to the turnover, frames allocate nothing.
TEST(SteadyFrameAllocations, ThreeHundredPooledEffectsAllocateNothingOnceWarm) {
  TempFolder folder("effects");
  WireGame();
  Engine engine(EngineOptions{true, SPINWARD_RESOURCES_DIR});
  engine.SetPrefs(std::make_unique<PrefStore>(folder.Path() / "data"));
  engine.Scenes().CreateScene("Crowd");
  GGameConfig::Instance().AudioPath = "Audio/none";
  ASSERT_TRUE(WaitForPlayerData(engine));
  auto& effects = engine.CreateObject("EffectManager").AddComponent<EffectManager>();
  std::vector<EffectBase*> alive(300, nullptr);
  auto refill = [&] {
    for (size_t i = 0; i < alive.size(); ++i) {
      if (alive[i] && alive[i]->IsPlaying()) continue;
      auto id = static_cast<GTable::EffectID>(1001 + static_cast<int>(i % 13));
      alive[i] = effects.AddEffect(id, {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) * 0.6f - 9});
      ASSERT_NE(alive[i], nullptr);
    }
  };
  for (int i = 0; i < 240; ++i) {
    refill();
    engine.RunFrames(1);
  }
  StartCounting(engine.FrameCount(), engine.FrameCount() + 120);
  for (int i = 0; i < 120; ++i) {
    refill();
    engine.RunFrames(1);
  }
  EXPECT_EQ(StopCounting(), 0);
}

// A role with the star burst raising a fragment every frame among registered dummies: bursts
// follow each other, each striking the dummies, and once warm none of it allocates.
TEST(SteadyFrameAllocations, RepeatedStarBurstsAllocateNothingOnceWarm) {
  TempFolder folder("burst");
  auto owned = StartSilentGame(folder, "Burst");
  Engine& engine = *owned;
  GUserData* hub = GUserData::Instance();
  ASSERT_TRUE(WaitForPlayerData(engine));
  std::vector<ActorBase*> dummies;
  for (int i = 0; i < 12; ++i) {
    SceneObject& o = engine.CreateObject("Dummy");
    o.SetLayer(engine.Layers().Index("Monster"));
    o.SetPosition({static_cast<float>(i % 4) - 1.5f, static_cast<float>(i / 4) - 1});
    o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
    o.AddComponent<CircleCollider>().SetRadius(0.3f);
    o.AddComponent<ActorCollider>();
    o.AddComponent<ActorAttribute>().Init(1 << 30, 1);
    auto& actor = o.AddComponent<ActorBase>();
    actor.ActorType = ActorBase::Type::Monster;
    actor.InitActorComponent();
    actor.SetState(ActorBase::State::Idle);
    dummies.push_back(&actor);
  }
  auto& role = *engine.Instantiate("Prefab/Role/RoleBase")->GetComponent<RoleActor>();
  role.InitData(1, ActorBase::Camp::Friendly);
  role.AddWeapon(1);
  role.SetWeaponShow(false);
  hub->DBattle().EquipAdd(GTable::EquipID::StarBurst);
  role.InitEquip();
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      role.DoEquipFactor(GTable::EquipFactor::StarFragment);
      engine.RunFrames(1);
    }
  };
  frames(240);
  const int lifeWarm = dummies[0]->ActorAttribute->Life;
  StartCounting(engine.FrameCount(), engine.FrameCount() + 240);
  frames(240);
  EXPECT_EQ(StopCounting(), 0);
  EXPECT_LT(dummies[0]->ActorAttribute->Life, lifeWarm) << "the bursts went on striking";
}

// The lantern, boomerang, helicopter, pistol, lightning ball and tombstone acting on every frame
// among monsters that never die, their bullets flying, burning, returning and hunting: once the
// pools have grown to the turnover, frames allocate nothing.
TEST(SteadyFrameAllocations, TheLaunchingPiecesAllocateNothingOnceWarm) {
  TempFolder folder("launchers");
  auto owned = StartSilentGame(folder, "Launchers");
  Engine& engine = *owned;
  GUserData* hub = GUserData::Instance();
  ASSERT_TRUE(WaitForPlayerData(engine));
  engine.CreateObject("EffectManager").AddComponent<EffectManager>();
  auto& bullets = engine.CreateObject("BulletManager").AddComponent<BulletManager>();
  std::vector<ActorBase*> dummies;
  for (int i = 0; i < 12; ++i) {
    SceneObject& o = engine.CreateObject("Dummy");
    o.SetLayer(engine.Layers().Index("Monster"));
    o.SetPosition({static_cast<float>(i % 4) * 1.5f - 2.25f, static_cast<float>(i / 4) * 1.5f - 1});
    o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
    o.AddComponent<CircleCollider>().SetRadius(0.3f);
    o.AddComponent<ActorCollider>();
    o.AddComponent<ActorAttribute>().Init(1 << 30, 1);
    auto& actor = o.AddComponent<ActorBase>();
    actor.ActorType = ActorBase::Type::Monster;
    actor.ActorCamp = ActorBase::Camp::Enemy;
    actor.InitActorComponent();
    actor.SetState(ActorBase::State::Idle);
    dummies.push_back(&actor);
  }
  auto& role = *engine.Instantiate("Prefab/Role/RoleBase")->GetComponent<RoleActor>();
  role.InitData(1, ActorBase::Camp::Friendly);
  role.AddWeapon(1);
  role.SetWeaponShow(false);
  for (GTable::EquipID id : {GTable::EquipID::Lantern, GTable::EquipID::Boomerang, GTable::EquipID::CactusHelicopter,
                             GTable::EquipID::SmallPistol, GTable::EquipID::LightningBall,
                             GTable::EquipID::GhostTombstone}) {
    hub->DBattle().EquipAdd(id);
  }
  role.InitEquip();
  const std::vector<GTable::BulletID> kinds{GTable::BulletID::Lantern,      GTable::BulletID::Boomerang,
                                            GTable::BulletID::CactusSpikes, GTable::BulletID::Pistol,
                                            GTable::BulletID::LightningBall, GTable::BulletID::Ghost};
  int frame = 0;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i, ++frame) {
      role.DoEquipFactor(GTable::EquipFactor::Attack);
      role.DoEquipFactor(GTable::EquipFactor::Combo);
      role.DoEquipFactor(GTable::EquipFactor::ComboNow, EquipFactorValue(50));
      if (frame % 6 == 0) {
        const Vec2 at = dummies[frame % dummies.size()]->Object().Position();
        role.DoEquipFactor(GTable::EquipFactor::MonsterDie, EquipFactorValue(GTable::EFMonsterDie{1101, Vec3(at)}));
      }
      // The riding ball meets a monster now and then.
      if (frame % 20 == 0) {
        if (const ZKPool<BulletBase>* pool = bullets.Pool(GTable::BulletID::LightningBall)) {
          pool->ForEachItem([&](BulletBase* ball) {
            if (ball->IsFlying()) ball->DoAttack(dummies[0]->InstanceID());
          });
        }
      }
      engine.RunFrames(1);
    }
  };
  // Long enough for every pool and timer list to have met its busiest moment.
  frames(2400);
  std::vector<size_t> made;
  for (GTable::BulletID id : kinds) {
    const ZKPool<BulletBase>* pool = bullets.Pool(id);
    ASSERT_NE(pool, nullptr) << EnumName(id) << " never flew";
    made.push_back(pool->MadeCount());
  }
  const int lifeWarm = dummies[0]->ActorAttribute->Life;
  StartCounting(engine.FrameCount(), engine.FrameCount() + 240);
  frames(240);
  EXPECT_EQ(StopCounting(), 0);
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(bullets.Pool(kinds[i])->MadeCount(), made[i]) << EnumName(kinds[i]) << ": the pool stopped growing";
  }
  EXPECT_LT(dummies[0]->ActorAttribute->Life, lifeWarm) << "the pieces went on striking";
}

// The battle HUD with a combo rising every frame, its bar draining and a bead counting down: each
// new number reuses the label's storage. The saved best is set out of reach, since beating it
// reports to the unlock unit and saves the settings, which are not frame work.
TEST(SteadyFrameAllocations, ARisingComboAllocatesNothingOnceWarm) {
  TempFolder folder("combo");
  auto owned = StartSilentGame(folder, "Hud", false);
  Engine& engine = *owned;
  GUserData* hub = GUserData::Instance();
  ASSERT_TRUE(WaitForPlayerData(engine));
  ASSERT_NE(engine.Instantiate("UI/UIBattle"), nullptr);
  engine.RunFrames(2);
  // A new all-time best is written on the next save tick, a file write by design: keep it out of reach.
  hub->DCommon().Data.ComboMax = 100000;
  GEventManager& bus = GEventManager::Instance();
  bus.PostEvent(GEventKey::UI_BEAD_CD_UPDATE, UIBeadInfo{GTable::BeadID::RoleBigger, 0, 1000});
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      bus.PostEvent(GEventKey::COMBO_ADD, 1);
      engine.RunFrames(1);
    }
  };
  frames(120);
  // The first launch's settings are written on the store's thread: let that be done before counting.
  hub->SaveAllNow();
  engine.Prefs()->Flush();
  frames(70);
  engine.Prefs()->Flush();
  StartCounting(engine.FrameCount(), engine.FrameCount() + 240);
  frames(240);
  EXPECT_EQ(StopCounting(), 0);
  EXPECT_EQ(hub->DBattle().ComboLevelMax(), 430) << "the combo rose on every frame";
}

// A monster volley that never stops: 200 shots in flight, each puffing out on a wall with its
// impact effects and fired again. Once the pools have grown to the turnover, frames allocate nothing.
TEST(SteadyFrameAllocations, TwoHundredMonsterShotsAllocateNothingOnceWarm) {
  TempFolder folder("bullets");
  auto owned = StartSilentGame(folder, "Volley");
  Engine& engine = *owned;
  ASSERT_TRUE(WaitForPlayerData(engine));
  engine.CreateObject("EffectManager").AddComponent<EffectManager>();
  auto& bullets = engine.CreateObject("BulletManager").AddComponent<BulletManager>();
  SceneObject& wall = engine.CreateObject("Wall");
  wall.SetLayer(engine.Layers().Index("Wall"));
  wall.SetPosition({0, -6});
  wall.AddComponent<Rigidbody>().SetType(BodyType::Static);
  wall.AddComponent<BoxCollider>().SetSize({20, 1});
  wall.AddComponent<ActorBase>().ActorType = ActorBase::Type::Wall;

  std::vector<BulletBase*> alive(200, nullptr);
  auto refill = [&] {
    for (size_t i = 0; i < alive.size(); ++i) {
      if (alive[i] && alive[i]->IsFlying()) continue;
      BulletBase::Info info;
      info.Camp = ActorBase::Camp::Enemy;
      info.Position = {static_cast<float>(i % 20) * 0.5f - 5, 4 + static_cast<float>(i / 20) * 0.3f, 0};
      info.Direction = {0, -1, 0};
      info.Speed = 6 + static_cast<float>(i % 7);
      info.Atk = 1;
      alive[i] = bullets.AddBullet(GTable::BulletID::Monster1101, info);
      ASSERT_NE(alive[i], nullptr);
    }
  };
  for (int i = 0; i < 300; ++i) {
    refill();
    engine.RunFrames(1);
  }
  const size_t made = bullets.Pool(GTable::BulletID::Monster1101)->MadeCount();
  StartCounting(engine.FrameCount(), engine.FrameCount() + 120);
  for (int i = 0; i < 120; ++i) {
    refill();
    engine.RunFrames(1);
  }
  EXPECT_EQ(StopCounting(), 0);
  EXPECT_EQ(bullets.Pool(GTable::BulletID::Monster1101)->MadeCount(), made) << "the pool stopped growing";
}

// Adds to a number kept scrambled in memory every frame, as collected fragments do.
class Tally : public Component {
 public:
  ZKInt value{1000};
  int reads = 0;
 protected:
  void OnUpdate(float) override {
    value.AddValue(4637);
    reads += value.Value() > 0;
  }
};

// Scrambled numbers of up to seven digits read and write without touching the heap.
TEST(SteadyFrameAllocations, ScrambledNumbersAllocateNothing) {
  Engine engine(EngineOptions{true, SPINWARD_RESOURCES_DIR});
  engine.Scenes().CreateScene("Tally");
  auto& tally = engine.CreateObject("Tally").AddComponent<Tally>();
  engine.RunFrames(2);
  StartCounting(engine.FrameCount(), engine.FrameCount() + 1000);
  engine.RunFrames(1000);
  EXPECT_EQ(StopCounting(), 0);
  EXPECT_EQ(tally.value.Value(), 1000 + 4637 * 1002) << "seven digits by the end";
}

// Counts what enters its object's trigger.
class EnterCounter : public Component {
 public:
  int enters = 0;
 protected:
  void OnTriggerEnter(const ContactEvent&) override { ++enters; }
};

// Pooled drops turn their triggers off and on as they spill and land, and pooled bodies switch
// off and on whole: a hundred of each every few steps, around a collector they keep touching.
// Once warm, neither re-enabling a collider nor switching a body back on allocates.
TEST(SteadyFrameAllocations, CollidersAndBodiesSwitchedOffAndOnAllocateNothingOnceWarm) {
  Engine engine(EngineOptions{true, SPINWARD_RESOURCES_DIR});
  if (auto layers = engine.GetResources().LoadJson("Config/layers")) engine.Layers().Load(*layers);
  engine.AddSystem<PhysicsWorld>();
  engine.Scenes().CreateScene("Switching");
  SceneObject& collector = engine.CreateObject("Collector");
  collector.SetLayer(engine.Layers().Index("PickUp"));
  collector.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
  auto& hand = collector.AddComponent<CircleCollider>();
  hand.SetRadius(3);
  hand.SetTrigger(true);
  auto& counter = collector.AddComponent<EnterCounter>();

  std::vector<Collider*> drops;
  std::vector<SceneObject*> bodies;
  for (int i = 0; i < 100; ++i) {
    // A drop has no body of its own: its collider is static.
    SceneObject& drop = engine.CreateObject("Drop");
    drop.SetLayer(engine.Layers().Index("Drop"));
    drop.SetPosition({static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 4.5f});
    auto& c = drop.AddComponent<CircleCollider>();
    c.SetRadius(0.2f);
    c.SetTrigger(true);
    drops.push_back(&c);
    SceneObject& body = engine.CreateObject("Shot");
    body.SetLayer(engine.Layers().Index("Monster"));
    body.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
    body.AddComponent<CircleCollider>().SetRadius(0.1f);
    bodies.push_back(&body);
  }
  long step = 0;
  auto frames = [&](int n) {
    for (int f = 0; f < n; ++f, ++step) {
      for (size_t i = 0; i < drops.size(); ++i) {
        if ((step + static_cast<long>(i)) % 2 == 0) drops[i]->SetEnabled(!drops[i]->Enabled());
      }
      for (size_t i = 0; i < bodies.size(); ++i) {
        if ((step + static_cast<long>(i)) % 2 != 0) continue;
        SceneObject& b = *bodies[i];
        if (b.ActiveSelf()) {
          b.SetActive(false);
        } else {
          // Out again somewhere else, in and out of the collector's reach.
          b.SetPosition({static_cast<float>((step + static_cast<long>(i)) % 13) - 6, static_cast<float>(i % 9) - 4});
          b.SetActive(true);
        }
      }
      engine.RunFrames(1);
    }
  };
  frames(240);
  const int entersWarm = counter.enters;
  StartCounting(engine.FrameCount(), engine.FrameCount() + 240);
  frames(240);
  EXPECT_EQ(StopCounting(), 0);
  EXPECT_GT(counter.enters, entersWarm + 1000) << "the switched colliders went on meeting the collector";
}

// Scenes whose warm-up takes longer than most: the pickups gallery spills ground dots, which
// stay where they land (their pool only grows), until its limit of them lies about, some 33 s in;
// a battle left alone is counted mid-fight, between its second wave (some 13 s in, its shooter
// broken soon after) and its third (some 23 s in), with shots flying.
long WarmFramesOf(const std::string& scene) {
  if (scene == "GalleryPickups") return 2160;
  if (scene == "BattleScene") return 1100;
  return kWarmFrames;
}

class SteadySceneAllocations : public ::testing::TestWithParam<const char*> {};

TEST_P(SteadySceneAllocations, WarmFramesAllocateNothing) {
  EXPECT_EQ(CountInChild({"--start-scene", GetParam()}, WarmFramesOf(GetParam())), 0)
      << "heap allocations in " << kCountedFrames << " steady frames of " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Scenes, SteadySceneAllocations,
                         ::testing::Values("GalleryCore", "GalleryPhysics", "GallerySprites", "GalleryParticles",
                                           "GalleryClips", "GalleryText", "GalleryUi", "GalleryActors",
                                           "GalleryScreens", "GalleryEffects", "GalleryRoles", "GalleryJoystick",
                                           "GalleryPickups", "GalleryMonsters", "GalleryHud", "MainScene",
                                           "BattleScene", "GalleryPets"));

// An abyss level (chasers, chargers, the fan shooter), the role left idle: the chargers bring it
// down some 16 s in, and the window opens 2.5 s after, the game-over screen up while the
// last monster shots fly out and go back to their pool. The live fight before it is no steady
// state: each first death grows the ground-dot, drop and effect pools and loads their templates.
TEST(SteadyFrameAllocations, AnAbyssBattleAllocatesNothingOnceTheRoleHasFallen) {
  EXPECT_EQ(CountInChild({"--start-level", "7"}, 1100), 0)
      << "heap allocations in " << kCountedFrames << " steady frames of level 7";
}

// The first boss fight in the real battle scene of level 9, the role left idle. The level makes
// the stompers' bolts up front (as many as can fly at once) and the fight's effects, so the fight
// is steady once the run's first saves are written (not frame work) and the blade has met what it
// meets: ten seconds counted from twenty into the fight take in both stompers hopping up the
// climbing frame and firing their fans, bolts ending on the walls and the role, the hand warning
// and sweeping. In-process and undrawn, it takes a second.
TEST(SteadyFrameAllocations, TheFirstBossFightAllocatesNothingFromItsFirstHops) {
  TempFolder folder("first-boss");
  auto owned = StartSilentGame(folder, "Boot");
  Engine& engine = *owned;
  engine.AddSystem<UiEventSystem>();
  GUserData* hub = GUserData::Instance();
  ASSERT_TRUE(WaitForPlayerData(engine));
  while (hub->DBattle().Level() < 9) hub->DBattle().LevelPass();
  engine.Scenes().LoadNow("BattleScene");
  LevelBoss1* level = nullptr;
  for (int i = 0; i < 600 && !(level && level->CurrentPhase() == LevelBoss1::Phase::Fight); ++i) {
    engine.RunFrames(1);
    if (!level && EnvManager::Instance()) level = EnvManager::Instance()->Object().GetComponentInChildren<LevelBoss1>();
  }
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->CurrentPhase(), LevelBoss1::Phase::Fight);
  engine.RunFrames(1200);
  const std::vector<MonsterSkill5101*> stompers = level->Monster5101();
  ASSERT_EQ(stompers.size(), 2u);
  bool hopping[2] = {false, false};
  bool sweeping = false;
  int hops = 0, sweeps = 0;
  const long from = static_cast<long>(engine.FrameCount());
  StartCounting(from, from + 600);
  for (int i = 0; i < 600; ++i) {
    engine.RunFrames(1);
    for (size_t k = 0; k < 2; ++k) {
      hops += stompers[k]->IsMove() && !hopping[k];
      hopping[k] = stompers[k]->IsMove();
    }
    const MonsterSkill5102* hand = level->Monster5102();
    sweeps += hand && hand->IsInAttack() && !sweeping;
    sweeping = hand && hand->IsInAttack();
  }
  EXPECT_EQ(StopCounting(), 0) << "heap allocations in 600 frames of the first boss fight";
  EXPECT_EQ(level->CurrentPhase(), LevelBoss1::Phase::Fight);
  EXPECT_GE(hops, 2) << "both stompers went on hopping";
  EXPECT_GE(sweeps, 1) << "the hand went on sweeping";
}

// Every bead running on the role at once (the bead blade in hand, the dust at its feet, the
// blade and feet sped up, the size tweened): their countdowns and effects allocate nothing.
TEST(SteadyFrameAllocations, RunningBeadsAllocateNothing) {
  TempFolder folder("beads");
  auto owned = StartSilentGame(folder, "Beads");
  Engine& engine = *owned;
  GUserData* hub = GUserData::Instance();
  ASSERT_TRUE(WaitForPlayerData(engine));
  // The corridor's ends, far apart as in a battle: the physics sweep keeps its axis while the
  // blade turns (a scene of the role alone re-sorts it whenever the blade swings across).
  for (float y : {-15.f, 15.f}) {
    SceneObject& end = engine.CreateObject("End");
    end.SetLayer(engine.Layers().Index("Wall"));
    end.SetPosition({0, y});
    end.AddComponent<Rigidbody>().SetType(BodyType::Static);
    end.AddComponent<BoxCollider>().SetSize({10, 1});
  }
  auto& role = *engine.Instantiate("Prefab/Role/RoleBase")->GetComponent<RoleActor>();
  role.InitData(1, ActorBase::Camp::Friendly);
  role.AddWeapon(1);
  role.BeadInit();
  for (GTable::BeadID id : {GTable::BeadID::RoleBigger, GTable::BeadID::RoleSmaller, GTable::BeadID::WeaponSpeedUp,
                            GTable::BeadID::RoleSpeedUp, GTable::BeadID::Weapon1}) {
    role.AddBead(id);
  }
  ASSERT_EQ(role.BeadCon()->BeadCount(), 5u);
  // Warm: the particle pools of the dust and the movement effect have grown to their turnover,
  // and the first launch's settings are written on the store's thread (a save pass confirms it).
  engine.RunFrames(180);
  hub->SaveAllNow();
  engine.Prefs()->Flush();
  engine.RunFrames(61);
  engine.Prefs()->Flush();
  StartCounting(engine.FrameCount(), engine.FrameCount() + 180);
  engine.RunFrames(180);
  EXPECT_EQ(StopCounting(), 0);
  EXPECT_EQ(role.BeadCon()->BeadCount(), 5u) << "all still running (the shortest lasts 8 s)";
  EXPECT_EQ(role.Weapon->TableID, 9001);
}

// The bat, the mushroom, the gourd, the hammer, the missile and the brick acting on every frame
// among tough dummies: balls rise and fall, mushrooms wait, gourds burst, hammers break a stone
// that is mended each frame, missiles home and landings strike. Once their pools have grown to
// the turnover, frames allocate nothing.
TEST(SteadyFrameAllocations, LaunchingPiecesAllocateNothingOnceWarm) {
  TempFolder folder("launchers");
  auto owned = StartSilentGame(folder, "Launchers");
  Engine& engine = *owned;
  GUserData* hub = GUserData::Instance();
  ASSERT_TRUE(WaitForPlayerData(engine));
  engine.CreateObject("EffectManager").AddComponent<EffectManager>();
  engine.CreateObject("BulletManager").AddComponent<BulletManager>();
  auto actor = [&](ActorBase::Type type, Vec2 at) -> ActorBase& {
    SceneObject& o = engine.CreateObject("Dummy");
    o.SetLayer(engine.Layers().Index(type == ActorBase::Type::Monster ? "Monster" : "Prop"));
    o.SetPosition(at);
    o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
    o.AddComponent<CircleCollider>().SetRadius(0.3f);
    o.AddComponent<ActorCollider>();
    o.AddComponent<ActorAttribute>().Init(1 << 30, 1);
    auto& a = o.AddComponent<ActorBase>();
    a.ActorType = type;
    a.InitActorComponent();
    a.SetState(ActorBase::State::Idle);
    return a;
  };
  std::vector<ActorBase*> dummies;
  for (int i = 0; i < 8; ++i) {
    dummies.push_back(&actor(ActorBase::Type::Monster, {static_cast<float>(i % 4) * 1.5f - 2.25f, 2.0f + static_cast<float>(i / 4)}));
  }
  ActorBase& stone = actor(ActorBase::Type::Stone, {0, 0});
  auto& role = *engine.Instantiate("Prefab/Role/RoleBase")->GetComponent<RoleActor>();
  role.InitData(1, ActorBase::Camp::Friendly);
  role.SetPosition({0, -3, 0});
  role.AddWeapon(1);
  role.SetWeaponShow(false);
  for (GTable::EquipID id : {GTable::EquipID::BaseballBat, GTable::EquipID::BoomMushroom, GTable::EquipID::BoomGourd,
                             GTable::EquipID::Hammer, GTable::EquipID::Missile, GTable::EquipID::Brick}) {
    hub->DBattle().EquipAdd(id);
  }
  role.InitEquip();
  int frame = 0;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i, ++frame) {
      stone.SetState(ActorBase::State::Idle);
      role.DoEquipFactor(GTable::EquipFactor::Combo);
      role.DoEquipFactor(GTable::EquipFactor::Attack);
      role.DoEquipFactor(GTable::EquipFactor::AttackStone, EquipFactorValue(stone.InstanceID()));
      role.DoEquipFactor(GTable::EquipFactor::RoleInjuried);
      role.DoEquipFactor(GTable::EquipFactor::EnemyLanding, GTable::EFMonsterDieLanding{Vec3(0, 2.5f, 0), 2});
      if (frame % 10 == 0) {
        role.DoEquipFactor(GTable::EquipFactor::MonsterDie, GTable::EFMonsterDie{1101, Vec3(-3, 0, 0)});
      }
      engine.RunFrames(1);
    }
  };
  // Well past the mushrooms' ten seconds, so every pool and its idle list have turned over.
  frames(1500);
  const int lifeWarm = dummies[0]->ActorAttribute->Life;
  StartCounting(engine.FrameCount(), engine.FrameCount() + 240);
  frames(240);
  EXPECT_EQ(StopCounting(), 0);
  EXPECT_LT(dummies[0]->ActorAttribute->Life, lifeWarm) << "the pieces went on striking";
}

// The pieces without launchers of their own at work every frame: the elephant swinging, the
// mosquito biting round, the bull charging grass on its rope, the worm and the hat turning on and
// off; and a volley of the first boss's bolts with their trails. Once the pools have grown, frames
// allocate nothing.
TEST(SteadyFrameAllocations, CompanionPiecesAndBossBoltsAllocateNothingOnceWarm) {
  TempFolder folder("companions");
  auto owned = StartSilentGame(folder, "Companions");
  Engine& engine = *owned;
  GUserData* hub = GUserData::Instance();
  ASSERT_TRUE(WaitForPlayerData(engine));
  engine.CreateObject("EffectManager").AddComponent<EffectManager>();
  auto& bullets = engine.CreateObject("BulletManager").AddComponent<BulletManager>();
  engine.CreateObject("DropManager").AddComponent<DropManager>();
  std::vector<ActorBase*> actors;
  auto dummy = [&](ActorBase::Type type, Vec2 at) {
    SceneObject& o = engine.CreateObject("Dummy");
    o.SetLayer(engine.Layers().Index("Monster"));
    o.SetPosition(at);
    o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
    auto& circle = o.AddComponent<CircleCollider>();
    circle.SetRadius(0.3f);
    circle.SetTrigger(true);
    o.AddComponent<ActorCollider>();
    o.AddComponent<ActorAttribute>().Init(1 << 30, 1);
    auto& actor = o.AddComponent<ActorBase>();
    actor.ActorType = type;
    actor.InitActorComponent();
    actor.SetState(ActorBase::State::Idle);
    actors.push_back(&actor);
  };
  // The grass grows close, so the wide pick-up circle takes in the bull's fragments: they
  // would otherwise lie about and grow their pool.
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 1.047f;
    dummy(ActorBase::Type::Monster, {1.4f * std::cos(a), 1.4f * std::sin(a)});
    dummy(ActorBase::Type::Grass, {std::cos(a + 0.5f), std::sin(a + 0.5f)});
  }
  for (GTable::EquipID id : {GTable::EquipID::Elephant, GTable::EquipID::CarrotStick, GTable::EquipID::Brainworm,
                             GTable::EquipID::Cowboy, GTable::EquipID::MountainBull, GTable::EquipID::Mosquito,
                             GTable::EquipID::GoldRing}) {
    hub->DBattle().EquipAdd(id);
  }
  // Built by its manager, as in a battle: the hearts and fragments fly to it.
  auto& roles = engine.CreateObject("RoleManager").AddComponent<RoleManager>();
  roles._prefabBase = "Prefab/Role/RoleBase";
  roles._isInBattle = true;
  for (int i = 0; i < 10 && !roles.IsInit(); ++i) engine.RunFrames(1);
  ASSERT_TRUE(roles.IsInit());
  RoleActor& role = *roles.CurrentRole();
  role.SetWeaponShow(false);
  std::vector<BulletBase*> bolts(40, nullptr);
  long step = 0;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i, ++step) {
      role.DoEquipFactor(GTable::EquipFactor::Attack);
      role.DoEquipFactor(GTable::EquipFactor::MowGrass);
      role.DoEquipFactor(GTable::EquipFactor::ComboNow, static_cast<int>(step % 30));
      if (step % 90 == 0) role.DoEquipFactor(GTable::EquipFactor::MonsterDie, GTable::EFMonsterDie{1101, {}});
      // Cut grass grows back, so the bull always finds some.
      for (ActorBase* a : actors) {
        if (a->IsDie()) a->SetState(ActorBase::State::Idle);
      }
      for (size_t b = 0; b < bolts.size(); ++b) {
        if (bolts[b] && bolts[b]->IsFlying()) continue;
        BulletBase::Info info;
        info.Camp = ActorBase::Camp::Enemy;
        info.Position = {static_cast<float>(b % 10) - 4.5f, 6, 0};
        info.Direction = {0.2f, 1, 0};
        info.Speed = 20;
        info.Atk = 1;
        bolts[b] = bullets.AddBullet(GTable::BulletID::Monster5101, info);
        ASSERT_NE(bolts[b], nullptr);
        // Turned back at once now and then, as a batted bolt is.
        if ((step + static_cast<long>(b)) % 7 == 0) bolts[b]->Rebounding(ActorBase::Camp::Friendly);
      }
      engine.RunFrames(1);
    }
  };
  frames(600);
  hub->SaveAllNow();
  engine.Prefs()->Flush();
  frames(61);
  engine.Prefs()->Flush();
  auto monsterLife = [&] {
    long life = 0;
    for (ActorBase* a : actors) {
      if (a->ActorType == ActorBase::Type::Monster) life += a->ActorAttribute->Life;
    }
    return life;
  };
  const long lifeWarm = monsterLife();
  StartCounting(engine.FrameCount(), engine.FrameCount() + 240);
  frames(240);
  EXPECT_EQ(StopCounting(), 0);
  EXPECT_LT(monsterLife(), lifeWarm) << "the elephant went on striking";
}

}  // namespace
}  // namespace sw::test

