// The role's blade: its spin states, the fling off a touch, the stab's thrust, and which
// contacts it hits.
#include <vector>

#include "RoleMotionFixture.h"
#include "actor/ActorCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "role/RoleWeapon.h"

namespace sw::role_motion_test {
namespace {

// Pivot at the origin, the blade node one unit out along x with a box collider around it.
constexpr const char* kWeaponNode = R"({
  "name": "Weapon",
  "components": [
    {"type": "Rigidbody", "bodyType": "Kinematic"},
    {"type": "BoxCollider", "size": [1.2, 0.3], "offset": [1, 0], "isTrigger": true},
    {"type": "ActorCollider"},
    {"type": "RoleWeapon", "ActorCamp": "Friendly", "_tranRenderer": "Blade",
     "_tranPointReverse": "Blade/Reverse", "_weaponEnhanced": "Enhanced"}
  ],
  "children": [
    {"name": "Blade", "position": [1, 0], "children": [{"name": "Reverse", "position": [0.5, 0]}]},
    {"name": "Enhanced", "active": false,
     "components": [{"type": "WeaponEnhanced", "_bones": ["Enhanced/Bone"], "_moveDistance": 0.2,
                     "_moveTimeMin": 0.2, "_moveTimeMax": 0.4}],
     "children": [{"name": "Bone", "position": [0.5, 0.1]}]}
  ]
})";

// Spins one blade built from kWeaponNode by running engine frames, then reads the spin from its
// rigidbody and the thrust from the blade node and the collider offset. SetUp gives the weapon a
// row of its own, so the expected numbers rest on the values there and not on the game's tables.
// RoleWeaponContactTest builds on this, placing actors against the blade and recording the hits it
// reports. Positive speeds and angles are counter-clockwise, negative ones clockwise.
class RoleWeaponTest : public RoleMotionFixture {
 protected:
  void SetUp() override {
    RoleMotionFixture::SetUp();
    weapon_ = Build(kWeaponNode).GetComponent<RoleWeapon>();
    ASSERT_NE(weapon_, nullptr);
    GTable::RoleWeapon row;
    row.ID = 1;
    row.ATK = 2;
    // Speeds are degrees per second and the engine runs 60 frames a second, so 90 turns the blade
    // 1.5 degrees a frame and SpeedUp's 360 turns it 6.
    row.Speed = 90;
    row.SpeedUp = 360;
    row.UpTime = 0.5f;
    weapon_->InitData(row);
    engine().RunFrames(1);
  }

  float Rotation() const { return weapon_->Object().GetComponent<Rigidbody>()->Rotation(); }
  // Degrees turned over `frames` frames.
  float TurnOver(int frames) {
    // The result is signed, negative for clockwise. The largest turn measured here is 4 frames of
    // 24 degrees, 96 in all, which stays short of half a circle.
    const float before = Rotation();
    engine().RunFrames(frames);
    return TurnBetween(before, Rotation());
  }
  SceneObject& Blade() const { return *weapon_->RendererNode(); }
  // A world point `along` the blade from the pivot and `side` units to its counter-clockwise side.
  Vec3 Beside(float along, float side) const {
    // The direction from pivot to blade node is scaled to length 1 and turned a quarter
    // counter-clockwise for the side axis. With the blade along x, Beside(1.4, 0.4) is the pivot
    // plus (1.4, 0.4). The blade node must not sit on the pivot, or the division has no valid
    // length.
    const Vec2 w = weapon_->Object().Position();
    Vec2 d = Blade().Position() - w;
    d = d * (1 / d.Length());
    const Vec2 n{-d.y, d.x};
    return Vec3(w + d * along + n * side);
  }
  Vec2 ColliderOffset() const { return weapon_->ActorCollider->ColliderOffset(); }

  RoleWeapon* weapon_ = nullptr;
};

