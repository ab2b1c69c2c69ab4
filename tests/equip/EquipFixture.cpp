/*
 * Runs the equipment tests on a real engine whose equipment templates are mostly replaced by
 * recording probes. SetUp first lays out a temporary resource folder, then starts the engine on
 * it, adds physics and waits for the player data; only then can a test make a role and targets.
 * The probe templates are JSON, and their fields reach TestEquip through the names it registers
 * for reflection. What the controller asks of the probes ends up in one shared call log.
 */
#include "EquipFixture.h"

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
#include "role/RoleActor.h"
#include "shell/GGameConfig.h"
#include "support/GameEngine.h"

namespace sw::equip_test {

namespace fs = std::filesystem;

std::vector<std::string>& TestEquip::Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// None marks an unused slot: "Attack" with "None" gives a list of one, and two Nones give an empty
// list, a piece that hears nothing.
std::vector<GTable::EquipFactor> TestEquip::Factors() const {
  std::vector<GTable::EquipFactor> factors;
  for (GTable::EquipFactor f : {_factorA, _factorB}) {
    if (f != GTable::EquipFactor::None) factors.push_back(f);
  }
  return factors;
}

void TestEquip::Init(RoleActor* role) {
  EquipBase::Init(role);
  Calls().push_back(std::to_string(static_cast<int>(_id)) + " init");
}

void TestEquip::DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) {
  std::string call = std::to_string(static_cast<int>(_id)) + " " + std::string(EnumName(factor));
  // The number appears only when the factor came with a value, so a test can tell a bare "4
  // Attack" from one that carried something.
  if (value.HasValue()) call += " " + std::to_string(value.AsInt(-1));
  Calls().push_back(call);
}

void TestEquip::CalculateAttribute() {
  // Keeps no record of what it added, so it relies on the attributes having been rebuilt from
  // their defaults before it runs.
  if (_active && _attribute != GTable::AttributeID::None) GUserData::Instance()->DBattle().AttributeOverlay(_attribute, _amount);
}

void TestEquip::SetActive(bool active) {
  _active = active;
  NotifyAttributeChange();
}

void TestEquip::Reflect(TypeBuilder<TestEquip>& t) {
  // These names must match the keys that Probe writes, and the registered type name below must
  // match its "type" entry.
  t.Field("_id", &TestEquip::_id)
      .Field("_factorA", &TestEquip::_factorA)
      .Field("_factorB", &TestEquip::_factorB)
      .Field("_attribute", &TestEquip::_attribute)
      .Field("_amount", &TestEquip::_amount);
}

SW_REGISTER_COMPONENT_AS(TestEquip, "TestEquip");

namespace {

// In this JSON library a list of pairs that each begin with a string becomes an object. The extra
// braces around the component make "components" an array holding one such object; without them it
// would be a plain object.
nlohmann::json Probe(int id, const char* factorA, const char* factorB = "None", const char* attribute = "None",
                     float amount = 0) {
  return {{"version", 1},
          {"root",
           {{"name", "Probe" + std::to_string(id)},
            {"components",
             {{{"type", "TestEquip"},
               {"_id", id},
               {"_factorA", factorA},
               {"_factorB", factorB},
               {"_attribute", attribute},
               {"_amount", amount}}}}}}};
}

}  // namespace

// Prefab and Prefab/Equip are made as real folders and the rest is linked. If either were a link,
// writing the probes would overwrite files in the built resources.
void EquipFixture::MakeResources() {
  const fs::path built = SPINWARD_RESOURCES_DIR;
  const fs::path root = folder_.Path() / "resources";
  const fs::path equip = root / "Prefab" / "Equip";
  fs::create_directories(equip);
  for (const auto& entry : fs::directory_iterator(built)) {
    if (entry.path().filename() != "Prefab") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  }
  for (const auto& entry : fs::directory_iterator(built / "Prefab")) {
    if (entry.path().filename() != "Equip") fs::create_directory_symlink(entry.path(), root / "Prefab" / entry.path().filename());
  }
  for (const char* name : {"EquipGoldRing", "EquipStarBurst"}) {
    fs::create_symlink(built / "Prefab" / "Equip" / (std::string(name) + ".json"), equip / (std::string(name) + ".json"));
  }
  // The stream is a temporary that closes at the end of the statement, so each file is complete
  // before the engine starts.
  auto write = [&](const char* name, const nlohmann::json& doc) { std::ofstream(equip / (std::string(name) + ".json")) << doc.dump(); };
  // Rows 4 and 5 listen to Attack, 3 to Attack and RoleInjuried, 1 to AttackStone; 11 listens
  // to nothing and adds 2 to the downward speed.
  write("EquipBaseballBat", Probe(1, "AttackStone"));
  write("EquipBoomGourd", Probe(3, "Attack", "RoleInjuried"));
  write("EquipHammer", Probe(4, "Attack"));
  write("EquipElephant", Probe(5, "Attack"));
  write("EquipCarrotStick", Probe(11, "None", "None", "MoveDownSpeedAdd", 2));
  // Row 2's template has no piece on its root; row 6 has none at all.
  write("EquipBoomMushroom", {{"version", 1}, {"root", {{"name", "NotAPiece"}}}});
}

void EquipFixture::SetUp() {
  // The log is static and outlives the engine, so entries of an earlier test in the same process
  // would still be there.
  TestEquip::Calls().clear();
  MakeResources();
  engine_ = test::StartGameEngine(folder_.Path() / "resources", folder_.Path() / "data");
  engine_->Scenes().CreateScene("Test");
  world_ = &engine_->AddSystem<PhysicsWorld>();
  ASSERT_TRUE(test::WaitForPlayerData(*engine_));
}

RoleActor& EquipFixture::MakeRole(Vec2 at) {
  SceneObject* node = engine_->Instantiate("Prefab/Role/RoleBase");
  // A fatal ASSERT works only in a function returning void, so this one, which returns a
  // reference, uses EXPECT.
  EXPECT_NE(node, nullptr);
  auto& role = *node->GetComponent<RoleActor>();
  role.InitData(1, ActorBase::Camp::Friendly);
  role.SetPosition(Vec3(at));
  role.AddWeapon(1);
  return role;
}

ActorBase& EquipFixture::Target(const std::string& name, ActorBase::Type type, Vec2 at, int life) {
  SceneObject& o = engine_->CreateObject(name);
  o.SetLayer(engine_->Layers().Index("Monster"));
  o.SetPosition(at);
  // A kinematic body is not pushed by contacts, so the target stays where the test put it.
  o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
  o.AddComponent<CircleCollider>().SetRadius(0.5f);
  o.AddComponent<ActorCollider>();
  o.AddComponent<ActorAttribute>().Init(life, 1);
  auto& actor = o.AddComponent<ActorBase>();
  actor.ActorType = type;
  actor.ActorCamp = ActorBase::Camp::Enemy;
  actor.InitActorComponent();
  actor.SetState(ActorBase::State::Idle);
  return actor;
}

int EquipFixture::Life(const ActorBase& actor) { return actor.ActorAttribute->Life; }

}  // namespace sw::equip_test
