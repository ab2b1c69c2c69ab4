/*
 * Builds object trees from JSON templates and checks the values, references and active flags that
 * result, or the error that is raised. Tests write template files into the fixture's resources and
 * call Instantiate on them by path. The component types declared first are registered by name so
 * that the JSON can use them, and their reflected fields become settings. A malformed template
 * throws a ContentError that names the file and the place, while a missing top-level template
 * gives null and a warning.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "platform/core/Reflect.h"
#include "platform/ui/UiText.h"

namespace sw::test {

// Sample component types that content can name.
class TplMover : public Component {
 public:
  float speed = 1;
  int hits = 0;
  bool loop = false;
  std::string clip;
  Vec2 offset;
  Color tint;
  std::vector<int> ids;
  ObjectRef blade;
  // The names given here are the keys a template uses; a key that is not listed is an error, as
  // the "sped" case below shows. The fields cover numbers, a flag, a string, a vector, a colour, a
  // list and an object reference.
  static void Reflect(TypeBuilder<TplMover>& t) {
    t.Field("speed", &TplMover::speed)
        .Field("hits", &TplMover::hits)
        .Field("loop", &TplMover::loop)
        .Field("clip", &TplMover::clip)
        .Field("offset", &TplMover::offset)
        .Field("tint", &TplMover::tint)
        .Field("ids", &TplMover::ids)
        .Field("blade", &TplMover::blade);
  }
  // Records whether blade was already set when OnCreate ran, which cannot be told from the
  // finished tree.
  bool sawBladeOnCreate = false;
  void OnCreate() override { sawBladeOnCreate = static_cast<bool>(blade); }
};
SW_REGISTER_COMPONENT(TplMover);

class TplTarget : public Component {
 public:
  // The template gives the path of an object, and the reference ends up at the TplMover found on
  // that object.
  Ref<TplMover> mover;
  static void Reflect(TypeBuilder<TplTarget>& t) { t.Field("mover", &TplTarget::mover); }
};
SW_REGISTER_COMPONENT(TplTarget);

class TplSwitch : public Component {
 public:
  // Counted apart, because a disabled component is created but not enabled.
  int creates = 0, enables = 0;
  void OnCreate() override { ++creates; }
  void OnEnable() override { ++enables; }
};
SW_REGISTER_COMPONENT(TplSwitch);

namespace {

class TemplateTest : public EngineFixture {};

// The blade path leads through Weapon, which is inactive, and the Star child is an instance of
// another template with a name and a position of its own.
const char* kRole = R"({
  "version": 1,
  "root": {
    "name": "Role", "tag": "Player", "position": [1, 2], "rotation": 45, "scale": 2,
    "components": [{"type": "TplMover", "speed": 3.5, "hits": 2, "loop": true, "clip": "Run",
                    "offset": [0.5, -1], "tint": "#ff000080", "ids": [1, 2, 3], "blade": "Weapon/Blade"}],
    "children": [
      {"name": "Weapon", "active": false, "children": [{"name": "Blade"}]},
      {"name": "Star", "template": "Prefab/Star", "position": [0, 3]}
    ]
  }
})";

// The target comes before the mover it refers to, so its reference can be resolved only once the
// object's components all exist.
const char* kStar = R"({"root": {"name": "StarRoot", "components": [{"type": "TplTarget", "mover": "."},
                                                                     {"type": "TplMover"}]}})";

TEST_F(TemplateTest, BuildsTheTreeWithSettingsAndReferences) {
  WriteResource("Prefab/Role.json", kRole);
  WriteResource("Prefab/Star.json", kStar);
  SceneObject* role = engine().Instantiate("Prefab/Role");
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->Name(), "Role");
  EXPECT_EQ(role->Tag(), "Player");
  EXPECT_EQ(role->LocalPosition(), (Vec2{1, 2}));
  EXPECT_FLOAT_EQ(role->LocalRotation(), 45);
  // A single number for the scale sets both axes.
  EXPECT_EQ(role->LocalScale(), (Vec2{2, 2}));

  auto* mover = role->GetComponent<TplMover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->TypeName(), "TplMover");
  EXPECT_FLOAT_EQ(mover->speed, 3.5f);
  EXPECT_EQ(mover->hits, 2);
  EXPECT_TRUE(mover->loop);
  EXPECT_EQ(mover->clip, "Run");
  EXPECT_EQ(mover->offset, (Vec2{0.5f, -1}));
  // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128 out of 255.
  EXPECT_NEAR(mover->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(mover->ids, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(mover->blade.Get(), role->FindPath("Weapon/Blade"));
  EXPECT_TRUE(mover->sawBladeOnCreate) << "references resolve before creation hooks";
  // Blade's own flag is not the cause; its parent Weapon is inactive, and paths still find it.
  EXPECT_FALSE(role->FindPath("Weapon/Blade")->ActiveInHierarchy());

  // The nested template instance keeps its own root for references and takes the overrides.
  SceneObject* star = role->FindChild("Star");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->LocalPosition(), (Vec2{0, 3}));
  auto* target = star->GetComponent<TplTarget>();
  // The role has a TplMover too, so this proves that "." means the root of the nested instance and
  // not that of the outer template.
  EXPECT_EQ(target->mover.Get(), star->GetComponent<TplMover>());

  // Each instance is its own tree.
  SceneObject* second = engine().Instantiate("Prefab/Role", role);
  EXPECT_EQ(second->Parent(), role);
  // The second copy hangs below the first, yet its path is looked up from its own root and gives
  // its own blade.
  EXPECT_EQ(second->GetComponent<TplMover>()->blade.Get(), second->FindPath("Weapon/Blade"));
}

TEST_F(TemplateTest, InstanceActiveFlagAndComponentEnabledFlagTakeEffectOnceTheTreeIsBuilt) {
  WriteResource("Prefab/Lamp.json", R"({"root": {"name": "Lamp", "active": false,
    "components": [{"type": "TplSwitch"}, {"type": "TplSwitch", "enabled": false}]}})");
  // "Prefab/LitLamp" is an instance at its root; the instance of it decides again.
  WriteResource("Prefab/LitLamp.json", R"({"root": {"template": "Prefab/Lamp", "active": true}})");
  // On overrides Lamp's inactive flag and Off keeps it. Unlit has three layers: Lamp says false,
  // LitLamp true and Room false, and the outermost one wins.
  WriteResource("Prefab/Room.json", R"({"root": {"name": "Room", "children": [
    {"template": "Prefab/Lamp", "name": "On", "active": true}, {"template": "Prefab/Lamp", "name": "Off"},
    {"template": "Prefab/LitLamp", "name": "Unlit", "active": false}]}})");
  SceneObject& holder = engine().CreateObject("Holder");
  SceneObject* room = engine().Instantiate("Prefab/Room", &holder);
  ASSERT_NE(room, nullptr);
  // The holder has one child, so the nested instances ended up below the room and not beside it.
  EXPECT_EQ(holder.Children(), (std::vector<SceneObject*>{room}));
  EXPECT_EQ(room->OwnerScene(), &scene());
  ASSERT_EQ(room->ChildCount(), 3);
  EXPECT_FALSE(room->Child(2)->ActiveSelf());
  EXPECT_TRUE(engine().Instantiate("Prefab/LitLamp")->ActiveInHierarchy());
  SceneObject* on = room->Child(0);
  SceneObject* off = room->Child(1);
  EXPECT_EQ(on->Name(), "On");
  EXPECT_EQ(on->Parent(), room);

  EXPECT_TRUE(on->ActiveInHierarchy()) << "the instance's flag wins over its template's";
  // Both components have the same type, so they are told apart by index: the first is enabled, the
  // second is not.
  auto* lit = dynamic_cast<TplSwitch*>(on->Components()[0].get());
  auto* unlit = dynamic_cast<TplSwitch*>(on->Components()[1].get());
  // A single creation shows that the hooks ran once, after the active flag had been settled.
  EXPECT_EQ(lit->creates, 1);
  EXPECT_EQ(lit->enables, 1);
  EXPECT_FALSE(unlit->Enabled());
  EXPECT_EQ(unlit->creates, 1);
  EXPECT_EQ(unlit->enables, 0);

  EXPECT_FALSE(off->ActiveSelf());
  // The components exist while the object is inactive, but their hooks wait for its first
  // activation.
  EXPECT_EQ(dynamic_cast<TplSwitch*>(off->Components()[0].get())->creates, 0);
  off->SetActive(true);
  EXPECT_EQ(dynamic_cast<TplSwitch*>(off->Components()[0].get())->enables, 1);
}

TEST_F(TemplateTest, EnumerationSettingsReadByNameOrByAListedNumber) {
  WriteResource("Prefab/Labels.json", R"({"root": {"children": [
      {"components": [{"type": "UiText", "align": "Right", "verticalAlign": 1, "face": "Korean"}]},
      {"components": [{"type": "UiText", "align": 0, "face": 3}]},
      {"components": [{"type": "UiText", "face": null}]}]}})");
  SceneObject* root = engine().Instantiate("Prefab/Labels");
  ASSERT_NE(root, nullptr);
  auto* byName = root->Children()[0]->GetComponent<UiText>();
  EXPECT_EQ(byName->align, TextAlign::Right);
  // Numbers count from 0 in the listed order Top, Middle, Bottom, so 1 is Middle.
  EXPECT_EQ(byName->verticalAlign, TextVerticalAlign::Middle);
  EXPECT_EQ(byName->face, FontFace::Korean);
  auto* byNumber = root->Children()[1]->GetComponent<UiText>();
  EXPECT_EQ(byNumber->align, TextAlign::Left);
  // With Japanese as 0 and Korean as 1, the number 3 is the fourth name.
  EXPECT_EQ(byNumber->face, FontFace::TraditionalChinese);
  EXPECT_FALSE(root->Children()[2]->GetComponent<UiText>()->face.has_value()) << "null leaves the face unset";
}

TEST_F(TemplateTest, MissingTemplateYieldsNoneAndWarns) {
  EXPECT_EQ(engine().Instantiate("Prefab/Nothing"), nullptr);
  ASSERT_FALSE(log_.Warnings().empty());
  EXPECT_NE(log_.Warnings().back().find("Prefab/Nothing"), std::string::npos);
}

TEST_F(TemplateTest, ErrorsNameTheFileThePlaceAndWhatWasExpected) {
  // One bad template, the JSON path the error must report and a part of its message. An empty path
  // means that the place is not checked, as for text that cannot be parsed.
  struct Case {
    const char* doc;
    const char* where;
    const char* what;
  };
  // Some rows differ from valid input by little: 1.5 is not rounded to an integer, the string "1"
  // does not pass for the number 1, and 1e400 is too large for a double and so fails while
  // parsing. In the "." row the object exists but carries no TplMover.
  const Case cases[] = {
      {R"({"root": {"components": [{"type": "Nope"}]}})", "/root/components/0/type", "unknown component type \"Nope\""},
      {R"({"root": {"components": [{"type": "TplMover", "sped": 1}]}})", "/root/components/0/sped", "unknown setting"},
      {R"({"root": {"components": [{"type": "TplMover", "speed": "fast"}]}})", "/root/components/0/speed",
       "expected a number, got a string"},
      {R"({"root": {"components": [{"type": "TplMover", "hits": 1.5}]}})", "/root/components/0/hits", "expected an integer"},
      {R"({"root": {"children": [{"components": [{"type": "TplMover", "offset": [1]}]}]}})",
       "/root/children/0/components/0/offset", "expected a vector"},
      {R"({"root": {"components": [{"type": "TplMover", "blade": "Missing/Path"}]}})", "/root/components/0/blade",
       "no object at path \"Missing/Path\""},
      {R"({"root": {"components": [{"type": "TplTarget", "mover": "."}]}})", "/root/components/0/mover",
       "no component of the wanted type"},
      // Enumerations take a name or the number of a listed value; the error lists the names.
      {R"({"root": {"components": [{"type": "UiText", "face": 99}]}})", "/root/components/0/face",
       "expected one of Japanese, Korean, SimplifiedChinese, TraditionalChinese (or its number), got 99"},
      {R"({"root": {"components": [{"type": "UiText", "align": "Middle"}]}})", "/root/components/0/align",
       "expected one of Left, Center, Right (or its number), got \"Middle\""},
      {R"({"root": {"components": [{"type": "UiText", "align": 3}]}})", "/root/components/0/align", "got 3"},
      {R"({"root": {"components": [{"type": "UiText", "align": -1}]}})", "/root/components/0/align", "got -1"},
      {R"({"root": {"components": [{"type": "UiText", "align": "1"}]}})", "/root/components/0/align", "got \"1\""},
      {R"({"root": {"components": [{"type": "UiText", "verticalAlign": true}]}})", "/root/components/0/verticalAlign",
       "expected one of Top, Middle, Bottom (or its number), got a boolean"},
      {R"({"root": {"position": [0, 0], "colour": 1}})", "/root/colour", "unknown key"},
      {R"({"root": {"layer": "NoSuchLayer"}})", "/root/layer", "no layer named"},
      {R"({"root": {"children": [{"template": "Prefab/Absent"}]}})", "/root/children/0/template", "no template"},
      {R"({"version": 9, "root": {}})", "/version", "version 1"},
      {R"({"root": 3})", "/root", "expected an object node"},
      {R"({"root": {)", "", "not valid JSON"},
      {R"({"root": {"position": [1e400, 0]}})", "", "not valid JSON"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Every case gets its own file, such as "Bad/Case0", so the name in the message must be that
    // of the case at hand.
    std::string path = "Bad/Case" + std::to_string(n++);
    WriteResource(path + ".json", c.doc);
    size_t objectsBefore = engine().ObjectCount();
    try {
      engine().Instantiate(path);
      // Reached only if Instantiate returned normally, so an accepted template fails the test
      // without ending the loop.
      ADD_FAILURE() << c.doc << " was accepted";
    } catch (const ContentError& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find(path + ".json"), std::string::npos) << msg;
      if (*c.where) {
        EXPECT_EQ(e.Where(), c.where) << msg;
      }
      // The message is searched for a fragment, as it also holds the file name.
      EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
    }
    // Objects built before the error was found must be gone at once, with no frame run in between.
    EXPECT_EQ(engine().ObjectCount(), objectsBefore) << "a failed template leaves nothing behind: " << c.doc;
  }
}

}  // namespace
}  // namespace sw::test