TEST_F(RoleWeaponTest, ItIsAWeaponActorOfTheRolesCampRegisteredUnderItsOwnObject) {
  EXPECT_EQ(weapon_->ActorType, ActorBase::Type::Weapon);
  EXPECT_EQ(registry_->GetActor(weapon_->Object().InstanceId()), weapon_);
  EXPECT_EQ(weapon_->TranReverse()->Name(), "Reverse");
  EXPECT_FLOAT_EQ(weapon_->SpeedCurrent(), 90);
  EXPECT_EQ(weapon_->GetSpeedSign(), 1);
  weapon_->SetSpeedSign(-1);
  EXPECT_FLOAT_EQ(weapon_->SpeedCurrent(), -90);
  EXPECT_EQ(weapon_->GetSpeedSign(), -1);
}

TEST_F(RoleWeaponTest, AHandedOverAngleIsWhereTheSpinGoesOn) {
  engine().RunFrames(3);
  weapon_->SetLocalRotation(120);
  EXPECT_FLOAT_EQ(weapon_->LocalRotation(), 120);
  engine().RunFrames(2);
  // Two frames at 1.5 degrees make 3. Both the local angle and the rigidbody are checked, since
  // the body has to carry on from 120 too and not from its old angle.
  EXPECT_NEAR(TurnBetween(120, weapon_->LocalRotation()), 3.0f, 0.05f);
  EXPECT_NEAR(TurnBetween(120, Rotation()), 3.0f, 0.05f);
}

TEST_F(RoleWeaponTest, AFlingTurnsTheBladeAwayFromTheHitAndInLineGoesClockwise) {
  struct Case {
    float along, side;
    float speed;
  } cases[] = {
      {1, 0.5f, -360},  // hit from the counter-clockwise side: swing back clockwise
      {1, -0.5f, 360},  // from the clockwise side: counter-clockwise
      {2, 0, -360},     // straight in line with the blade: clockwise
      {-1, 0, -360},    // in line behind the pivot
      {0, 0, -360},     // on the pivot itself
  };
  // The cases follow one another a frame apart, well within UpTime, so each fling has to override
  // the direction the previous one left. The 30 degree pose keeps the blade off the world axes, so
  // a side judged by world x or y would not pass.
  for (const Case& c : cases) {
    weapon_->SetLocalRotation(30);
    engine().RunFrames(1);
    weapon_->DoSpeedUp(Beside(c.along, c.side));
    EXPECT_FLOAT_EQ(weapon_->SpeedCurrent(), c.speed) << c.along << "," << c.side;
  }
}

TEST_F(RoleWeaponTest, ASecondTouchDecidesTheDirectionAndRestartsTheFullUpTime) {
  weapon_->DoSpeedUp(Beside(1, -0.5f));  // counter-clockwise
  engine().RunSeconds(0.3);
  weapon_->DoSpeedUp(Beside(1, 0.5f));  // clockwise
  engine().RunSeconds(0.35);          // 0.65 s after the first, 0.35 after the second
  // If the first touch's return were still pending, it would have come at 0.5 s, 0.2 s after the
  // second touch, and the speed would already be -90.
  EXPECT_FLOAT_EQ(weapon_->SpeedCurrent(), -360);
  engine().RunSeconds(0.2);
  EXPECT_FLOAT_EQ(weapon_->SpeedCurrent(), -90);  // normal speed, the fling's direction
}

TEST_F(RoleWeaponTest, TheBeadMultiplierSpeedsEverySpinState) {
  enum class State { Normal, Flung, Swing };
  struct Case {
    State state;
    float bead;
    float perFrame;  // degrees
  } cases[] = {
      {State::Normal, 1, 1.5f}, {State::Normal, 2, 3.0f}, {State::Flung, 1, -6.0f},
      {State::Flung, 2, -12.0f}, {State::Swing, 1, 12.0f}, {State::Swing, 2, 24.0f},
  };
  // The per-frame degrees are speed / 60 times the bead: 90 gives 1.5, 360 gives 6 and 720 gives
  // 12, each doubled by a bead of 2. Flung is negative because a touch in line with the blade
  // flings it clockwise.
  for (const Case& c : cases) {
    // A fling leaves its direction behind even after it ends, so the sign is set back as well;
    // otherwise the cases after a flung one would turn clockwise.
    weapon_->SpeedUpOver();
    weapon_->SetSpeedSign(1);
    weapon_->SetBeadSpeedUp(c.bead);
    if (c.state == State::Flung) weapon_->DoSpeedUp(Beside(2, 0));
    if (c.state == State::Swing) weapon_->StartViolentSwing(720, 5);
    EXPECT_NEAR(TurnOver(4), 4 * c.perFrame, 0.05f) << static_cast<int>(c.state) << " x" << c.bead;
    weapon_->StartViolentSwing(0, 0);  // ends any swing on the next step
    engine().RunFrames(1);
  }
}

