// The role model's looks: knock-back off contacts, the hit and death clips, the hit-guard blink.
#include "RoleMotionFixture.h"
#include "fx/ActionSpriteFlash.h"
#include "fx/EffectManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "role/RoleActor.h"
#include "role/RoleMove.h"
#include "role/RoleRenderer.h"

namespace sw::role_motion_test {
namespace {

// A role whose model plays the gallery's clips: "Idle" (normal), "Hit" (its event
// "AniEventHitEnd" at 0.35 s), "Bounce" (death).
constexpr const char* kRoleNode = R"({
  "name": "Role",
  "components": [
    {"type": "Rigidbody", "bodyType": "Kinematic"},
    {"type": "CircleCollider", "radius": 0.4, "isTrigger": true},
    {"type": "ActorCollider"},
    {"type": "RoleActor"}
  ],
  "children": [{
    "name": "Model",
    "components": [
      {"type": "RoleRenderer1", "_tranPointBack": "Model/Back", "_tranPointHead": "Model/Head",
       "_tranPointFoot": "Model/Foot", "_animation": "Model", "_aniNames": ["Idle", "Hit", "Bounce"],
       "_spriteFlash": "Model/Look"},
      {"type": "ClipPlayer", "clips": ["Gallery/Idle", "Gallery/Hit", "Gallery/Bounce"]},
      {"type": "RoleMove", "MoveSpeed": 4, "RetreatSpeed": 6, "RetreatTime": 0.2}
    ],
    "children": [
      {"name": "Look", "components": [{"type": "SpriteRenderer"}, {"type": "ActionSpriteFlash"}]},
      {"name": "Back"}, {"name": "Head"}, {"name": "Foot"}
    ]
  }]
})";

class RoleRendererTest : public RoleMotionFixture {
 protected:
  // The base fixture comes first, since building the node needs its engine. The role gets its camp
  // and is initialised and registered before the model's renderer is fetched and given its own
  // Init.
  void SetUp() override {
    RoleMotionFixture::SetUp();
    role_ = Build(kRoleNode).GetComponent<RoleActor>();
    ASSERT_NE(role_, nullptr);
    role_->SetCamp(ActorBase::Camp::Friendly);
    role_->InitActorComponent();
    role_->ManagerAdd();
    role_->SetState(ActorBase::State::Idle);
    renderer_ = dynamic_cast<RoleRenderer1*>(role_->ActorRender);
    ASSERT_NE(renderer_, nullptr);
    renderer_->Init();
  }

  // Placed at {5, 5}, well away from the role at the origin, so that only the collisions the test
  // reports itself count.
  ActorBase& Other(ActorBase::Type type, ActorBase::Camp camp) {
    SceneObject& o = engine().CreateObject("other");
    o.SetPosition({5, 5});
    auto& actor = o.AddComponent<ActorBase>();
    actor.ActorType = type;
    actor.ActorCamp = camp;
    return actor;
  }
  ClipPlayer& Clips() { return *renderer_->Animation(); }
  ActionSpriteFlash& Flash() { return *renderer_->SpriteFlash(); }

  RoleActor* role_ = nullptr;
  RoleRenderer1* renderer_ = nullptr;
};

TEST_F(RoleRendererTest, InitAddsTheScaleTweenAndTheModelPublishesItsPoints) {
  EXPECT_NE(renderer_->ScaleTween(), nullptr);
  EXPECT_EQ(renderer_->TranPointBack()->Name(), "Back");
  EXPECT_EQ(renderer_->TranPointHead()->Name(), "Head");
  EXPECT_EQ(renderer_->TranPointFoot()->Name(), "Foot");
  // The bead scale is reached through a tween, so the size is checked only after 0.35 s.
  renderer_->SetBeadScale(1.5f);
  engine().RunSeconds(0.35);
  EXPECT_NEAR(renderer_->Object().LocalScale().x, 1.5f, 1e-4f);
}

