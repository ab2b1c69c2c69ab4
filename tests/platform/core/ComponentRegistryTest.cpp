// Content names component types; one name means one C++ type, fixed at start-up.
#include <gtest/gtest.h>

#include "platform/core/Reflect.h"

namespace sw::test {
namespace {

struct RegFirst : Component {
  int speed = 0;
  static void Reflect(TypeBuilder<RegFirst>& b) { b.Field("speed", &RegFirst::speed); }
};
struct RegSecond : Component {};
struct RegThird : Component {};
struct RegTypeSetting : Component {
  int type = 0;
  static void Reflect(TypeBuilder<RegTypeSetting>& b) { b.Field("type", &RegTypeSetting::type); }
};
// As a kind that lists a setting its base's Reflect already listed.
struct RegTwiceSetting : Component {
  int speed = 0, baseSpeed = 0;
  static void Reflect(TypeBuilder<RegTwiceSetting>& b) {
    b.Field("speed", &RegTwiceSetting::baseSpeed).Field("speed", &RegTwiceSetting::speed);
  }
};

SW_REGISTER_COMPONENT(RegFirst);

TEST(ComponentRegistryTest, SecondTypeUnderATakenNameIsRefusedNamingBoth) {
  const ComponentType* first = ComponentRegistry::Instance().Find("RegFirst");
  ASSERT_NE(first, nullptr);
  try {
    ComponentRegistry::Register<RegSecond>("RegFirst");
    FAIL() << "a taken name was accepted";
  } catch (const DuplicateComponentType& e) {
    EXPECT_STREQ(e.what(),
                 "component type \"RegFirst\" is registered twice: by sw::test::(anonymous namespace)::RegFirst "
                 "and by sw::test::(anonymous namespace)::RegSecond");
  }
  // The first registration stays whole: same entry, its settings, its reverse lookup.
  EXPECT_EQ(ComponentRegistry::Instance().Find("RegFirst"), first);
  EXPECT_NE(first->FindField("speed"), nullptr);
  EXPECT_EQ(ComponentRegistry::Instance().Find(std::type_index(typeid(RegFirst))), first);
  EXPECT_EQ(ComponentRegistry::Instance().Find(std::type_index(typeid(RegSecond))), nullptr);
}

TEST(ComponentRegistryTest, OneTypeUnderTwoNamesIsRefused) {
  EXPECT_THROW(ComponentRegistry::Register<RegFirst>("RegFirstAgain"), DuplicateComponentType);
  EXPECT_EQ(ComponentRegistry::Instance().Find("RegFirstAgain"), nullptr);
  EXPECT_EQ(RegFirst().TypeName(), "RegFirst");
}

TEST(ComponentRegistryTest, SettingsContentCouldNeverSetAreRefused) {
  EXPECT_THROW(ComponentRegistry::Register<RegTypeSetting>("RegTypeSetting"), BadComponentSetting);
  EXPECT_THROW(ComponentRegistry::Register<RegTwiceSetting>("RegTwiceSetting"), BadComponentSetting);
  EXPECT_EQ(ComponentRegistry::Instance().Find("RegTypeSetting"), nullptr);
  EXPECT_EQ(ComponentRegistry::Instance().Find("RegTwiceSetting"), nullptr);
}

TEST(ComponentRegistryDeathTest, StaticDuplicateEndsTheProgramBeforeItRuns) {
  // The same registration a .cpp file makes while statics are built, here at block scope.
  EXPECT_EXIT({ SW_REGISTER_COMPONENT_AS(RegThird, "RegFirst"); }, ::testing::ExitedWithCode(1),
              "fatal: component type \"RegFirst\" is registered twice: by .*RegFirst and by .*RegThird");
}

}  // namespace
}  // namespace sw::test
