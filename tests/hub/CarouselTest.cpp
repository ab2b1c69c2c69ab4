// The role and weapon carousels as their buildings ship: one icon at a time in table order, the
// arrows wrapping both ways, the entry in use marked, a locked one greyed with its unlock hint,
// and equipping one changing the role (and its life) or the weapon at once.
#include <ostream>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "tables/GTableData.h"
#include "ui/UICarousel.h"
#include "ui/UICarouselIcon.h"
#include "ui/UIHP.h"
#include "ui/UIHPDot.h"
#include "ui/UIRole.h"
#include "ui/UIWeapon.h"

namespace hubtest {
namespace {

// Builds a shipped building prefab, lets its carousel start, then drives it through its buttons
// and public calls and reads back icons, labels, player data and banner events. The tests start
// the player data first, because the carousel picks its first icon from the role or weapon in use
// when it starts. A test that needs a special save changes the data before Make, and one that
// counts banners calls ListenBanner before Show. After that, a click takes effect within the call,
// so most checks follow it without running frames.
constexpr int kClipFrames = 20;
const char* const kFit = "Panel/Node/Fit/";

// Records the banner events in the order they arrive. A payload of another type is logged as "?",
// so it fails the comparison of names instead of being dereferenced as null.
struct BannerLog : sw::ZKEventHandle {
  std::vector<std::string> names;
  int hides = 0;
  void OnShow(const sw::ZKEventArg& arg) {
    const auto* info = arg.TryAs<sw::UITopTextStyle1Info>();
    names.push_back(info ? info->Name : "?");
  }
  void OnHide(const sw::ZKEventArg&) { ++hides; }
};

class CarouselTest : public HubFixture {
 protected:
  // The building from its template; the carousel is made once the player data is ready.
  UICarousel& Make(const char* templ) {
    // EXPECT is used here because gtest's ASSERT macros return without a value and cannot stand in
    // a function that returns a reference. The frames that follow give the carousel time to start
    // and create its icons; before them IconCount and ShowIndex are not ready to read.
    building_ = engine().Instantiate(std::string("Prefab/Hub/") + templ);
    EXPECT_NE(building_, nullptr);
    Frames(3);
    auto* carousel = building_->FindPath("Panel")->GetComponent<UICarousel>();
    EXPECT_NE(carousel, nullptr);
    return *carousel;
  }
  // Opens the panel by calling PlayShow directly, with no role walking in, and waits for the clip
  // to end. PlayShow also raises the first banner, so it counts as one entry in the banner log.
  void Show(UICarousel& carousel) {
    carousel.PlayShow();
    Frames(kClipFrames);
  }
  // Paths are relative to the panel's Fit node and may go deeper, as in "LockTip/Lock". Shown
  // reads the node's own active flag, so it does not tell whether a parent is hidden.
  sw::SceneObject& Part(const char* name) const { return *building_->FindPath(std::string(kFit) + name); }
  bool Shown(const char* name) const { return Part(name).ActiveSelf(); }
  void Click(const char* name) { Part(name).GetComponent<sw::UiButton>()->Click(); }
  // Ids of the icons in order, and how many of them show.
  static std::vector<int> Ids(const UICarousel& c) {
    std::vector<int> ids;
    for (size_t i = 0; i < c.IconCount(); ++i) ids.push_back(c.Icon(i)->ID);
    return ids;
  }
  static int ShownCount(const UICarousel& c) {
    int n = 0;
    for (size_t i = 0; i < c.IconCount(); ++i) n += c.Icon(i)->IsShow() ? 1 : 0;
    return n;
  }
  // Call this before Show, or the banner of the opening entry is missed. The handler is a fixture
  // member, so it outlives the engine, which TearDown destroys first.
  void ListenBanner() {
    auto& bus = sw::GEventManager::Instance();
    bus.AddAction(sw::GEventKey::TOPTEXT_SHOW, sw::ZKAction(&banner_, &BannerLog::OnShow));
    bus.AddAction(sw::GEventKey::TOPTEXT_HIDE, sw::ZKAction(&banner_, &BannerLog::OnHide));
  }
  // Grey means 0.4 in red, green and blue, with a tolerance of 0.01; alpha is not looked at.
  // IsWhite compares all four channels exactly, so a faded icon does not pass as white.
  static bool IsGrey(const UICarouselIcon& icon) {
    const sw::Color c = icon.Color();
    return std::abs(c.r - 0.4f) < 0.01f && std::abs(c.g - 0.4f) < 0.01f && std::abs(c.b - 0.4f) < 0.01f;
  }
  static bool IsWhite(const UICarouselIcon& icon) {
    const sw::Color c = icon.Color();
    return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1;
  }

