// The arena's props, built from their real templates through the arena's CreateObstacle and
// touched by probe actors on the game's layers.
#include <gtest/gtest.h>

#include <string>

#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "actor/ActorManager.h"
#include "tables/GTableObstacle.h"
#include "level/ArenaFixture.h"
#include "level/EnvBox.h"
#include "level/EnvGrass.h"
#include "level/EnvGrassFly.h"
#include "level/EnvRoadSigns.h"
#include "level/EnvStone.h"
#include "fx/SpriteFillColor.h"
#include "pickup/DropManager.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiText.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "ui/ZKText.h"

namespace sw::test {
namespace {

// A component, so that it can sit on a scene object and be bound as an event listener. It counts
// the posts and ignores what they carry.
class PostCount : public Component {
 public:
  int count = 0;
  void On(const ZKEventArg&) { ++count; }
};

class PropTest : public ArenaFixture {
 protected:
  void SetUp() override {
    // The base has to come first, since the engine used on the next line is set up there.
    ArenaFixture::SetUp();
    engine_->CreateObject("DropManager").AddComponent<DropManager>();
    arena_ = &Arena(true);
    // Two counters share one object, each bound to its own event key, so a combo gain can be told
    // from a penalty.
    SceneObject& o = engine_->CreateObject("Listeners");
    comboAdd_ = &o.AddComponent<PostCount>();
    comboReduce_ = &o.AddComponent<PostCount>();
    GEventManager::Instance().AddAction(GEventKey::COMBO_TIME_ADD, ZKAction(comboAdd_, &PostCount::On));
    GEventManager::Instance().AddAction(GEventKey::COMBO_TIME_REDUCE, ZKAction(comboReduce_, &PostCount::On));
  }

  // The prop of obstacle `id` at `at`, started up.
  template <class T>
  T& Prop(int id, Vec2 at = {0, 0}) {
    ActorBase* actor = arena_->CreateObstacle(id);
    EXPECT_NE(actor, nullptr);
    // The cast proves that the obstacle's template carries the class the test asked for, not just
    // some actor.
    T* prop = dynamic_cast<T*>(actor);
    EXPECT_NE(prop, nullptr) << "obstacle " << id;
    prop->SetPosition(Vec3(at));
    // Start-up happens in a later frame, so the prop is placed first and then given up to five
    // frames. A prop that never starts fails the check below.
    for (int i = 0; i < 5 && !prop->IsStarted(); ++i) engine_->RunFrames(1);
    EXPECT_TRUE(prop->IsStarted());
    return *prop;
  }

  // Brings `who` onto the prop and takes it away again a frame later.
  void Touch(ActorBase& who, Vec2 at) {
    who.Object().SetPosition(at);
    engine_->RunFrames(1);
    // Moving 20 units away and running a frame ends the contact, so the next Touch counts as a new
    // one. A whole Touch takes two frames.
    who.Object().SetPosition({at.x + 20, at.y});
    engine_->RunFrames(1);
  }

  size_t Fragments() const {
    // No pool means that nothing was dropped, hence 0. This counts the fragments in use, whereas
    // Puffs counts the effects made, so a puff that has already ended is still seen.
    const ZKPool<DropBase>* pool = DropManager::Instance()->Pool(GTable::DropID::StarFragment);
    return pool ? pool->InUseCount() : 0;
  }
  size_t Puffs() const {
    const ZKPool<EffectBase>* pool = EffectManager::Instance()->Pool(GTable::EffectID::Disappear1);
    return pool ? pool->MadeCount() : 0;
  }
  static bool Flashing(ActorBase& prop) {
    SpriteFillColor* fill = prop.Object().GetComponentInChildren<SpriteFillColor>();
    // A prop without the fill component counts as not flashing.
    return fill && fill->IsFilling();
  }