TEST_F(RoleWeaponTest, AViolentSwingHoldsOffTheReturnAndEndsAtNormalSpeedInItsDirection) {
  weapon_->DoSpeedUp(Beside(1, 0.5f));  // clockwise, with a return pending
  weapon_->StartViolentSwing(1080, 1);
  // The swing is given a positive speed and takes its direction from the spin under way, here the
  // clockwise fling.
  EXPECT_FLOAT_EQ(weapon_->SpeedCurrent(), -1080);
  engine().RunSeconds(0.7);  // past the fling's UpTime: the return was cancelled
  EXPECT_TRUE(weapon_->IsViolentSwing());
  EXPECT_FLOAT_EQ(weapon_->SpeedCurrent(), -1080);
  // This brings the total to 1.05 s, just past the swing's 1 s.
  engine().RunSeconds(0.35);
  EXPECT_FALSE(weapon_->IsViolentSwing());
  EXPECT_FLOAT_EQ(weapon_->SpeedCurrent(), -90);
}

TEST_F(RoleWeaponTest, AStabThrustsOutAndBackWithoutSpinningThenTheSpinResumes) {
  // The bead doubles the resumed spin to 3 degrees a frame, as checked at the end, but must not
  // stretch the thrust.
  weapon_->SetBeadSpeedUp(2);
  const float before = Rotation();
  weapon_->StartStab(6, 0.5f);  // farthest thrust 6 * 0.5 / 2 = 1.5
  // Half of the stab's 0.5 s, where it turns back. One frame at 6 units a second covers 0.1, hence
  // the tolerance of 0.11.
  engine().RunSeconds(0.25);
  EXPECT_NEAR(Blade().LocalPosition().x, 1 + 1.5f, 0.11f);
  // The collider has to travel with the drawn blade, or the stab would hit where nothing is seen.
  EXPECT_NEAR(ColliderOffset().x, 1 + 1.5f, 0.11f);
  EXPECT_FLOAT_EQ(Blade().LocalPosition().y, 0);
  EXPECT_NEAR(TurnBetween(before, Rotation()), 0, 1e-4f);
  engine().RunSeconds(0.27);
  EXPECT_FALSE(weapon_->IsStab());
  // Compared exactly: the end of the stab must put the rest position back, not leave what is left
  // over from summed steps.
  EXPECT_EQ(Blade().LocalPosition(), (Vec2{1, 0}));
  EXPECT_EQ(ColliderOffset(), (Vec2{1, 0}));
  EXPECT_FLOAT_EQ(weapon_->SpeedCurrent(), 90);
  EXPECT_NEAR(TurnOver(2), 2 * 3.0f, 0.05f);
}

TEST_F(RoleWeaponTest, AStabDuringAStabReturnsToWhereTheFirstBegan) {
  weapon_->StartStab(6, 0.5f);
  engine().RunSeconds(0.2);
  // After 0.2 s the blade is near 1 + 6 * 0.2 = 2.2. A second stab that took this as its start
  // would reach about 3.7 and come to rest at 2.2, which the checks below rule out.
  ASSERT_GT(Blade().LocalPosition().x, 2);
  weapon_->StartStab(6, 0.5f);
  engine().RunSeconds(0.25);
  EXPECT_NEAR(Blade().LocalPosition().x, 1 + 1.5f, 0.11f);  // thrust measured from the first start
  engine().RunSeconds(0.3);
  EXPECT_EQ(Blade().LocalPosition(), (Vec2{1, 0}));
  EXPECT_EQ(ColliderOffset(), (Vec2{1, 0}));
}

