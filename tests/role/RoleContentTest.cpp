// The shipped role models and weapons, built by the real role from the real tables: every part a
// template names is there, every clip a model plays exists and moves objects the model has, and
// every sprite they draw is in the atlas.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "actor/ActorAttribute.h"
#include "actor/ActorSkill.h"
#include "fx/ZKGhostEffect.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "role/RoleActor.h"
#include "role/RoleMove.h"
#include "role/RoleRenderer.h"
#include "role/RoleWeapon.h"
#include "shell/GGameConfig.h"
#include "support/TestFolder.h"
#include "support/GameEngine.h"
#include "userdata/GUserData.h"

namespace sw::role_test {
namespace {

// Runs on the built resources themselves, unlike RoleFixture, which swaps in small templates. Only
// the player's data goes to a temporary folder, so each test starts without data from an earlier
// one.
class RoleContent : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = test::StartGameEngine(SPINWARD_RESOURCES_DIR, folder_.Path() / "data");
    engine_->Scenes().CreateScene("Test");
    GGameConfig::Instance().AudioPath = "Audio/none";
    engine_->AddSystem<PhysicsWorld>();
    // The player's data takes some frames to arrive, and GUserData is used right after this. A
    // failed assertion here keeps the test body from running.
    ASSERT_TRUE(test::WaitForPlayerData(*engine_));
    // The game clock has to run, or whatever is timed by it would stand still during the frames a
    // test runs.
    GUserData::Instance()->DTime().Resume();
  }
  // The engine goes first, while the temporary folder and the log capture it may still write to
  // exist. The order of the members below gives the same result, since they are destroyed in
  // reverse.
  void TearDown() override { engine_.reset(); }

  // Takes the same steps as the fixture's MakeRole: the id picks the model through InitData, and
  // the weapon is hung on once the role is set up.
  RoleActor& MakeRole(int id, int weapon) {
    SceneObject* node = engine_->Instantiate("Prefab/Role/RoleBase");
    EXPECT_NE(node, nullptr);
    auto& role = *node->GetComponent<RoleActor>();
    role.InitData(id, ActorBase::Camp::Friendly);
    role.AddWeapon(weapon);
    return role;
  }

  // Every sprite renderer at or below `o` draws a sprite of the atlas.
  void ExpectSpritesResolve(const SceneObject& o) {
    for (SpriteRenderer* r : o.GetComponentsInChildren<SpriteRenderer>()) {
      EXPECT_TRUE(r->GetSprite()) << "no sprite '" << r->sprite << "' for " << r->Object().Name();
    }
  }

  test::TempFolder folder_{"rolecontent"};
  test::LogCapture log_;
  std::unique_ptr<Engine> engine_;
};

// Expected make-up of one role. The three names are compared with TypeName(), so they must match
// the names the components are registered under.
struct ModelCase {
  int id;
  const char* render;
  const char* move;
  const char* skill;
  bool trail;  // the move component leaves an afterimage
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const ModelCase& c, std::ostream* os) { *os << "role " << c.id; }

class RoleModelContent : public RoleContent, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(RoleModelContent, BuildsWithItsLooksMoveSkillAndClips) {
  const ModelCase& c = GetParam();
  RoleActor& role = MakeRole(c.id, 1);
  ASSERT_NE(role.ActorRender, nullptr);
  ASSERT_NE(role.ActorMove, nullptr);
  ASSERT_NE(role.ActorSkill, nullptr);
  ASSERT_NE(role.ActorAttribute, nullptr);
  EXPECT_EQ(role.ActorRender->TypeName(), c.render);
  EXPECT_EQ(role.ActorMove->TypeName(), c.move);
  EXPECT_EQ(role.ActorSkill->TypeName(), c.skill);
  EXPECT_EQ(role.ActorAttribute->TypeName(), "RoleAttribute");
  SceneObject& model = role.ActorRender->Object();
  EXPECT_EQ(role.Object().Children().front(), &model);