TEST_F(RoleRendererTest, ContactsKnockTheRoleBackExceptPassThroughKindsAndItsOwnSide) {
  using T = ActorBase::Type;
  using C = ActorBase::Camp;
  // Whether the role is pushed depends on the other actor's kind and side. The two weapon rows
  // differ only in their camp. The last row is grass, which would normally let the role through,
  // but an id that the registry cannot resolve still pushes.
  struct Case {
    const char* name;
    T type;
    C camp;
    bool registered;
    bool retreat;
  } cases[] = {
      {"monster", T::Monster, C::Enemy, true, true},
      {"stone", T::Stone, C::Neutral, true, true},
      {"vertical wall", T::WallVertical, C::Neutral, true, true},
      {"monster weapon", T::Weapon, C::Enemy, true, true},
      {"grass", T::Grass, C::Neutral, true, false},
      {"bullet", T::Bullet, C::Enemy, true, false},
      {"final line", T::Final, C::Neutral, true, false},
      {"building", T::Building, C::Neutral, true, false},
      {"own weapon", T::Weapon, C::Friendly, true, false},
      {"unregistered", T::Grass, C::Neutral, false, true},
  };
  for (const Case& c : cases) {
    ActorBase& other = Other(c.type, c.camp);
    // Actors are registered without any call here, so only the exception has to be taken out of
    // the registry.
    if (!c.registered) other.ManagerRemove();
    // Clears the knock-back of the row before; otherwise a row that expects none could still see
    // the old one.
    role_->ActorMove->ResetRetreatSpeed();
    renderer_->DoActorCollision(other.InstanceID(), {0, 1, 0});
    EXPECT_EQ(role_->ActorMove->IsRetreat(), c.retreat) << c.name;
    if (c.retreat) {
      // The contact lies above the role, so the push goes straight down at the template's
      // RetreatSpeed of 6.
      EXPECT_NEAR(role_->ActorMove->CurrentRetreatSpeed().y, -6, 1e-4f) << c.name;
    }
    // Removed after its row, so that no earlier actor is left in the scene for the next one.
    other.Destroy();
  }
}

TEST_F(RoleRendererTest, TheHitClipsEndBlinksOnlyWhileTheGuardLasts) {
  struct Case {
    const char* name;
    bool guardAtClipEnd;
    ActionSpriteFlash::State flash;
  } cases[] = {
      {"guard on", true, ActionSpriteFlash::State::Show},
      {"guard already over", false, ActionSpriteFlash::State::None},
  };
  for (const Case& c : cases) {
    // Each row starts with the blink off, since the first one ends with it showing.
    Flash().Stop();
    role_->IsHitGuard = true;
    renderer_->PlayHit({});
    EXPECT_TRUE(Clips().IsPlaying("Hit")) << c.name;
    engine().RunSeconds(0.2);
    // At 0.2 s the clip has not reached its end event at 0.35 s, so the blink must not have begun,
    // even with the guard on.
    EXPECT_EQ(Flash().GetState(), ActionSpriteFlash::State::None) << c.name;
    if (!c.guardAtClipEnd) {
      role_->IsHitGuard = false;
      // The guard ends here before the blink has started. The clip's end must then find the guard
      // gone and leave the flash alone.
      renderer_->EndHitGuard();
    }
    // This brings the time to 0.4 s, past the event at 0.35 s. The model returns to its idle clip
    // in both rows; only the blink depends on the guard.
    engine().RunSeconds(0.2);  // past the clip's end event
    EXPECT_TRUE(Clips().IsPlaying("Idle")) << c.name;
    EXPECT_EQ(Flash().GetState(), c.flash) << c.name;
  }
  renderer_->EndHitGuard();
  EXPECT_EQ(Flash().GetState(), ActionSpriteFlash::State::None);
}

TEST_F(RoleRendererTest, DeathPlaysTheDeathClipAndTheBoom) {
  auto& fx = engine().CreateObject("Effects").AddComponent<EffectManager>();
  // There is no pool for the effect until it is first used, so finding one after the death shows
  // that the boom was asked for.
  EXPECT_EQ(fx.Pool(GTable::EffectID::Boom_5), nullptr);
  renderer_->PlayDie({});
  // "Bounce" is the third name in _aniNames, which is the place of the death clip.
  EXPECT_TRUE(Clips().IsPlaying("Bounce"));
  EXPECT_NE(fx.Pool(GTable::EffectID::Boom_5), nullptr);
}

}  // namespace
}  // namespace sw::role_motion_test
