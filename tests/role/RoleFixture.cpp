/*
 * Gives the role tests a small, predictable game to run in. It builds a temporary resource folder
 * that links to the built resources but holds its own simple models, weapons, maps, arenas and
 * camera, then starts an engine on that folder with physics and the player's data. On top of this
 * a test either creates a lone role and targets, or calls Stage for a whole arena with camera, UI
 * and role manager. Render and Skill reach the recording components that the simple models carry,
 * and Count adds a counter for a game event.
 */
#include "RoleFixture.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "platform/core/Layers.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/render/Camera.h"
#include "role/CameraFollow.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "ui/UIManager.h"
#include "shell/GGameConfig.h"
#include "support/GameEngine.h"

namespace sw::role_test {

namespace fs = std::filesystem;

// The template gives these fields as child paths such as "Back". Only fields listed here under the
// same name can be filled from it.
void TestRoleRender::Reflect(TypeBuilder<TestRoleRender>& t) {
  t.Field("_tranPointBack", &TestRoleRender::_tranPointBack)
      .Field("_tranPointHead", &TestRoleRender::_tranPointHead)
      .Field("_tranPointFoot", &TestRoleRender::_tranPointFoot);
}

// The names under which the templates ask for these components; they must match the "type" entries
// in ModelTemplate.
SW_REGISTER_COMPONENT_AS(TestRoleRender, "TestRoleRender");
SW_REGISTER_COMPONENT_AS(TestRoleSkill, "TestRoleSkill");

namespace {

// A model: looks with three attachment points, the role's movement, the test skill, the role's
// attribute. Named after its row, so a swap shows.
nlohmann::json ModelTemplate(int id) {
  // The JSON library reads a braced list as an object when each element is a pair that starts with
  // a string, and as an array otherwise. The depth of the braces therefore matters: {0, -0.2} is
  // an array, {"name", "Back"} a member.
  return {{"version", 1},
          {"root",
           {{"name", "Model" + std::to_string(id)},
            {"components",
             {{{"type", "TestRoleRender"}, {"_tranPointBack", "Back"}, {"_tranPointHead", "Head"}, {"_tranPointFoot", "Foot"}},
              {{"type", "RoleMove"}},
              {{"type", "TestRoleSkill"}},
              {{"type", "RoleAttribute"}}}},
            {"children",
             {{{"name", "Back"}, {"position", {0, -0.2}}},
              {{"name", "Head"}, {"position", {0, 0.4}}},
              {{"name", "Foot"}, {"position", {0, -0.5}}}}}}}};
}

// A blade on its own kinematic body: a trigger along its length, the sprite node, the reverse
// point, the enhanced look (inactive).
nlohmann::json WeaponTemplate(int id) {
  // The box is centred at 1.1 and 1.2 long, so it covers 0.5 to 1.7 from the pivot. The reverse
  // point sits 0.6 beyond the blade's own 1.1, which is the tip at 1.7. The blade lies along y
  // here.
  return {{"version", 1},
          {"root",
           {{"name", "Weapon" + std::to_string(id)},
            {"layer", "RoleWeapon"},
            {"components",
             {{{"type", "RoleWeapon"}, {"ActorType", "Weapon"}, {"_tranRenderer", "Blade"},
               {"_tranPointReverse", "Blade/Reverse"}, {"_weaponEnhanced", "Enhanced"}},
              {{"type", "Rigidbody"}, {"bodyType", "Kinematic"}},
              {{"type", "BoxCollider"}, {"size", {0.3, 1.2}}, {"offset", {0, 1.1}}, {"isTrigger", true}},
              {{"type", "ActorCollider"}}}},
            {"children",
             {{{"name", "Blade"}, {"position", {0, 1.1}}, {"children", {{{"name", "Reverse"}, {"position", {0, 0.6}}}}}},
              {{"name", "Enhanced"}, {"active", false}, {"components", {{{"type", "WeaponEnhanced"}}}}}}}}}};
}

// An arena whose frame climbs at 1 unit a second in battle, with no walls or floor to build.
const char* kMap = R"({"version": 1, "root": {"name": "Map", "components": [
  {"type": "EnvMap", "_wallVertical": "Frame", "_wallMoveSpeed": 1}],
  "children": [{"name": "Frame", "components": [{"type": "EnvWallVertical", "_tranTop": "Frame/Top", "_tranBottom": "Frame/Bottom"}],
    "children": [{"name": "Top"}, {"name": "Bottom"}]}]}})";

