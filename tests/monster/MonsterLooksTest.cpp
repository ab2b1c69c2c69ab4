/*
 * Makes monsters through the shared fixture and compares what their prefabs ask for with what is
 * really loaded. One test walks the sprite renderers under a live monster and looks each sprite up
 * in the library. Another reads the prefab JSON, gathers the clip names from it and matches them
 * with the clips of the live monster's player, including the events those clips must raise. The
 * last kills three families and follows the alpha of body and eyes as they fade.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "MonsterFixture.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterBullet1402.h"
#include "platform/core/Resources.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace sw::monster_test {
namespace {

using Json = nlohmann::json;

// The number is both the table id handed to Make and the end of the prefab path, as in
// Prefab/Monster/Monster1402. A family left out of this list is not covered by the two tests that
// loop over it.
constexpr int kFamilies[] = {101, 102, 103, 201, 1101, 1102, 1103, 1201, 1202, 1203, 1204, 1301, 1302, 1303, 1401, 1402, 1403};

// Shared art of the galleries; a family model drawing one of them has lost its own look.
const std::set<std::string> kStandIns = {"mon_blob", "mon_turret", "mon_blade", "mon_dummy"};

// Appends to out rather than replacing it, so a second call can add the sprites of an object
// outside the monster's own tree. The local vector is needed because a vector of non-const
// pointers cannot be passed as one of const pointers.
void CollectSprites(const SceneObject& o, std::vector<const SpriteRenderer*>& out) {
  std::vector<SpriteRenderer*> found;
  o.GetComponentsInChildren<SpriteRenderer>(found);
  out.insert(out.end(), found.begin(), found.end());
}

// Climbs from the object to its root, putting each parent's name in front, so a failure message
// reads like Root/Dead/Ground.
std::string PathOf(const SceneObject& o) {
  std::string path = o.Name();
  for (const SceneObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

// The clip names a model's components give by field name, with the event each clip must raise
// for the component waiting on it (empty when nothing waits).
struct NamedClip {
  // For a clip taken from an array, field carries the index as well, such as _aniNames[1], so a
  // failure points at the exact entry.
  std::string field, clip, event;
};

// Works on the raw JSON of one component and recognises clip fields by their _ani prefix. A string
// gives one entry, an array one per element, and a value of another kind is passed over.
std::vector<NamedClip> NamedClips(const Json& component) {
  std::vector<NamedClip> out;
  const std::string type = component.value("type", "");
  for (const auto& [field, value] : component.items()) {
    // rfind with position 0 matches at the very start, so this is a prefix test. The shot index
    // shares the prefix but picks a clip by position, not by name.
    if (field.rfind("_ani", 0) != 0 || field == "_aniShotIndex") continue;
    if (value.is_string()) {
      const std::string event = field == "_aniHit"    ? "AnimationHitEnd"
                                : field == "_aniDie"  ? "AnimationDieEnd"
                                : field == "_aniMove" ? "AnimationMoveEvent"
                                                      : "";
      // _animation also begins with _ani, yet it is not a clip name and has to be kept out of the
      // list.
      if (field != "_animation") out.push_back({field, value.get<std::string>(), event});
    } else if (value.is_array()) {
      for (size_t i = 0; i < value.size(); ++i) {
        // Within an array the waiting event depends on the position, so reordering the clips in a
        // prefab means changing these indices too. Other positions keep an empty event and are
        // checked for presence alone.
        std::string event;
        if (field == "_aniNames" && i == 1) event = "AnimationHitEnd";  // the bead carrier's hit
        if (field == "_aniName" && i == 3) event = "AniDieEnd";          // the abyss deaths
        if (type == "MonsterRenderer1402" && i == 0) event = "AniShowEnd";
        out.push_back({field + "[" + std::to_string(i) + "]", value[i].get<std::string>(), event});
      }
    }
  }
  return out;
}

class MonsterLooksTest : public MonsterFixture {};

bool Raises(const Clip& clip, const std::string& event) {
  for (const Clip::Event& e : clip.events) {
    if (e.name == event) return true;
  }
  return false;
}

TEST_F(MonsterLooksTest, EveryFamilyDrawsItsOwnSpritesFromTheAtlas) {
  for (int id : kFamilies) {
    SCOPED_TRACE("monster " + std::to_string(id));
    MonsterActor& monster = Make(id, Vec2(0, 4));
    // A few frames let the components set their sprites before these are read.
    Run(0.1);
    std::vector<const SpriteRenderer*> sprites;
    CollectSprites(monster.Object(), sprites);
    // The turret's bubble lives beside it, not under it.
    if (id == 1402) {
      int bubbles = 0;
      const Scene* scene = engine().Scenes().Active();
      ASSERT_NE(scene, nullptr);
      // The bubble is looked for under all scene roots. Monsters from earlier rounds are still
      // there, but 1402 comes once in the list, so exactly one bubble is expected.
      for (const SceneObject* root : scene->Roots()) {
        std::vector<MonsterBullet1402*> found;
        root->GetComponentsInChildren<MonsterBullet1402>(found);
        for (MonsterBullet1402* b : found) {
          ++bubbles;
          CollectSprites(b->Object(), sprites);
        }
      }
      EXPECT_EQ(bubbles, 1);
    }
    // With an empty list the loop below would pass without having checked anything.
    ASSERT_FALSE(sprites.empty());
    for (const SpriteRenderer* s : sprites) {
      const std::string where = PathOf(s->Object());
      EXPECT_FALSE(s->sprite.empty()) << where << " draws no sprite";
      EXPECT_TRUE(engine().Sprites().Find(s->sprite, s->atlas)) << where << ": no sprite \"" << s->sprite << "\"";
      EXPECT_FALSE(kStandIns.count(s->sprite)) << where << " still borrows " << s->sprite;
    }
  }
}

TEST_F(MonsterLooksTest, EveryClipAFamilyNamesIsOnItsPlayerAndRaisesTheEventsItsPartsWaitFor) {
  for (int id : kFamilies) {
    SCOPED_TRACE("monster " + std::to_string(id));
    const std::string path = "Prefab/Monster/Monster" + std::to_string(id);
    std::optional<Json> doc = engine().GetResources().LoadJson(path);
    ASSERT_TRUE(doc.has_value()) << path;
    MonsterActor& monster = Make(id);
    // The first player found below the monster is taken as the one that serves all its components.
    auto* player = monster.Object().GetComponentInChildren<ClipPlayer>();
    ASSERT_NE(player, nullptr);
    player->Play(0);  // loads the player's clips
    std::vector<const Clip*> clips;
    for (int i = 0; i < player->ClipCount(); ++i) clips.push_back(player->GetClip(i));

    int named = 0;
    // Only components on the prefab's root object are read; names given on child objects are not
    // looked at.
    for (const Json& component : (*doc)["root"]["components"]) {
      for (const NamedClip& n : NamedClips(component)) {
        ++named;
        const Clip* clip = nullptr;
        for (const Clip* c : clips) {
          if (c && c->name == n.clip) clip = c;
        }
        ASSERT_NE(clip, nullptr) << component["type"] << " " << n.field << " names \"" << n.clip
                                 << "\", which its clip player does not load";
        if (!n.event.empty()) {
          EXPECT_TRUE(Raises(*clip, n.event)) << n.clip << " never raises " << n.event;
        }
      }
      if (component.value("type", "") == "MonsterSkill1402") {
        // An index missing from the prefab counts as 2. at() throws for an index past the loaded
        // clips, so a bad one fails the test instead of reading beyond the vector.
        const Clip* shot = clips.at(static_cast<size_t>(component.value("_aniShotIndex", 2)));
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(Raises(*shot, "AniShot") && Raises(*shot, "AniShotEnd")) << shot->name;
      }
    }
    // The flowers show their hits by sound alone; every other family plays clips.
    if (id >= 201) {
      // Guards against a renamed field prefix, which would leave the clip loop with nothing to
      // check. Ids 101 to 103 fall below the limit and are exempt.
      EXPECT_GT(named, 0);
    }
  }
}


// The ocean families' dead bodies wear the shared dead eyes, and the eyes fade with the body.
TEST_F(MonsterLooksTest, OceanBodiesLandWithDeadEyesThatFadeWithThem) {
  for (int id : {1301, 1302, 1303}) {
    SCOPED_TRACE("monster " + std::to_string(id));
    // Ids 1301, 1302 and 1303 land at x = -4, 0 and 4, which keeps the bodies apart.
    MonsterActor& m = Make(id, Vec2(static_cast<float>(id - 1302) * 4, 0));
    m.BeAttack(100, Vec3(m.GetPosition().x - 0.4f, 0, 0), ActorBase::Type::Weapon);
    Run(1.7);  // landed, the fade under way
    const SpriteRenderer* body = nullptr;
    const SpriteRenderer* eyes = nullptr;
    std::vector<SpriteRenderer*> found;
    m.Object().GetComponentsInChildren<SpriteRenderer>(found);
    for (const SpriteRenderer* r : found) {
      const SceneObject& o = r->Object();
      // Names repeat within a prefab, so the parent's name is compared too: the body is
      // Dead/Ground and the eyes are Ground/EyeDie.
      if (o.Name() == "Ground" && o.Parent()->Name() == "Dead") body = r;
      if (o.Name() == "EyeDie" && o.Parent()->Name() == "Ground") eyes = r;
    }
    ASSERT_TRUE(body && eyes);
    EXPECT_TRUE(eyes->Object().ActiveInHierarchy());
    EXPECT_EQ(eyes->sprite, "mon_eye_die");
    EXPECT_GT(eyes->sortingOrder, body->sortingOrder);
    // An alpha already below 1 proves the fade has begun; without it the equality on the next line
    // would also hold for two untouched sprites.
    EXPECT_LT(body->color.a, 1.f);
    EXPECT_NEAR(eyes->color.a, body->color.a, 1e-4);
    Run(1.5);
    EXPECT_NEAR(eyes->color.a, 0.f, 1e-4);
  }
}

}  // namespace
}  // namespace sw::monster_test
