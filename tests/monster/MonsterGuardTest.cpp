#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MonsterFixture.h"
#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "fx/ActionJump.h"
#include "fx/ActionScale.h"
#include "fx/ActionSpriteColor.h"
#include "fx/SpriteFillColor.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterRendererBody.h"
#include "monster/MonsterSkill.h"
#include "monster/MonsterWeapon.h"
#include "monster/MonsterWeaponNode.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace sw::monster_test {
namespace {

using Type = ActorBase::Type;
using Camp = ActorBase::Camp;

MonsterRendererBody& Look(MonsterActor& m) {
  auto* look = ComponentCast<MonsterRendererBody>(m.ActorRender);
  EXPECT_NE(look, nullptr) << m.TableID;
  return *look;
}

MonsterWeaponNode& Node(MonsterActor& m) { return *m.Object().GetComponentInChildren<MonsterWeaponNode>(); }

// Killed by a blow from its left, level with where the body leaves, each flung family hides its
// live looks, throws the dead body 2..3 units to the right in a 1.5 s hop (in its flying pose
// where it has one), and lies down and starts the fade once it lands.
TEST_F(MonsterFixture, AKilledGuardOrWalkerFlingsItsDeadBodyAwayFromTheBlow) {
  struct Case {
    int id;
    bool blades;
    float startY;  // where the flight starts, above the monster
    int sortDuring, sortAfter;  // relative to the template's order
    bool flyPose;
  };
  const Case cases[] = {{1102, true, 0, 0, 0, true},
                        {1103, true, 0, 0, 0, true},
                        {1201, true, 0, 1, -1, false},
                        {1202, false, 0.5f, 1, -1, false}};
  float x = 0;
  for (const Case& c : cases) {
    x += 20;
    MonsterActor& m = Make(c.id, {x, 0});
    MonsterRendererBody& look = Look(m);
    SpriteRenderer& dead = *look._spriteDie.Get();
    const int order = dead.sortingOrder;
    m.BeAttack(100, {x - 1, c.startY}, Type::Weapon);
    ASSERT_EQ(m.ActorState, ActorBase::State::Die) << c.id;
    SceneObject& body = look._actionFly.Get()->Object();
    SceneObject* fly = look._nodeDieFly.Get();
    EXPECT_EQ(fly != nullptr, c.flyPose) << c.id;
    EXPECT_TRUE(body.ActiveSelf()) << c.id;
    EXPECT_EQ(look._nodeDie.Get()->ActiveInHierarchy(), !c.flyPose) << c.id << " lies only once down";
    if (fly) {
      EXPECT_TRUE(fly->ActiveInHierarchy()) << c.id;
    }
    EXPECT_FALSE(look._nodeRenderer.Get()->ActiveSelf()) << c.id;
    if (c.blades) {
      EXPECT_FALSE(Node(m).Object().ActiveInHierarchy()) << c.id;
    }
    EXPECT_NEAR(body.Position().y, c.startY, 1e-3) << c.id;
    EXPECT_TRUE(look.IsFlying()) << c.id;
    EXPECT_EQ(dead.sortingOrder, order + c.sortDuring) << c.id;
    const float startX = body.Position().x;
    Run(0.75);
    EXPECT_GT(body.Position().y, c.startY + 1) << c.id << " is mid-hop";
    Run(0.85);
    EXPECT_TRUE(look.IsLanded()) << c.id;
    EXPECT_TRUE(look._nodeDie.Get()->ActiveInHierarchy()) << c.id;
    if (fly) {
      EXPECT_FALSE(fly->ActiveSelf()) << c.id;
    }
    const float d = body.Position().x - startX;
    EXPECT_GE(d, 2 - 1e-3) << c.id;
    EXPECT_LE(d, 3 + 1e-3) << c.id;
    EXPECT_NEAR(body.Position().y, c.startY, 1e-3) << c.id;
    EXPECT_EQ(dead.sortingOrder, order + c.sortAfter) << c.id;
    EXPECT_TRUE(look._actionDieColor.at(0).Get()->IsAction()) << c.id;
  }
}

TEST_F(MonsterFixture, TheWalkersDeadBodyTurnsOverInItsFlight) {
  MonsterActor& m = Make(1202);
  m.BeAttack(100, {0, -1}, Type::Weapon);
  SceneObject& body = Look(m)._actionFly.Get()->Object();
  Run(1.1);
  EXPECT_NEAR(std::fabs(std::remainder(body.LocalRotation(), 360.f)), 180, 1);
}

// A hit plays the hit clip and flashes the body; the clip's end goes back to idling.
TEST_F(MonsterFixture, AGuardsHitFlashesAndReturnsToIdle) {
  MonsterActor& m = Make(1102);
  MonsterRendererBody& look = Look(m);
  ClipPlayer& clips = *look._animation.Get();
  EXPECT_TRUE(clips.IsPlaying(look._aniIdle));
  m.BeAttack(1, {0, -1}, Type::Weapon);
  EXPECT_TRUE(clips.IsPlaying(look._aniHit));
  EXPECT_TRUE(look._fillColors[0].Get()->IsFilling());
  Run(0.4);
  EXPECT_FALSE(look._fillColors[0].Get()->IsFilling());
  EXPECT_TRUE(clips.IsPlaying(look._aniIdle));
  EXPECT_EQ(m.ActorState, ActorBase::State::Idle);
}

// What each guard's blade does when it strikes the role's blade, a wall or the role: every strike
// flashes the blade (1103's also swells) and reverses the spin; only 1103 never hurts.
TEST_F(MonsterFixture, GuardBladesFlashAndReverseOnStrikesAndOnly1103NeverHurts) {
  struct Case {
    int id;
    float speedUp;
    bool hurts;
  };
  const Case cases[] = {{1102, 240, true}, {1103, 300, false}, {1201, 300, true}};
  const Type struck[] = {Type::Weapon, Type::Wall, Type::Role};
  float x = 0;
  for (const Case& c : cases) {
    for (const Type type : struck) {
      x += 20;
      MonsterActor& m = Make(c.id, {x, 0});
      MonsterWeaponNode& node = Node(m);
      MonsterWeapon& blade = *node.Weapons()[0];
      ActorBase& other = Target("Other", type, {x + 1, 1}, Camp::Friendly, "Prop", true);
      node.WeaponCollision(blade, *blade.OwnCollider(), *other.ActorCollider->Collider());
      const std::string what = std::to_string(c.id) + " on " + std::string(EnumName(type));
      EXPECT_FLOAT_EQ(std::fabs(node.SpeedCurrent()), c.speedUp) << what;
      auto* fill = blade.Object().GetComponentInChildren<SpriteFillColor>();
      ASSERT_NE(fill, nullptr) << what;
      EXPECT_TRUE(fill->IsFilling()) << what;
      if (c.id == 1103) {
        EXPECT_TRUE(blade.Object().GetComponent<ActionScale>()->IsAction()) << what;
      }
      EXPECT_EQ(other.ActorAttribute->Life, c.hurts ? 9 : 10) << what;
      Run(0.25);
      EXPECT_FALSE(fill->IsFilling()) << what;
    }
  }
}

}  // namespace
}  // namespace sw::monster_test