  // Equipment hangs on the model's own points.
  for (SceneObject* point : {role.PointBack, role.PointHead, role.PointFoot}) {
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->Parent(), &model);
  }
  // The three points share one parent, so their local heights can be compared directly: foot below
  // back below head.
  EXPECT_LT(role.PointFoot->LocalPosition().y, role.PointBack->LocalPosition().y);
  EXPECT_LT(role.PointBack->LocalPosition().y, role.PointHead->LocalPosition().y);

  if (c.trail) {
    auto* trail = model.GetComponentInChildren<ZKGhostEffect>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->IsEnable()) << "a trail shows only during the skill";
  }
  ExpectSpritesResolve(model);

  // Only the clip-playing render has an animation to inspect, so a model whose render is of
  // another kind fails here.
  auto* clips_render = dynamic_cast<RoleRendererClips*>(role.ActorRender);
  ASSERT_NE(clips_render, nullptr);
  ClipPlayer* clips = clips_render->Animation();
  ASSERT_NE(clips, nullptr);
  ASSERT_EQ(clips->ClipCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const Clip* clip = clips->GetClip(i);
    ASSERT_NE(clip, nullptr) << "clip " << clips->clips[static_cast<size_t>(i)];
    for (const Clip::Track& track : clip->tracks) {
      // A track names the object it moves by a path from the model's root. Renaming a child in the
      // template without the clip breaks that link, and this lookup finds it.
      SceneObject* target = model.FindPath(track.path);
      ASSERT_NE(target, nullptr) << clip->name << " moves '" << track.path << "', which the model lacks";
      // Only sprite tracks carry a name in the key's string value, so keys of other properties are
      // not looked up in the atlas.
      if (track.property->name != "sprite") continue;
      for (const Clip::Key& key : track.keys) {
        EXPECT_TRUE(engine_->Sprites().Find(key.value.s)) << clip->name << " shows unknown sprite " << key.value.s;
      }
    }
  }

  // The names in _aniNames pick the normal, hit and death clips: the hit hands back to the normal
  // loop through its end event, the death stays down.
  engine_->RunFrames(2);
  ASSERT_NE(clips->Current(), nullptr);
  // The normal clip is taken from what plays after two frames, not from a fixed index, and the
  // later clips are compared with it by pointer.
  const Clip* normal = clips->Current();
  EXPECT_TRUE(normal->loop);
  role.ActorRender->PlayHit(Vec3(role.GetPosition()));
  const Clip* hit = clips->Current();
  ASSERT_NE(hit, normal);
  EXPECT_FALSE(hit->loop);
  ASSERT_FALSE(hit->events.empty());
  EXPECT_EQ(hit->events.back().name, "AniEventHitEnd");
  // The length is in seconds and a frame lasts 1/60 s: a clip of 0.5 s runs 30 + 3 = 33 frames.
  // The three extra frames make up for the fraction cut off by the cast and let the end event take
  // effect.
  engine_->RunFrames(static_cast<int>(hit->length * 60) + 3);
  EXPECT_EQ(clips->Current(), normal);
  EXPECT_TRUE(clips->IsPlaying());

  role.ActorRender->PlayDie(Vec3(role.GetPosition()));
  const Clip* death = clips->Current();
  EXPECT_NE(death, normal);
  EXPECT_NE(death, hit);
  EXPECT_FALSE(death->loop);
  // The death clip gets the same time to finish as the hit did, but nothing may replace it
  // afterwards.
  engine_->RunFrames(static_cast<int>(death->length * 60) + 3);
  EXPECT_EQ(clips->Current(), death);
  // Checked last, so that it covers the messages of all three clips played above.
  EXPECT_FALSE(log_.Logged("ClipPlayer")) << "a clip name or path did not resolve";
}

// Each model's skill reaches what it drives: the blade for the swing and the stab, the model's
// own move component (and its trail) for the sprint and the acceleration.
TEST_P(RoleModelContent, SkillDrivesItsPart) {
  const ModelCase& c = GetParam();
  RoleActor& role = MakeRole(c.id, 1);
  // One frame passes before the skill is used so that the freshly built parts have started.
  engine_->RunFrames(1);
  role.ActorSkill->UseSkill();
  engine_->RunFrames(1);
  auto* trail = role.ActorRender->Object().GetComponentInChildren<ZKGhostEffect>();
  // Each role shows its skill in a different place, so a new row in the model list needs its own
  // case here; the default branch fails until it has one.
  switch (c.id) {
    case 1: EXPECT_TRUE(role.Weapon->IsViolentSwing()); break;
    // The cast to a reference throws when the move component is of another type, so a wrong
    // component fails the test instead of passing unseen.
    case 2: EXPECT_TRUE(dynamic_cast<RoleMove2&>(*role.ActorMove).IsSprint()); break;
    case 3: EXPECT_TRUE(role.Weapon->IsStab()); break;
    case 4: EXPECT_TRUE(dynamic_cast<RoleMove4&>(*role.ActorMove).IsAccelerate()); break;
    default: FAIL() << "no skill check for role " << c.id;
  }
  if (c.trail) {
    ASSERT_NE(trail, nullptr);
    // The counterpart of the idle check in the test above: the trail is off at rest and on once
    // the skill runs.
    EXPECT_TRUE(trail->IsEnable());
  }
}

// The last argument names each test after its role, as in Role2. GoogleTest requires these names
// to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Models, RoleModelContent,
                         ::testing::Values(ModelCase{1, "RoleRenderer1", "RoleMove", "RoleSkill1", false},
                                           ModelCase{2, "RoleRenderer2", "RoleMove2", "RoleSkill2", true},
                                           ModelCase{3, "RoleRenderer3", "RoleMove", "RoleSkill3", false},
                                           ModelCase{4, "RoleRenderer4", "RoleMove4", "RoleSkill4", true}),
                         [](const auto& info) { return "Role" + std::to_string(info.param.id); });