  sw::SceneObject* building_ = nullptr;
  BannerLog banner_;
};

struct WrapCase {
  const char* templ;
  std::vector<int> ids;  // table order
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.templ; }

class CarouselWrapTest : public CarouselTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(CarouselWrapTest, ArrowsStepThroughTheTableOrderWrappingBothWaysWithTheBanner) {
  const WrapCase& c = GetParam();
  GUserData& data = StartData();
  ListenBanner();
  UICarousel& carousel = Make(c.templ);
  ASSERT_TRUE(carousel.IsStarted());
  EXPECT_EQ(Ids(carousel), c.ids);
  EXPECT_EQ(carousel.ShowIndex(), 0) << "the new player's entry is the first";
  EXPECT_EQ(ShownCount(carousel), 1);
  for (size_t i = 0; i < carousel.IconCount(); ++i) {
    EXPECT_EQ(carousel.Icon(i)->IconWidth(), 128.f) << "every icon has its 128 px sprite";
  }
  // gtest evaluates the streamed message only when the check fails, and then at least one warning
  // exists, so front() is not called on an empty list.
  EXPECT_FALSE(log_.Warned("carousel")) << log_.Warnings().front();

  Show(carousel);
  const int last = static_cast<int>(c.ids.size()) - 1;
  Click("Left");
  EXPECT_EQ(carousel.ShowIndex(), last) << "left from the first shows the last";
  EXPECT_EQ(ShownCount(carousel), 1);
  EXPECT_TRUE(carousel.Icon(static_cast<size_t>(last))->IsShow());
  Click("Right");
  EXPECT_EQ(carousel.ShowIndex(), 0) << "right from the last shows the first";
  // Steps are relative and may exceed the count. With four roles, -1 from index 0 gives 3, then +2
  // gives 5, which wraps to 1. With six weapons the same steps give 5, then 7, which also wraps to
  // 1.
  carousel.ChoiceWeapon(-1);
  carousel.ChoiceWeapon(2);
  EXPECT_EQ(carousel.ShowIndex(), 1);
  // For four roles this is -12 from index 1, which is -11. C++'s % yields -3 there, so landing on
  // 1 needs a wrap that also corrects negative remainders.
  carousel.ChoiceWeapon(-3 * static_cast<int>(c.ids.size()));
  EXPECT_EQ(carousel.ShowIndex(), 1) << "whole turns either way land where they started";
  EXPECT_EQ(ShownCount(carousel), 1);