TEST_F(RoleWeaponTest, APausedClockFreezesSpinAndStabButNotTheReturnToNormalSpeed) {
  weapon_->DoSpeedUp(Beside(2, 0));
  Clock().Pause();
  // Forty frames are about 0.67 s, longer than the 0.5 s UpTime, so the return falls due while the
  // clock is paused.
  EXPECT_NEAR(TurnOver(40), 0, 1e-4f);
  EXPECT_FLOAT_EQ(weapon_->SpeedCurrent(), -90);  // the engine-clock timer fired anyway

  Clock().Resume();
  weapon_->StartStab(6, 0.5f);
  engine().RunSeconds(0.1);
  const Vec2 out = Blade().LocalPosition();
  Clock().Pause();
  // Twice the stab's whole length passes in engine time, so a stab timed by the engine's clock
  // would be over by now.
  engine().RunSeconds(1);
  EXPECT_TRUE(weapon_->IsStab());
  EXPECT_EQ(Blade().LocalPosition(), out);
}

TEST_F(RoleWeaponTest, TheEnhancedLookIsShownOnDemandAndItsBonesWanderNearTheirRest) {
  WeaponEnhanced* look = weapon_->Enhanced();
  ASSERT_NE(look, nullptr);
  EXPECT_FALSE(look->IsEnhanced());
  weapon_->EnableEnhanced();
  engine().RunFrames(1);
  EXPECT_TRUE(look->IsEnhanced());
  ASSERT_EQ(look->ActionInfos.size(), 1u);
  SceneObject& bone = *look->ActionInfos[0].Bone.Get();
  // The bone's rest position in kWeaponNode. The limit below is _moveDistance, 0.2, plus room for
  // rounding; 120 frames are 2 s, enough for several moves of 0.2 to 0.4 s.
  const Vec2 rest{0.5f, 0.1f};
  bool moved = false;
  for (int i = 0; i < 120; ++i) {
    engine().RunFrames(1);
    const Vec2 d = bone.LocalPosition() - rest;
    EXPECT_LE(d.Length(), 0.2f + 1e-4f);
    // Without this a bone that never left its rest would pass the distance check.
    moved = moved || d.Length() > 0.01f;
  }
  EXPECT_TRUE(moved);
  Clock().Pause();
  const Vec2 held = bone.LocalPosition();
  engine().RunFrames(20);
  EXPECT_EQ(bone.LocalPosition(), held);
  weapon_->DisableEnhanced();
  EXPECT_FALSE(look->IsEnhanced());
}

// Something the blade may touch, built overlapping the blade.
struct Target {
  const char* name;
  ActorBase::Type type;
  ActorBase::Camp camp;
  // False takes the actor out of the registry before the touch, so the blade meets a collider with
  // no known actor behind it.
  bool registered;
  // The outcome the test expects; Place does not read it.
  bool hits;
};

class RoleWeaponContactTest : public RoleWeaponTest {
 protected:
  void SetUp() override {
    // The base has to run first, because it creates the weapon that the callback is put on.
    RoleWeaponTest::SetUp();
    weapon_->ActionAttack = [this](int id, Vec3 hit, int atk) { attacks_.push_back({id, hit, atk}); };
  }

  // Just off the blade's counter-clockwise side, overlapping its box.
  ActorBase& Place(const Target& t) {
    SceneObject& o = engine().CreateObject(t.name);
    // The box reaches 0.15 to each side of the blade and the circle's centre is 0.4 out, leaving a
    // gap of 0.25. The radius of 0.3 closes it with 0.05 to spare, so moving or shrinking the
    // target can lose the contact.
    o.SetPosition(Beside(1.4f, 0.4f).xy());
    o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
    o.AddComponent<CircleCollider>().SetRadius(0.3f);
    auto& actor = o.AddComponent<ActorBase>();
    actor.ActorType = t.type;
    actor.ActorCamp = t.camp;
    if (!t.registered) actor.ManagerRemove();
    return actor;
  }

  struct Attack {
    int id;
    Vec3 hit;
    int atk;
  };
  std::vector<Attack> attacks_;
};