class WeaponContent : public RoleContent, public ::testing::WithParamInterface<int> {};

TEST_P(WeaponContent, CirclesTheRoleClearOfItsBody) {
  const int id = GetParam();
  RoleActor& role = MakeRole(1, id);
  RoleWeapon* weapon = role.Weapon;
  ASSERT_NE(weapon, nullptr);
  SceneObject& node = weapon->Object();
  EXPECT_EQ(node.Layer(), engine_->Layers().Index("RoleWeapon"));
  ASSERT_NE(node.GetComponent<Rigidbody>(), nullptr);
  auto* blade = node.GetComponent<BoxCollider>();
  ASSERT_NE(blade, nullptr);
  EXPECT_TRUE(blade->IsTrigger());
  ASSERT_NE(weapon->RendererNode(), nullptr);
  ASSERT_NE(weapon->TranReverse(), nullptr);
  ASSERT_NE(weapon->GhostEffect(), nullptr);
  EXPECT_EQ(&weapon->GhostEffect()->Object(), weapon->RendererNode()) << "the trail copies the blade's sprite";
  EXPECT_FALSE(weapon->GhostEffect()->IsEnable());
  ASSERT_NE(weapon->Enhanced(), nullptr);
  EXPECT_FALSE(weapon->Enhanced()->IsEnhanced());
  EXPECT_EQ(role.PointWpReverse, weapon->TranReverse());
  ExpectSpritesResolve(node);

  // The blade and its hit box lie along the pivot's x, wholly outside the role's body.
  const float body = role.Object().GetComponent<CircleCollider>()->Radius();
  // Distance from the pivot to the blade's tip: the box centre plus half its length. A centre at
  // 1.1 and a length of 1.2 would give 1.7, with the near edge at 0.5, which the next check
  // compares with the body's radius.
  const float reach = blade->Offset().x + blade->Size().x / 2;
  EXPECT_GT(blade->Offset().x - blade->Size().x / 2, body);
  EXPECT_NEAR(blade->Offset().y, 0, 1e-4);
  EXPECT_GT(weapon->RendererNode()->LocalPosition().x, body);
  EXPECT_NEAR(weapon->RendererNode()->LocalPosition().y, 0, 1e-4);
  EXPECT_NEAR(weapon->TranReverse()->LocalPosition().x, reach, 0.05f) << "the reverse point sits at the tip";

  // The enhanced look wanders near the blade.
  weapon->EnableEnhanced();
  // Half a second of frames moves the bones away from their starting places before they are
  // measured.
  engine_->RunFrames(30);
  const auto& bones = weapon->Enhanced()->ActionInfos;
  ASSERT_FALSE(bones.empty());
  for (const auto& bone : bones) {
    ASSERT_NE(bone.Bone.Get(), nullptr);
    const Vec2 at = bone.Bone.Get()->Position() - node.Position();
    // The straight distance from the pivot does not depend on how far the weapon has turned, so
    // the limits hold at any angle. The bones may stray up to 0.3 past the tip.
    const float along = std::hypot(at.x, at.y);
    EXPECT_GT(along, body);
    EXPECT_LT(along, reach + 0.3f);
  }

  // Spinning carries the sprite round the role at a fixed distance.
  const Vec2 centre = role.Object().Position();
  // Taken relative to the role's centre, so that only the turn round it is measured.
  const Vec2 before = weapon->RendererNode()->Position() - centre;
  engine_->RunFrames(15);
  const Vec2 after = weapon->RendererNode()->Position() - centre;
  EXPECT_NEAR(std::hypot(before.x, before.y), std::hypot(after.x, after.y), 1e-3);
  // The cross product over the dot product gives the signed angle from the first direction to the
  // second, positive when counterclockwise. It can tell turns apart only within half a circle, so
  // a quarter second must not turn the blade by more than 180 degrees.
  const float turned = std::atan2(before.x * after.y - before.y * after.x, before.x * after.x + before.y * after.y);
  // 15 frames are 0.25 s and Speed is in degrees a second: a speed of 360 should give 90 degrees,
  // within 3.
  EXPECT_NEAR(turned * 180 / 3.14159265f, weapon->TableInfo().Speed * 0.25f, 3.0f);
}

// The end of Range is excluded, so this runs weapons 1 to 6.
INSTANTIATE_TEST_SUITE_P(Weapons, WeaponContent, ::testing::Range(1, 7),
                         [](const auto& info) { return "Weapon" + std::to_string(info.param); });

}  // namespace
}  // namespace sw::role_test