  // The show, then one banner per step, each with the new entry's name.
  auto name = [&](int index) {
    const int id = c.ids[static_cast<size_t>(index)];
    const std::string& key = std::string(c.templ) == "BuildRole" ? GTableData::Instance()->DRole().Info(id).Name
                                                                  : GTableData::Instance()->DRoleWeapon().Info(id).Name;
    return data.DLanguage().Text(key);
  };
  // The last name(1) comes from the whole-turn step: a step that ends on the same entry still
  // raises a banner. Left and Right account for the second and third names.
  EXPECT_EQ(banner_.names, (std::vector<std::string>{name(0), name(last), name(0), name(last), name(1), name(1)}));
  carousel.PlayHide();
  EXPECT_EQ(banner_.hides, 1);
}

INSTANTIATE_TEST_SUITE_P(Carousels, CarouselWrapTest,
                         ::testing::Values(WrapCase{"BuildRole", {1, 2, 3, 4}},
                                           WrapCase{"BuildWeapon", {1, 2, 3, 4, 5, 6}}),
                         [](const auto& info) { return std::string(info.param.templ); });

TEST_F(CarouselTest, TheEntryInUseShowsTheMarkerEvenWithItsUnlockMissing) {
  GUserData& data = StartData();
  // A weapon in use whose unlock the save lacks (a reset unlock file, a table change).
  data.DRole().Data.Weapon.SetValue(3);
  ASSERT_FALSE(data.DUnlock().IsUnlock(GTable::UnlockID::Weapon3));
  UICarousel& carousel = Make("BuildWeapon");
  Show(carousel);
  ASSERT_EQ(carousel.ShowIndex(), 2);
  EXPECT_TRUE(Shown("InUse"));
  EXPECT_FALSE(Shown("Equip"));
  EXPECT_FALSE(Shown("LockTip"));
  EXPECT_TRUE(IsWhite(*carousel.ShownIcon()));
}

TEST_F(CarouselTest, ALockedEntryIsGreyWithItsHintAndOnceUnlockedOffersEquipTheNextTimeItShows) {
  GUserData& data = StartData();
  UICarousel& carousel = Make("BuildRole");
  Show(carousel);
  EXPECT_TRUE(Shown("InUse"));
  EXPECT_FALSE(Shown("Equip"));

  Click("Right");
  // The reference is kept across the steps away and back, so the later white check looks at the
  // very icon that was grey here.
  UICarouselIcon& dasher = *carousel.ShownIcon();
  ASSERT_EQ(dasher.ID, 2);
  EXPECT_FALSE(Shown("InUse"));
  EXPECT_FALSE(Shown("Equip"));
  ASSERT_TRUE(Shown("LockTip"));
  EXPECT_TRUE(Shown("LockTip/Lock")) << "the padlock comes with the hint";
  EXPECT_EQ(Part("LockTip").GetComponent<sw::UiText>()->text, data.DUnlock().Describe(GTable::UnlockID::Role2));
  EXPECT_EQ(Part("LockTip").GetComponent<sw::UiText>()->text, "Levels passed: 0/2");
  EXPECT_TRUE(IsGrey(dasher));
  data.DLanguage().TestSetLanguage(sw::SystemLanguage::German);
  // No frame runs between the language switch and this check, so the hint has to be rewritten
  // during the switch itself.
  EXPECT_EQ(Part("LockTip").GetComponent<sw::UiText>()->text, data.DUnlock().Describe(GTable::UnlockID::Role2));
  EXPECT_NE(Part("LockTip").GetComponent<sw::UiText>()->text, "Levels passed: 0/2") << "the hint follows the language";
  data.DLanguage().TestSetLanguage(sw::SystemLanguage::English);
  carousel.Equip();
  EXPECT_EQ(data.DRole().CurrentRoleID(), 1) << "a locked entry is never equipped";

  data.DUnlock().DoFactor(GTable::UnlockFactor::CompleteLevel, 2);
  ASSERT_TRUE(data.DUnlock().IsUnlock(GTable::UnlockID::Role2));
  // The unlock alone is not expected to refresh the icon on view. Stepping away and back shows the
  // entry again, and that is when its state is read anew.
  Click("Left");
  Click("Right");
  EXPECT_TRUE(Shown("Equip"));
  EXPECT_FALSE(Shown("LockTip"));
  EXPECT_TRUE(IsWhite(dasher));

  // Cleared first, so that a true value after the click can only come from equipping.
  data.DRole().IsSave = false;
  Click("Equip");
  EXPECT_EQ(data.DRole().CurrentRoleID(), 2);
  EXPECT_TRUE(data.DRole().IsSave) << "saved at once";
  EXPECT_TRUE(Shown("InUse"));
  EXPECT_FALSE(Shown("Equip"));
  Click("Left");
  EXPECT_TRUE(Shown("Equip")) << "the old role is free to take back";
  EXPECT_FALSE(Shown("InUse"));
}

struct LifeCase {
  int lifeBefore;  // of role 1's 5
  int to;          // role equipped
  int hpMax;
  int life;
};

void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.lifeBefore << " of 5, to role " << c.to; }

class CarouselLifeTest : public CarouselTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(CarouselLifeTest, EquippingARoleSetsTheMaximumCapsLifeAndTheLifeDotsFollow) {
  const LifeCase& c = GetParam();
  GUserData& data = StartData();
  // Both unlocks are granted before the carousel is made, because a locked entry refuses Equip and
  // the checks on life would then see role 1 unchanged.
  data.DUnlock().DoFactor(GTable::UnlockFactor::CompleteLevel, 2);
  data.DUnlock().DoFactor(GTable::UnlockFactor::Defeat1204, 30);
  data.DRole().HPConsume(5 - c.lifeBefore);
  sw::SceneObject& hud = engine().CreateObject("Hud");
  hud.AddComponent<sw::UiRect>();
  hud.AddComponent<sw::Canvas>();
  sw::SceneObject* row = engine().Instantiate("UI/UIHP", &hud);
  ASSERT_NE(row, nullptr);
  UIHP& hp = *row->GetComponent<UIHP>();
  UICarousel& carousel = Make("BuildRole");
  Show(carousel);
  // Counts the active dots, or with filled set only those that also show as full. Inactive dots
  // stay in the list and are skipped, so the list's size is not the maximum life.
  auto dots = [&](bool filled) {
    int n = 0;
    for (auto& dot : hp._dots) {
      if (dot->Object().ActiveSelf() && (!filled || dot->IsDotShow())) ++n;
    }
    return n;
  };
  ASSERT_EQ(dots(false), 5);
  ASSERT_EQ(dots(true), c.lifeBefore);