// An output stream does not create folders, so the parents are made first. An existing file is
// replaced.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

void Link(const fs::path& target, const fs::path& link) { fs::create_directory_symlink(target, link); }

}  // namespace

// Links keep the setup quick, but each folder that gets files of its own must be a real one:
// writing through a link would change the built resources for every other test.
void RoleFixture::MakeResources() {
  const fs::path built = SPINWARD_RESOURCES_DIR;
  const fs::path root = folder_.Path() / "resources";
  fs::create_directories(root / "Prefab" / "Role");
  fs::create_directories(root / "Prefab" / "Weapon");
  fs::create_directories(root / "TestAudio");
  for (const auto& entry : fs::directory_iterator(built)) {
    const std::string name = entry.path().filename().string();
    // Prefab is made as a real folder and its entries are linked one by one below, because some of
    // them are replaced.
    if (name == "Prefab") continue;
    if (entry.is_directory()) Link(entry.path(), root / name);
    else fs::create_symlink(entry.path(), root / name);
  }
  for (const auto& entry : fs::directory_iterator(built / "Prefab")) {
    const std::string name = entry.path().filename().string();
    // These four are left out because the role and weapon folders get their own files, and the map
    // and level files are written from the level table further down.
    if (name != "Role" && name != "Weapon" && name != "Map" && name != "Level") Link(entry.path(), root / "Prefab" / name);
  }
  // The role's own prefab is the real one; only the models and weapons hung on it are simplified.
  fs::copy_file(built / "Prefab" / "Role" / "RoleBase.json", root / "Prefab" / "Role" / "RoleBase.json");
  for (int id = 1; id <= 4; ++id) {
    std::ofstream(root / "Prefab" / "Role" / ("Role" + std::to_string(id) + ".json")) << ModelTemplate(id).dump();
  }
  // The six a player chooses and the bead blade.
  for (int id : {1, 2, 3, 4, 5, 6, 9001}) {
    std::ofstream(root / "Prefab" / "Weapon" / ("Weapon" + std::to_string(id) + ".json")) << WeaponTemplate(id).dump();
  }
  // The level table names the map and the level node of each row, so writing a file for every row
  // lets any level load. Rows that share a path just write the same text again.
  const nlohmann::json levels = nlohmann::json::parse(std::ifstream(fs::path(SPINWARD_SOURCE_DIR) / "content/tables/Level.json"))["Items"];
  for (const auto& row : levels) {
    Write(root / (row["Map"].get<std::string>() + ".json"), kMap);
    Write(root / (row["LevelNode"].get<std::string>() + ".json"), R"({"version": 1, "root": {"name": "LevelNode"}})");
  }
  for (const char* mode : {"Battle", "Hub"}) {
    // The two arenas differ only in _isInBattle, and Stage picks one by name. The mode is compared
    // as a std::string because comparing two char pointers would compare addresses.
    Write(root / "Test" / ("Arena" + std::string(mode) + ".json"),
          std::string(R"({"version": 1, "root": {"name": "EnvManager", "components": [{"type": "EnvManager", "_isInBattle": )") +
              (mode == std::string("Battle") ? "true" : "false") + "}]}}");
  }
  // The size here is only a start value; Stage overwrites it with its cameraSize.
  Write(root / "Test" / "Camera.json", R"({"version": 1, "root": {"name": "MainCamera", "components": [
    {"type": "Camera", "size": 9.6}, {"type": "CameraFollow", "_camera": "."}]}})");
  // The one sound the role makes itself.
  fs::create_symlink(built / "Audio" / "Hit6.wav", root / "TestAudio" / "Hit6.wav");
}

void RoleFixture::SetUp() {
  // The folder must be complete before the engine starts on it.
  MakeResources();
  engine_ = test::StartGameEngine(folder_.Path() / "resources", folder_.Path() / "data");
  engine_->Scenes().CreateScene("Test");
  GGameConfig::Instance().AudioPath = "TestAudio";
  world_ = &engine_->AddSystem<PhysicsWorld>();
  ASSERT_TRUE(test::WaitForPlayerData(*engine_));
}

