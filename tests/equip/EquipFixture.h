#pragma once
// A headless engine over the built resources with the real role base, models and weapons, the
// real gold ring and star burst, and small probe pieces in place of the equipment not built
// yet (they record what the controller asks of them), plus a physics world and the player data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actor/ActorBase.h"
#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Engine.h"
#include "support/TestFolder.h"
#include "userdata/GUserData.h"

namespace sw {
class PhysicsWorld;
class RoleActor;
}  // namespace sw

namespace sw::equip_test {

// A piece that records its calls ("4 init", "4 Attack 0", ...) and, while active, overlays
// _amount onto _attribute.
class TestEquip : public EquipBase {
 public:
  static std::vector<std::string>& Calls();

  GTable::EquipID ID() const override { return _id; }
  std::vector<GTable::EquipFactor> Factors() const override;
  void Init(RoleActor* role) override;
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) override;
  void CalculateAttribute() override;
  // Turns the contribution on or off and tells the controller.
  void SetActive(bool active);

  static void Reflect(TypeBuilder<TestEquip>& t);

  GTable::EquipID _id = GTable::EquipID::None;
  GTable::EquipFactor _factorA = GTable::EquipFactor::None;
  GTable::EquipFactor _factorB = GTable::EquipFactor::None;
  GTable::AttributeID _attribute = GTable::AttributeID::None;
  float _amount = 0;
  bool _active = true;
};

class EquipFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { engine_.reset(); }

  Engine& engine() { return *engine_; }
  GUserData& Data() { return *GUserData::Instance(); }
  GUserBattle& Battle() { return Data().DBattle(); }
  void Run(double seconds) { engine_->RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

  // The base template built as role 1 with weapon 1 at `at`; its equipment is not initialised.
  RoleActor& MakeRole(Vec2 at = {});
  // A registered actor of `type` with `life`, a solid circle of radius 0.5 on the Monster layer.
  ActorBase& Target(const std::string& name, ActorBase::Type type, Vec2 at, int life = 10);
  static int Life(const ActorBase& actor);

  test::TempFolder folder_{"equip"};
  test::LogCapture log_;
  std::unique_ptr<Engine> engine_;
  PhysicsWorld* world_ = nullptr;

 private:
  void MakeResources();
};

}  // namespace sw::equip_test
