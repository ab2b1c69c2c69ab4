// The hub's buildings as their templates ship: walking in opens each one's panel (and plays the
// open sound where it has one), walking out closes it; the pet buildings raise and drop the
// banner; panels that would reach past the top of the view are shrunk once.
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "hub/BuildPet.h"
#include "hub/BuildUIAdjustHeight.h"
#include "platform/audio/Audio.h"
#include "platform/render/Camera.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "ui/UIHubPanel.h"
#include "ui/ZKText.h"
#include "platform/ui/UiText.h"

namespace hubtest {
namespace {

// Frames enough for the show (0.2 s) or hide (0.15 s) clip to end.
constexpr int kClipFrames = 20;

struct BuildingCase {
  const char* templ;
  std::vector<const char*> panels;  // the roots each entry shows
  bool sound;
};

void PrintTo(const BuildingCase& c, std::ostream* os) { *os << c.templ; }

class BuildingsTest : public HubFixture, public ::testing::WithParamInterface<BuildingCase> {
 protected:
  BuildingsTest() { withClips_ = true; }
};

TEST_P(BuildingsTest, WalkingInOpensItsPanelsAndWalkingOutClosesThem) {
  const BuildingCase& c = GetParam();
  // The life panels open only while life is missing.
  StartData().DRole().HPConsume(1);
  log_.Clear();
  sw::SceneObject* building = engine().Instantiate(std::string("Prefab/Hub/") + c.templ);
  ASSERT_NE(building, nullptr);
  building->SetPosition({0, 0});
  Role role = MakeRole({0, -5});
  Frames(2);
  EXPECT_TRUE(log_.Warnings().empty()) << log_.Warnings().front();
  for (const char* path : c.panels) {
    ASSERT_NE(building->FindPath(path), nullptr) << path;
    EXPECT_FALSE(building->FindPath(path)->ActiveSelf()) << path << " starts hidden";
  }

  MoveTo(*role.body, {0, 0.5f});
  Frames(kClipFrames);
  EXPECT_EQ(engine().GetSystem<sw::Audio>()->ActiveVoices(), c.sound ? 1 : 0);
  for (const char* path : c.panels) {
    sw::SceneObject* node = building->FindPath(path);
    EXPECT_TRUE(node->ActiveSelf()) << path;
    EXPECT_FLOAT_EQ(node->LocalScale().x, 1) << path << " ends its show at full size";
  }
  MoveTo(*role.body, {0, -5});
  Frames(kClipFrames);
  for (const char* path : c.panels) EXPECT_FALSE(building->FindPath(path)->ActiveSelf()) << path;
}

INSTANTIATE_TEST_SUITE_P(
    Templates, BuildingsTest,
    ::testing::Values(BuildingCase{"BuildRole", {"Panel/Node"}, true}, BuildingCase{"BuildWeapon", {"Panel/Node"}, true},
                      BuildingCase{"BuildSetting", {"Panel/Node"}, true}, BuildingCase{"BuildInfo", {"Notice/Node"}, true},
                      BuildingCase{"BuildPet1", {"Panel/Node"}, true}, BuildingCase{"BuildLife", {"Panel/Node"}, false},
                      BuildingCase{"BuildEnhanced", {"Panel/Node"}, false},
                      BuildingCase{"BuildLifeEnhanced", {"PanelLife/Node", "PanelEnhanced/Node"}, true}),
    [](const auto& info) { return std::string(info.param.templ); });

struct BannerLog : sw::ZKEventHandle {
  std::vector<std::string> lines;
  void OnShow(const sw::ZKEventArg& arg) {
    const auto* info = arg.TryAs<sw::UITopTextStyle1Info>();
    lines.push_back(info ? "show " + info->Name + " / " + info->Describe : "show ?");
  }
  void OnHide(const sw::ZKEventArg&) { lines.push_back("hide"); }
};

using BuildPetTest = HubFixture;

TEST_F(BuildPetTest, ThePetsBannerComesAndGoesWithTheRoleAndWithTheBuilding) {
  GUserData& data = StartData();
  BannerLog banner;
  auto& bus = sw::GEventManager::Instance();
  bus.AddAction(sw::GEventKey::TOPTEXT_SHOW, sw::ZKAction(&banner, &BannerLog::OnShow));
  bus.AddAction(sw::GEventKey::TOPTEXT_HIDE, sw::ZKAction(&banner, &BannerLog::OnHide));
  sw::SceneObject* building = engine().Instantiate("Prefab/Hub/BuildPet2");
  ASSERT_NE(building, nullptr);
  Role role = MakeRole({0, -5});
  Frames(2);
  const std::string name = data.DLanguage().Text("pet_2_name");
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(building->FindPath("Label/Text")->GetComponent<sw::UiText>()->text, name);

  MoveTo(*role.body, {0, 0.5f});
  MoveTo(*role.body, {0, -5});
  MoveTo(*role.body, {0, 0.5f});
  // Called away while the role stands in it: the banner must not stay behind.
  building->GetComponent<BuildPet>()->SetShow(false);
  const std::string show = "show " + name + " / " + data.DLanguage().Text("pet_2_desc");
  EXPECT_EQ(banner.lines, (std::vector<std::string>{show, "hide", show, "hide"}));
}

TEST_F(BuildPetTest, APetTheTableLacksIsNamedAndRaisesNoBanner) {
  StartData();
  BannerLog banner;
  sw::GEventManager::Instance().AddAction(sw::GEventKey::TOPTEXT_SHOW, sw::ZKAction(&banner, &BannerLog::OnShow));
  auto& pet = MakeBuilding<BuildPet>("StrayPet", {0, 0});
  pet._petID = 77;
  Role role = MakeRole({0, -5});
  Frames(2);
  MoveTo(*role.body, {0, 0});
  EXPECT_TRUE(banner.lines.empty());
  EXPECT_TRUE(log_.Warned("'StrayPet': the pet table has no pet 77"));
}

struct FitCase {
  float h, pivotY, top, scale;
};

TEST(BuildUIAdjustHeightFit, ScalesOnlyWhatWouldPassTheTopAndStaysInRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const FitCase cases[] = {
      {4, 3, 9.6f, 1},        // 8 < 9.6: fits
      {4, 4.6f, 9.6f, 1},     // exactly at the top: the scale stays 1
      {4, 5, 9.6f, 0.9f},     // 10 reaches 0.4 past it
      {2, 7, 9.6f, 0.8f},     // 9 fits, the margin passes it
      {4, 20, 9.6f, BuildUIAdjustHeight::kMinScale},  // the pivot itself is far above
      {0, 50, 9.6f, 1},       // no height above the pivot: nothing to divide by
      {-3, 50, 9.6f, 1},
      {nan, 5, 9.6f, 1},
      {4, 5, nan, 1},
  };
  for (const FitCase& c : cases) {
    const float scale = BuildUIAdjustHeight::FitScale(c.h, c.pivotY, c.top);
    EXPECT_NEAR(scale, c.scale, 1e-5f) << "h " << c.h << " at " << c.pivotY << " under " << c.top;
    EXPECT_GT(scale, 0);
    EXPECT_LE(scale, 1);
  }
}

using BuildUIAdjustHeightTest = HubFixture;

TEST_F(BuildUIAdjustHeightTest, APanelPastTheTopOfTheViewShrinksOnceOnItsFirstShow) {
  StartData();
  sw::SceneObject& cameraObject = engine().CreateObject("Camera");
  cameraObject.AddComponent<sw::Camera>().size = 9.6f;
  // The panel's root sits 1.1 above the building and reaches 3.2 units up: 6 + 1.1 + 3.2 + 1
  // passes the view's top at 9.6 by 1.7.
  sw::SceneObject* building = engine().Instantiate("Prefab/Hub/BuildRole");
  ASSERT_NE(building, nullptr);
  building->SetPosition({0, 6});
  sw::SceneObject* fit = building->FindPath("Panel/Node/Fit");
  ASSERT_NE(fit, nullptr);
  Role role = MakeRole({0, 0});
  Frames(2);
  MoveTo(*role.body, {0, 6.5f});
  Frames(kClipFrames);
  const float expected = 1 - 1.7f / 3.2f;
  EXPECT_NEAR(fit->LocalScale().x, expected, 1e-4f);
  EXPECT_NEAR(fit->LocalScale().y, expected, 1e-4f);
  EXPECT_TRUE(fit->GetComponent<BuildUIAdjustHeight>()->IsAdjusted());

  MoveTo(*role.body, {0, 0});
  Frames(kClipFrames);
  MoveTo(*role.body, {0, 6.5f});
  Frames(kClipFrames);
  EXPECT_NEAR(fit->LocalScale().x, expected, 1e-4f) << "shown again, it is not shrunk further";

  // A panel well under the top is left at full size.
  sw::SceneObject* low = engine().Instantiate("Prefab/Hub/BuildWeapon");
  low->SetPosition({0, -6});
  Frames(2);
  MoveTo(*role.body, {0, -5.5f});
  Frames(kClipFrames);
  EXPECT_FLOAT_EQ(low->FindPath("Panel/Node/Fit")->LocalScale().x, 1);
}

}  // namespace
}  // namespace hubtest