// The role is placed before the weapon is added, so the blade never exists at the prefab's default
// place.
RoleActor& RoleFixture::MakeRole(int id, int weapon, Vec2 at) {
  SceneObject* node = engine_->Instantiate("Prefab/Role/RoleBase");
  EXPECT_NE(node, nullptr);
  auto& role = *node->GetComponent<RoleActor>();
  role.InitData(id, ActorBase::Camp::Friendly);
  role.SetPosition(Vec3(at));
  role.AddWeapon(weapon);
  return role;
}

ActorBase& RoleFixture::Target(const std::string& name, ActorBase::Type type, Vec2 at, int life,
                               const std::string& layer) {
  SceneObject& o = engine_->CreateObject(name);
  o.SetLayer(engine_->Layers().Index(layer));
  o.SetPosition(at);
  // A kinematic body is not pushed by contacts, so the target stays where the test put it.
  o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
  o.AddComponent<CircleCollider>().SetRadius(0.5f);
  o.AddComponent<ActorCollider>();
  o.AddComponent<ActorAttribute>().Init(life, 1);
  auto& actor = o.AddComponent<ActorBase>();
  actor.ActorType = type;
  actor.ActorCamp = ActorBase::Camp::Enemy;
  // Called once the collider and the attribute are on the object, so that the actor can find them;
  // Life later reads the attribute through the actor.
  actor.InitActorComponent();
  actor.SetState(ActorBase::State::Idle);
  return actor;
}

// Builds the scene in order: arena, camera, UI, then the manager that brings in the role. No frame
// runs until all of it stands.
RoleManager& RoleFixture::Stage(bool inBattle, float cameraSize) {
  engine_->Instantiate(inBattle ? "Test/ArenaBattle" : "Test/ArenaHub");
  SceneObject* camera = engine_->Instantiate("Test/Camera");
  camera->GetComponent<Camera>()->size = cameraSize;
  camera_ = camera->GetComponent<CameraFollow>();
  SceneObject& ui = engine_->CreateObject("UI");
  ui.AddComponent<UIManager>();
  engine_->Instantiate("UI/UIGameOver");
  SceneObject& node = engine_->CreateObject("RoleManager");
  auto& manager = node.AddComponent<RoleManager>();
  // The fields are filled by hand, as no prefab does it here, and before the first frame, when the
  // manager has not yet used them.
  manager._prefabBase = "Prefab/Role/RoleBase";
  manager._isInBattle = inBattle;
  // Start-up takes several frames, so this runs until the manager is ready and the camera follows,
  // for at most 30 frames. If that is not enough the checks below report it, and the manager is
  // returned all the same.
  for (int i = 0; i < 30 && !(manager.IsInit() && camera_->IsFollowing()); ++i) engine_->RunFrames(1);
  EXPECT_TRUE(manager.IsInit());
  EXPECT_TRUE(camera_->IsFollowing());
  return manager;
}

int RoleFixture::Life(const ActorBase& actor) const { return actor.ActorAttribute->Life; }

EventCount& RoleFixture::Count(std::string_view event) {
  SceneObject& o = engine_->CreateObject("Count " + std::string(event));
  // Marked app-wide so that the counter outlives a change of scene and the returned reference
  // stays usable.
  o.MarkAppWide();
  EventCount& c = o.AddComponent<EventCount>();
  GEventManager::Instance().AddAction(event, ZKAction(&c, &EventCount::On));
  return c;
}

// The unchecked cast holds only for roles built from ModelTemplate. Ask again after ChangeRole,
// since the role then has another render.
TestRoleRender& RoleFixture::Render(RoleActor& role) { return static_cast<TestRoleRender&>(*role.ActorRender); }

// Valid under the same condition: the role's model must carry a TestRoleSkill.
TestRoleSkill& RoleFixture::Skill(RoleActor& role) { return static_cast<TestRoleSkill&>(*role.ActorSkill); }

}  // namespace sw::role_test