TEST_F(RoleWeaponContactTest, TheBladeHitsAndFlingsOffEverythingButPassThroughKindsAndItsOwnSide) {
  using T = ActorBase::Type;
  using C = ActorBase::Camp;
  const Target targets[] = {
      {"monster", T::Monster, C::Enemy, true, true},
      {"stone", T::Stone, C::Neutral, true, true},
      {"wall", T::Wall, C::Neutral, true, true},
      {"monster weapon", T::Weapon, C::Enemy, true, true},
      {"grass", T::Grass, C::Neutral, true, false},
      {"bullet", T::Bullet, C::Enemy, true, false},
      {"vertical wall", T::WallVertical, C::Neutral, true, false},
      {"final line", T::Final, C::Neutral, true, false},
      {"building", T::Building, C::Neutral, true, false},
      {"own role", T::Role, C::Friendly, true, false},
      {"own second blade", T::Weapon, C::Friendly, true, false},
      {"unregistered", T::Monster, C::Enemy, false, false},
  };
  for (const Target& t : targets) {
    attacks_.clear();
    // Undoes the fling of the previous target, so that 90 afterwards means this one did not fling
    // the blade.
    weapon_->SpeedUpOver();
    weapon_->SetSpeedSign(1);
    ActorBase& other = Place(t);
    engine().RunFrames(1);
    if (t.hits) {
      ASSERT_EQ(attacks_.size(), 1u) << t.name;
      EXPECT_EQ(attacks_[0].id, other.InstanceID()) << t.name;
      EXPECT_EQ(attacks_[0].atk, 2) << t.name;
      EXPECT_EQ(attacks_[0].hit.z, 0) << t.name;
      // The hit lies on the blade's box, on the target's side of it.
      const Vec2 w = weapon_->Object().Position();
      Vec2 d = Blade().Position() - w;
      d = d * (1 / d.Length());
      const Vec2 fromPivot = attacks_[0].hit.xy() - w;
      // The cross product with the unit direction gives the distance from the blade's centre line,
      // positive on the counter-clockwise side. A point on the box's edge is at half its 0.3
      // height, 0.15.
      EXPECT_NEAR(d.x * fromPivot.y - d.y * fromPivot.x, 0.15f, 0.03f) << t.name;
      EXPECT_FLOAT_EQ(weapon_->SpeedCurrent(), -360) << t.name;
    } else {
      EXPECT_TRUE(attacks_.empty()) << t.name;
      EXPECT_FLOAT_EQ(weapon_->SpeedCurrent(), 90) << t.name;
    }
    // The old target must be gone before the next is placed, or its contact could be counted for
    // the wrong row.
    other.Destroy();
    engine().RunFrames(1);
  }
}

TEST_F(RoleWeaponContactTest, TouchesDuringAStabOrSwingStillHitButDoNotFling) {
  const Target monster{"monster", ActorBase::Type::Monster, ActorBase::Camp::Enemy, true, true};
  weapon_->StartViolentSwing(720, 5);
  Place(monster);
  engine().RunFrames(1);
  EXPECT_EQ(attacks_.size(), 1u);
  EXPECT_FLOAT_EQ(weapon_->SpeedCurrent(), 720);

  weapon_->StartStab(1, 5);
  Place(monster);
  engine().RunFrames(1);
  // The first monster is still there, so a total of exactly 2 also means that it was not hit
  // again.
  EXPECT_EQ(attacks_.size(), 2u);
  // The 5 s swing is still running underneath the stab, so the speed stays at 720.
  EXPECT_FLOAT_EQ(weapon_->SpeedCurrent(), 720);
}

TEST_F(RoleWeaponContactTest, WithoutAHitCallbackATouchStillFlings) {
  // The callback is optional: the fling must not depend on someone listening for hits.
  weapon_->ActionAttack = nullptr;
  Place({"monster", ActorBase::Type::Monster, ActorBase::Camp::Enemy, true, true});
  engine().RunFrames(1);
  EXPECT_FLOAT_EQ(weapon_->SpeedCurrent(), -360);
}

}  // namespace
}  // namespace sw::role_motion_test