  // The carousel opens on role 1 at index 0 and the ids run from 1 in order, so role 3 is two
  // steps on.
  carousel.ChoiceWeapon(c.to - 1);
  Click("Equip");
  EXPECT_EQ(data.DRole().HPMax(), c.hpMax);
  EXPECT_EQ(data.DRole().HP(), c.life);
  EXPECT_EQ(dots(false), c.hpMax);
  EXPECT_EQ(dots(true), c.life);
}

// Life is capped but never topped up: 5 of 5 becomes 4 of 4, 3 of 5 becomes 3 of 4, and 5 of 5
// becomes 5 of 6 with one empty dot.
INSTANTIATE_TEST_SUITE_P(Roles, CarouselLifeTest,
                         ::testing::Values(LifeCase{5, 2, 4, 4}, LifeCase{3, 2, 4, 3}, LifeCase{5, 3, 6, 5}),
                         [](const auto& info) {
                           return "Life" + std::to_string(info.param.lifeBefore) + "ToRole" +
                                  std::to_string(info.param.to);
                         });

TEST_F(CarouselTest, AnEntryInUseMissingFromTheCarouselShowsTheFirst) {
  GUserData& data = StartData();
  data.DRole().Data.Role.SetValue(77);  // no such role: a table that lost a row since the save
  UICarousel& carousel = Make("BuildRole");
  ASSERT_EQ(carousel.IconCount(), 4u);
  EXPECT_EQ(carousel.ShowIndex(), 0);
  EXPECT_EQ(ShownCount(carousel), 1);
  EXPECT_TRUE(carousel.Icon(0)->IsShow());
  Show(carousel);
  EXPECT_TRUE(Shown("Equip")) << "role 1 is open and not the one in use";
  EXPECT_FALSE(Shown("InUse"));
}

TEST_F(CarouselTest, AnEmptyCarouselShowsNothingAndIgnoresItsButtons) {
  GUserData& data = StartData();
  ListenBanner();
  // Make is not used here, because it runs frames at once and the carousel would start with the
  // shipped icon template. The prefab path has to be replaced before the first frame.
  building_ = engine().Instantiate("Prefab/Hub/BuildWeapon");
  ASSERT_NE(building_, nullptr);
  auto& carousel = *building_->FindPath("Panel")->GetComponent<UICarousel>();
  carousel._prefab = "Prefab/Hub/NoSuchIcon";
  Frames(3);
  ASSERT_TRUE(carousel.IsStarted());
  EXPECT_EQ(carousel.IconCount(), 0u);
  EXPECT_TRUE(log_.Warned("Prefab/Hub/NoSuchIcon")) << "the broken template is named";
  Show(carousel);
  Click("Left");
  Click("Right");
  // With no icons there is no count to wrap by, so stepping must leave the index at 0 and not
  // divide by it.
  carousel.ChoiceWeapon(5);
  carousel.Equip();
  EXPECT_EQ(carousel.ShowIndex(), 0);
  EXPECT_EQ(carousel.ShownIcon(), nullptr);
  EXPECT_FALSE(Shown("Equip"));
  EXPECT_FALSE(Shown("InUse"));
  EXPECT_FALSE(Shown("LockTip"));
  EXPECT_TRUE(banner_.names.empty()) << "no entry, no banner";
  EXPECT_EQ(data.DRole().CurrentWeaponID(), 1);
}

}  // namespace
}  // namespace hubtest