  EnvManager* arena_ = nullptr;
  PostCount* comboAdd_ = nullptr;
  PostCount* comboReduce_ = nullptr;
};

TEST_F(PropTest, EveryPropTemplateCarriesItsRowAndKind) {
  const struct {
    int id;
    ActorBase::Type type;
  } rows[] = {{1, ActorBase::Type::Grass},      {2, ActorBase::Type::Grass},      {3, ActorBase::Type::Grass},
              {4, ActorBase::Type::Grass},      {11, ActorBase::Type::Stone},     {12, ActorBase::Type::Stone},
              {13, ActorBase::Type::Stone},     {14, ActorBase::Type::Stone},     {21, ActorBase::Type::RoadSigns},
              {22, ActorBase::Type::RoadSigns}, {100, ActorBase::Type::Box}};
  for (const auto& row : rows) {
    // The height depends on the id, so the props stand apart: grass 1 at 11, the box at 110.
    EnvActor& prop = Prop<EnvActor>(row.id, {0, 10.0f + static_cast<float>(row.id)});
    EXPECT_EQ(prop.TableID, row.id);
    EXPECT_EQ(prop.ActorType, row.type) << "obstacle " << row.id;
    // The registry has to lead from the instance id back to this very prop.
    EXPECT_EQ(ActorManager::Instance()->GetActor(prop.InstanceID()), &prop) << "obstacle " << row.id;
    // Stones have no life of their own, so none breaks; signs and the box take the row's.
    const bool hasLife = row.type == ActorBase::Type::RoadSigns || row.type == ActorBase::Type::Box;
    EXPECT_EQ(prop.ActorAttribute != nullptr, hasLife) << "obstacle " << row.id;
  }
  // The first warning is read only when the check fails, which means that there is one to read.
  EXPECT_TRUE(log_.Warnings().empty()) << log_.Warnings().front();
}

TEST_F(PropTest, APropWithoutARowStaysUnstartedAndSaysWhich) {
  SceneObject& o = engine_->CreateObject("StrayGrass");
  // The object is inactive while its id is set, so the component does not start up before it has
  // the id.
  o.SetActive(false);
  auto& grass = o.AddComponent<EnvGrass>();
  grass.TableID = 777;
  o.SetActive(true);
  Run(0.2);
  EXPECT_FALSE(grass.IsStarted());
  // Exactly one warning over many frames: the failed start is reported once and not in every
  // frame.
  ASSERT_EQ(log_.Warnings().size(), 1u);
  EXPECT_NE(log_.Warnings()[0].find("StrayGrass"), std::string::npos) << log_.Warnings()[0];
  EXPECT_NE(log_.Warnings()[0].find("777"), std::string::npos) << log_.Warnings()[0];
}

// The layer, type and camp describe who touches the grass; the last field says whether that should
// cut it. Only a friendly weapon does, so the other rows each differ in type or in camp.
struct GrassCase {
  const char* name;
  const char* layer;
  ActorBase::Type type;
  ActorBase::Camp camp;
  bool mows;
};

class GrassTouch : public PropTest, public ::testing::WithParamInterface<GrassCase> {};

TEST_P(GrassTouch, OnlyTheRolesBladeMowsItEverythingElseShakesIt) {
  const GrassCase& c = GetParam();
  EnvGrass& grass = Prop<EnvGrass>(4);
  // The star count is read now, because the grass may no longer be touched once it has been mown
  // and removed.
  const int star = grass.Star();
  ASSERT_GE(star, 1);
  ASSERT_EQ(grass.FlyNodes().size(), 6u);
  // The id outlives the object, so the end of the test can ask whether the grass still exists
  // without using its reference.
  const int id = grass.Object().InstanceId();
  ClipPlayer& sway = *grass.Object().GetComponent<ClipPlayer>();
  // The toucher starts 20 units to the side, so nothing happens before Touch brings it over.
  BlowProbe& who = Toucher(c.layer, c.type, c.camp, {20, 0});
  const int voices = audio_->ActiveVoices();

  Touch(who, {0, 0.3f});
  if (c.mows) {
    EXPECT_TRUE(grass.IsDie());
    EXPECT_EQ(comboAdd_->count, 1);
    EXPECT_EQ(audio_->ActiveVoices(), voices + 1);
    // One fragment drops for each star of this grass.
    EXPECT_EQ(Fragments(), static_cast<size_t>(star));
    // The collider goes off with the cut, so the remains cannot be mown a second time.
    EXPECT_FALSE(grass.ActorCollider->IsEnable());
    for (EnvGrassFly* blade : grass.FlyNodes()) {
      EXPECT_TRUE(blade->IsAction());
      EXPECT_GT(blade->MoveSpeed().y, 0) << "blades fly upward";
    }
    // About half-way through its flight (two frames went by since the cut) a blade has risen and
    // is half faded.
    EnvGrassFly& blade = *grass.FlyNodes().front();
    const Vec2 from = blade.Object().LocalPosition();
    Run(0.25);
    EXPECT_GT(blade.Object().LocalPosition().y, from.y + 0.2f);
    EXPECT_NEAR(blade.Object().GetComponent<SpriteRenderer>()->color.a, 0.5f, 0.1f);
    // About 0.63 s have passed since the cut: two frames, 0.25 and 0.35. By now the grass is gone
    // from both the scene and the registry, so only its id may be used.
    Run(0.35);
    EXPECT_EQ(engine_->FindObject(id), nullptr);
    EXPECT_EQ(ActorManager::Instance()->GetActor(id), nullptr);
    EXPECT_EQ(Puffs(), 1u);
  } else {
    EXPECT_FALSE(grass.IsDie());
    EXPECT_EQ(comboAdd_->count, 0);
    EXPECT_EQ(Fragments(), 0u);
    // A shake does not harm the grass; it only runs the sway clip at five times its speed, and
    // within 0.6 s the normal speed is back.
    EXPECT_FLOAT_EQ(sway.speed, 5);
    Run(0.6);
    EXPECT_FLOAT_EQ(sway.speed, 1);
    EXPECT_NE(engine_->FindObject(id), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Props, GrassTouch,
    ::testing::Values(GrassCase{"RoleWalking", "Role", ActorBase::Type::Role, ActorBase::Camp::Friendly, false},
                      GrassCase{"EnemyBlade", "MonsterWeapon", ActorBase::Type::Weapon, ActorBase::Camp::Enemy, false},
                      GrassCase{"Monster", "Monster", ActorBase::Type::Monster, ActorBase::Camp::Enemy, false},
                      GrassCase{"RoleBlade", "RoleWeapon", ActorBase::Type::Weapon, ActorBase::Camp::Friendly, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropTest, TheRolesOwnSpinningBladeMowsGrassWithinItsReach) {
  SceneObject& node = engine_->CreateObject("RoleManager");
  auto& roles = node.AddComponent<RoleManager>();
  roles._prefabBase = "Prefab/Role/RoleBase";
  roles._isInBattle = true;
  // The role is loaded over several frames, so its position can be read only after this wait.
  for (int i = 0; i < 30 && !roles.IsInit(); ++i) engine_->RunFrames(1);
  ASSERT_TRUE(roles.IsInit());
  const Vec3 at = roles.CurrentRole()->GetPosition();
  // Beyond the body, inside the blade's circle.
  EnvGrass& grass = Prop<EnvGrass>(3, Vec2{at.x + 1.45f, at.y - 0.3f});
  // The blade has to come round to the grass by itself, so the test allows up to 240 frames and
  // stops at the first cut.
  for (int i = 0; i < 240 && !grass.IsDie(); ++i) engine_->RunFrames(1);
  EXPECT_TRUE(grass.IsDie());
  EXPECT_EQ(comboAdd_->count, 1);
}

TEST_F(PropTest, StoneCountsOneStrikeInItsGuardButStoneFourCountsEvery) {
  // The two stones are 4 units apart, so a blade on one does not touch the other.
  EnvStone& stone = Prop<EnvStone>(11, {-2, 0});
  EnvStone& stone4 = Prop<EnvStone>(14, {2, 0});
  BlowProbe& blade = Toucher("RoleWeapon", ActorBase::Type::Weapon, ActorBase::Camp::Friendly, {20, 0});

  // Two touches 2 frames apart: the second falls inside the 0.1 s guard.
  Touch(blade, {-2, 0});
  Touch(blade, {-2, 0});
  EXPECT_EQ(comboReduce_->count, 1);
  // 0.15 s is longer than the 0.1 s guard, so the next touch must count again.
  Run(0.15);
  Touch(blade, {-2, 0});
  EXPECT_EQ(comboReduce_->count, 2) << "the guard has passed";

  // Cleared so that the count for the other stone starts at 0. It gets the same two quick touches,
  // and both count.
  comboReduce_->count = 0;
  Touch(blade, {2, 0});
  Touch(blade, {2, 0});
  EXPECT_EQ(comboReduce_->count, 2);
  EXPECT_TRUE(Flashing(stone4));
  EXPECT_FALSE(stone.IsDie());
  EXPECT_FALSE(stone4.IsDie());
}

TEST_F(PropTest, EnemyBladeFlashesAStoneWithoutSoundOrPenaltyAndLeavesStoneFourAlone) {
  EnvStone& stone = Prop<EnvStone>(12, {-2, 0});
  EnvStone& stone4 = Prop<EnvStone>(14, {2, 0});
  BlowProbe& blade = Toucher("MonsterWeapon", ActorBase::Type::Weapon, ActorBase::Camp::Enemy, {20, 0});
  // Taken once both stones stand, so that only what the strikes add is compared.
  const size_t effects = Effects();
  const int voices = audio_->ActiveVoices();

  Touch(blade, {-2, 0});
  EXPECT_TRUE(Flashing(stone));
  EXPECT_GT(Effects(), effects) << "the strike effect shows";
  Touch(blade, {2, 0});
  EXPECT_FALSE(Flashing(stone4));
  // Checked after both touches, so neither stone may have made a sound.
  EXPECT_EQ(audio_->ActiveVoices(), voices);
  EXPECT_EQ(comboReduce_->count, 0);
}

TEST_F(PropTest, RoadSignNeedsThreeCountedStrikesAndIgnoresBlowsOnceBroken) {
  EnvRoadSigns& sign = Prop<EnvRoadSigns>(21);
  ASSERT_EQ(sign.ActorAttribute->Life, 3);
  const int id = sign.Object().InstanceId();
  const int star = sign.Star();

  // The blows go in directly, without a blade, so their spacing is exact. Life starts at 3: the
  // first blow makes it 2, the one at 0.05 s is ignored, and those at 0.15 and 0.25 s bring it to
  // 1 and 0.
  sign.BeAttack(1, {0, 1, 0}, ActorBase::Type::Weapon);
  Run(0.05);
  sign.BeAttack(1, {0, 1, 0}, ActorBase::Type::Weapon);
  EXPECT_EQ(sign.ActorAttribute->Life, 2) << "a strike 0.05 s later is guarded";
  for (int i = 0; i < 2; ++i) {
    Run(0.1);
    EXPECT_FALSE(sign.IsDie());
    sign.BeAttack(1, {0, 1, 0}, ActorBase::Type::Weapon);
  }
  EXPECT_TRUE(sign.IsDie());
  EXPECT_EQ(Fragments(), static_cast<size_t>(star));

  // Waits out the guard first; otherwise the blow below could be ignored for coming too soon and
  // not because the sign is broken.
  Run(0.15);
  const int voices = audio_->ActiveVoices();
  sign.BeAttack(1, {0, 1, 0}, ActorBase::Type::Weapon);
  // Life stays at 0 and does not go negative.
  EXPECT_EQ(sign.ActorAttribute->Life, 0);
  EXPECT_EQ(audio_->ActiveVoices(), voices);
  Run(0.6);
  EXPECT_EQ(engine_->FindObject(id), nullptr);
  EXPECT_EQ(Puffs(), 1u);
}

// The expected reward is half the combo, rounded down: 7 gives 3, 10 gives 5, and 1 gives nothing.
struct BoxCase {
  int bestCombo;
  size_t fragments;
};

class BoxReward : public PropTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxReward, OpensForHalfTheBestComboOnlyAfterLanding) {
  // The best combo is reported before the box is made, so it is known by the time the reward is
  // worked out.
  Battle().ComboLevelMaxUpdate(GetParam().bestCombo);
  EnvBox& box = Prop<EnvBox>(GTable::GTableObstacle::BoxID);
  const int life = box.ActorAttribute->Life;
  ASSERT_EQ(life, 5);

  // Still in the air: no blow counts.
  box.BeAttack(10, {0, 0, 0}, ActorBase::Type::Weapon);
  Run(0.5);
  // With a life of 5, a blow of 10 would break the box at once if it counted, so an unchanged life
  // shows that it was refused.
  box.BeAttack(10, {0, 0, 0}, ActorBase::Type::Weapon);
  EXPECT_EQ(box.ActorAttribute->Life, life);
  EXPECT_FALSE(box.IsLanded());
  Run(1.0);
  ASSERT_TRUE(box.IsLanded());

  for (int i = 0; i < life; ++i) {
    box.BeAttack(1, {0, 0, 0}, ActorBase::Type::Weapon);
    // Blows 0.12 s apart are clear of the strike guard, so each of the five takes one life.
    Run(0.12);
  }
  ASSERT_TRUE(box.IsDie());
  // Breaking and opening are two steps: the box is dead at the last blow, and the half second lets
  // it open and drop its reward.
  Run(0.5);
  EXPECT_TRUE(box.IsOpened());
  EXPECT_EQ(Fragments(), GetParam().fragments);
  ZKText* label = box.Object().GetComponentInChildren<ZKText>();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->Object().ActiveInHierarchy());
  // The label shows the whole combo, not the halved number that was paid out.
  EXPECT_EQ(label->Text()->text, "Combo " + std::to_string(GetParam().bestCombo));

  // Broken: blows do nothing, and the box stays.
  box.BeAttack(1, {0, 0, 0}, ActorBase::Type::Weapon);
  Run(1.0);
  EXPECT_EQ(box.ActorAttribute->Life, 0);
  // No second reward: the count is the same a second after the extra blow.
  EXPECT_EQ(Fragments(), GetParam().fragments);
  EXPECT_NE(engine_->FindObject(box.Object().InstanceId()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Props, BoxReward,
                         ::testing::Values(BoxCase{7, 3}, BoxCase{0, 0}, BoxCase{1, 0}, BoxCase{10, 5}),
                         [](const auto& info) { return "BestCombo" + std::to_string(info.param.bestCombo); });

TEST_F(PropTest, PendingTimersGoWithTheProp) {
  EnvGrass& shaken = Prop<EnvGrass>(1, {-2, 0});
  EnvGrass& mown = Prop<EnvGrass>(2, {2, 0});
  // The two touchers wait at different heights, so they do not meet each other beside the arena.
  BlowProbe& role = Toucher("Role", ActorBase::Type::Role, ActorBase::Camp::Friendly, {20, 0});
  BlowProbe& blade = Toucher("RoleWeapon", ActorBase::Type::Weapon, ActorBase::Camp::Friendly, {20, 5});
  Touch(role, {-2, 0.3f});
  Touch(blade, {2, 0.3f});
  // Both timers have to be running here, the one that restores the sway speed and the one that
  // removes the mown grass; otherwise the end of the test would prove nothing.
  ASSERT_TRUE(shaken.IsInvoking(EnvGrass::kEedAnimationSpeed));
  ASSERT_TRUE(mown.IsInvoking(EnvGrass::kDestroySelf));

  engine_->Destroy(&shaken.Object());
  engine_->Destroy(&mown.Object());
  // A full second is longer than either delay, so a timer that survived its prop would have fired
  // by now.
  Run(1.0);
  EXPECT_EQ(Puffs(), 0u) << "a destroyed prop's DestroySelf never runs";
}

}  // namespace
}  // namespace sw::test
