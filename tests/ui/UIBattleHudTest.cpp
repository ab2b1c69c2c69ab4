// The battle HUD from its templates over live player data: life dots, stars, combo, bead
// countdowns, the top banner, the HUD's hide and show, and the rewarded-ad button.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "fx/ActionJump.h"
#include "fx/UIImageAdjust.h"
#include "fx/UIProgressImage.h"
#include "platform/render/ClipPlayer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/DemoAdCard.h"
#include "services/DemoAdProvider.h"
#include "services/PXSDK.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "ui/UIAdsNode.h"
#include "ui/UIBattle.h"
#include "ui/UIBead.h"
#include "ui/UIBeadItem.h"
#include "ui/UICombo.h"
#include "ui/UIHP.h"
#include "ui/UIHPDot.h"
#include "ui/UIStar.h"
#include "ui/UITopText.h"
#include "ui/ZKButton.h"
#include "ui/ZKText.h"

namespace uitest {
namespace {

using sw::GEventKey;
using GTable::BeadID;

sw::GEventManager& Bus() { return sw::GEventManager::Instance(); }
// An empty reference counts as hidden, so a false result alone doesn't prove that the object
// exists.
bool Active(const sw::ObjectRef& ref) { return ref.Get() && ref.Get()->ActiveInHierarchy(); }

// Builds the whole HUD from its template over fresh player data. Tests play the part of the game:
// they change the data or post on the event bus, let frames run, and then read the widgets' own
// fields. Because the widgets are found once in SetUp, the bodies use the pointers below without
// checking them.
class UIBattleHudTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    // The trace opens ahead of the data and the HUD, so lines written while those start up land in
    // the file too.
    tracePath_ = (folder_.Path() / "trace.jsonl").string();
    ASSERT_TRUE(engine().GetTrace().Open(tracePath_));
    data_ = &StartData();
    root_ = engine().Instantiate("UI/UIBattle");
    ASSERT_NE(root_, nullptr);
    hp_ = root_->GetComponentInChildren<UIHP>();
    star_ = root_->GetComponentInChildren<UIStar>();
    combo_ = root_->GetComponentInChildren<UICombo>();
    bead_ = root_->GetComponentInChildren<UIBead>();
    top_ = root_->GetComponentInChildren<UITopText>();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with one of these
    // pointers null.
    ASSERT_TRUE(hp_ && star_ && combo_ && bead_ && top_);
    Frames(2);
  }
  void TearDown() override {
    WidgetFixture::TearDown();
    // Provider name and demo settings are static and outlive the engine. Without the reset, the
    // demo service chosen by one test would carry over into the next.
    sw::PXSDK::SetProviderName("none");
    sw::DemoAdProvider::Settings() = {};
  }

  // The maximum is announced by hand with ROLE_CHANGE. HPConsume and HPAdd need no such post: the
  // tests see the dots follow them directly.
  void SetMaxLife(int m) {
    data_->DRole().SetHPMax(m);
    Bus().PostEvent(GEventKey::ROLE_CHANGE);
  }
  std::vector<UIHPDot*> Dots() const {
    std::vector<UIHPDot*> out;
    for (auto& d : hp_->_dots) out.push_back(d.Get());
    return out;
  }
  int VisibleDots() const {
    int n = 0;
    for (UIHPDot* d : Dots()) n += d && d->Object().ActiveSelf();
    return n;
  }
  // A hidden dot may still be in its filled state, so it has to be active as well to count as life
  // on screen.
  int FilledDots() const {
    int n = 0;
    for (UIHPDot* d : Dots()) n += d && d->Object().ActiveSelf() && d->IsDotShow();
    return n;
  }
  // The fragment pictures shown, by how many fragments each pictures.
  std::vector<int> ShownFragments() const {
    // Picture i stands for i + 1 fragments. Returning a list instead of one number lets a test
    // notice two pictures shown together.
    std::vector<int> out;
    for (size_t i = 0; i < star_->_fragments.size(); ++i) {
      if (Active(star_->_fragments[i])) out.push_back(static_cast<int>(i) + 1);
    }
    return out;
  }
  std::string StarText() const { return star_->_textNumber->Text()->text; }
  void RunSeconds(double s) { engine().RunSeconds(s); }

  // The trace's lines of one kind so far (the trace closes).
  std::vector<nlohmann::json> TraceLines(std::string_view kind) {
    // Closed before reading, so that no line is still waiting to be written. Nothing here opens
    // the trace again, so call this after the test's last action.
    engine().GetTrace().Close();
    std::vector<nlohmann::json> out;
    std::ifstream in(tracePath_);
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      // A line without a kind reads as "" and is passed over.
      if (j.value("kind", "") == kind) out.push_back(j);
    }
    return out;
  }
  std::vector<nlohmann::json> Analytics() { return TraceLines("analytics"); }

  std::string tracePath_;
  // All borrowed: the data belongs to the fixture and the widgets to the scene, so nothing here
  // deletes them.
  GUserData* data_ = nullptr;
  sw::SceneObject* root_ = nullptr;
  UIHP* hp_ = nullptr;
  UIStar* star_ = nullptr;
  UICombo* combo_ = nullptr;
  UIBead* bead_ = nullptr;
  UITopText* top_ = nullptr;
};

TEST_F(UIBattleHudTest, LifeDotsGrowWithTheMaximumAndOnlyHideWhenItShrinks) {
  sw::UiRect* bg = hp_->_rectBg.Get();
  // Expected positions come from the template's own numbers, so a new layout doesn't break the
  // test. Dot i sits at start + i * step, and the background is start + right + step * (maximum -
  // 1) wide: five dots have four gaps.
  const float start = hp_->_start.x, step = hp_->_dotDistance, right = hp_->_rightDistance;
  ASSERT_EQ(data_->DRole().HPMax(), 5);
  ASSERT_EQ(Dots().size(), 5u);
  EXPECT_EQ(FilledDots(), 5);
  EXPECT_FLOAT_EQ(bg->Size().x, start + right + step * 4);

  SetMaxLife(7);
  ASSERT_EQ(Dots().size(), 7u);
  EXPECT_FLOAT_EQ(Dots()[5]->_rectSelf->AnchoredPosition().x, start + 5 * step);
  EXPECT_FLOAT_EQ(Dots()[6]->_rectSelf->AnchoredPosition().x, start + 6 * step);
  EXPECT_EQ(VisibleDots(), 7);
  EXPECT_EQ(FilledDots(), 5) << "life is still 5";
  EXPECT_FLOAT_EQ(bg->Size().x, start + right + step * 6);

  // Kept to show that shrinking hides this very dot and leaves it in its place in the list.
  UIHPDot* sixth = Dots()[5];
  SetMaxLife(5);
  ASSERT_EQ(Dots().size(), 7u) << "dots are never destroyed";
  EXPECT_EQ(Dots()[5], sixth);
  EXPECT_FALSE(Dots()[5]->Object().ActiveSelf());
  EXPECT_FALSE(Dots()[6]->Object().ActiveSelf());
  EXPECT_EQ(VisibleDots(), 5);
  EXPECT_FLOAT_EQ(bg->Size().x, start + right + step * 4);
}

TEST_F(UIBattleHudTest, TheHeartBeatsFasterAsLifeRunsOut) {
  sw::ClipPlayer* heart = hp_->_aniHeart.Get();
  ASSERT_TRUE(heart && heart->IsPlaying());
  EXPECT_FLOAT_EQ(heart->speed, 1.0f);
  data_->DRole().HPConsume(5);
  EXPECT_EQ(FilledDots(), 0);
  EXPECT_FLOAT_EQ(heart->speed, 2.5f);
  data_->DRole().HPAdd(2);
  EXPECT_EQ(FilledDots(), 2);
  // The speed is 1 plus 1.5 times the share of life lost. With 2 of 5 left, 3/5 is lost and the
  // heart beats at 1.9; full life gives 1 and none gives 2.5.
  EXPECT_FLOAT_EQ(heart->speed, 1 + 1.5f * 3 / 5);

  // Life above the maximum counts as full: 9 of 5 gives 1.0, where the bare formula would give 1 +
  // 1.5 * -4/5 = -0.2.
  struct Case {
    int hp, max;
    float speed;
  };
  // 1 of 2 is half speed-up: a whole-number ratio would make it the full 2.5. A maximum of 0 or
  // less counts as 1.
  for (Case c : {Case{1, 2, 1.75f}, Case{3, 4, 1.375f}, Case{0, 0, 2.5f}, Case{1, 0, 1.0f}, Case{0, -3, 2.5f},
                 Case{9, 5, 1.0f}}) {
    EXPECT_FLOAT_EQ(UIHP::BeatSpeed(c.hp, c.max), c.speed) << c.hp << " of " << c.max;
  }
}

// Five fragments make a star. The text shows the whole stars and the picture what is left over:
// running totals of 3, 5, 15 and 19 leave 3, 0, 0 and 4.
TEST_F(UIBattleHudTest, FragmentPicturesCountTowardTheNextStar) {
  GUserBattle& battle = data_->DBattle();
  EXPECT_EQ(StarText(), "0");
  EXPECT_TRUE(ShownFragments().empty());
  battle.AddStarFragment(3);
  EXPECT_EQ(ShownFragments(), std::vector<int>{3});
  battle.AddStarFragment(2);
  EXPECT_TRUE(ShownFragments().empty()) << "an exact star shows no fragment";
  EXPECT_EQ(StarText(), "1");
  battle.AddStarFragment(10);
  EXPECT_TRUE(ShownFragments().empty());
  EXPECT_EQ(StarText(), "3");
  battle.AddStarFragment(4);
  EXPECT_EQ(ShownFragments(), std::vector<int>{4});

  // Fewer pictures than fragments a star takes: the fullest one stands for the rest.
  star_->_fragments.resize(2);
  // Called by hand, since shortening the list tells nobody. Four fragments are left over but two
  // pictures remain, so the second one is shown.
  star_->UpdateData();
  EXPECT_EQ(ShownFragments(), std::vector<int>{2});
}

// _starNumber holds the highest count reached, not the current one. Spending a star drops the text
// to 0 and leaves _starNumber at 1, so earning that star again is quiet and the next one, the
// second, is celebrated.
TEST_F(UIBattleHudTest, AStarIsCelebratedOnlyPastTheHighestCountYet) {
  GUserBattle& battle = data_->DBattle();
  battle.AddStarFragment(5);
  EXPECT_EQ(star_->_starNumber, 1);
  EXPECT_TRUE(Active(star_->_nodeStarFull));
  ActionJump* jump = star_->_actionStarJump.Get();
  ASSERT_TRUE(jump && jump->IsAction());
  // Long enough for the hop to have landed, short enough for the burst that follows to be still
  // playing. The 0.55 s further down then covers the 0.5 s wait before the star is hidden.
  RunSeconds(0.85);
  EXPECT_FALSE(jump->IsAction());
  // The landing point is checked against a box, 80 to 150 across and 30 to 80 up, because it is
  // not one fixed spot.
  const sw::Vec2 landed = jump->Object().LocalPosition();
  EXPECT_GE(landed.x, 80);
  EXPECT_LE(landed.x, 150);
  EXPECT_GE(landed.y, 30);
  EXPECT_LE(landed.y, 80);
  EXPECT_TRUE(star_->_animationStarFull->IsPlaying("StarBoom"));
  RunSeconds(0.55);
  EXPECT_FALSE(Active(star_->_nodeStarFull)) << "hidden 0.5 s after the burst";

  ASSERT_TRUE(battle.ConsumeStar(1));
  EXPECT_EQ(StarText(), "0");
  battle.AddStarFragment(5);
  EXPECT_EQ(StarText(), "1");
  EXPECT_EQ(star_->_starNumber, 1);
  EXPECT_FALSE(Active(star_->_nodeStarFull)) << "earning back a spent star is no new star";
  battle.AddStarFragment(5);
  EXPECT_EQ(star_->_starNumber, 2);
  EXPECT_TRUE(Active(star_->_nodeStarFull));
}

TEST_F(UIBattleHudTest, ComboCountsRefillsAndRunsOut) {
  sw::SceneObject* node = combo_->_node.Get();
  ASSERT_NE(node, nullptr);
  EXPECT_FALSE(node->ActiveSelf());

  // With none running, more time does nothing and less ends nothing new.
  Bus().PostEvent(GEventKey::COMBO_TIME_ADD);
  EXPECT_FLOAT_EQ(combo_->RemindTime(), 0);
  Bus().PostEvent(GEventKey::COMBO_TIME_REDUCE);
  EXPECT_EQ(combo_->Combo(), 0);
  EXPECT_FLOAT_EQ(combo_->RemindTime(), 0);
  EXPECT_FALSE(node->ActiveSelf());

  Bus().PostEvent(GEventKey::COMBO_ADD, 2);
  Frames(1);
  EXPECT_TRUE(node->ActiveSelf());
  EXPECT_EQ(combo_->Combo(), 2);
  EXPECT_EQ(combo_->_text->Text()->text, "2 Combo!");
  EXPECT_EQ(data_->DBattle().ComboLevelMax(), 2);
  Bus().PostEvent(GEventKey::COMBO_ADD, 3);
  EXPECT_EQ(combo_->Combo(), 5);
  // Each hit refills the whole window, whatever its size; the event's number is added to the
  // count, so 2 and then 3 make 5.
  EXPECT_FLOAT_EQ(combo_->RemindTime(), combo_->_time);
  Bus().PostEvent(GEventKey::COMBO_TIME_REDUCE, -1);
  EXPECT_FLOAT_EQ(combo_->RemindTime(), combo_->_time - combo_->reduce);
  Bus().PostEvent(GEventKey::COMBO_TIME_ADD);
  Bus().PostEvent(GEventKey::COMBO_TIME_ADD);
  EXPECT_FLOAT_EQ(combo_->RemindTime(), combo_->_time) << "capped at the full window";
  RunSeconds(1);
  // Time passes in whole frames, so one second is met only to within a small margin.
  EXPECT_NEAR(combo_->RemindTime(), combo_->_time - 1, 0.02);
  EXPECT_NEAR(combo_->_progress->Percent(), combo_->RemindTime() / combo_->_time, 1e-4);

  // About one second of the window is already gone, so running its full length again is sure to
  // outlast the chain.
  RunSeconds(combo_->_time);
  EXPECT_EQ(combo_->Combo(), 0);
  EXPECT_FALSE(node->ActiveSelf());
  EXPECT_FLOAT_EQ(combo_->_progress->Percent(), 0);
  EXPECT_EQ(data_->DBattle().ComboLevelMax(), 5) << "the level's best outlives the chain";
}

TEST_F(UIBattleHudTest, OnlyDesertLevelsReportTheLevelsBestComboToTheUnlocks) {
  GuserUnlock& unlock = data_->DUnlock();
  Bus().PostEvent(GEventKey::COMBO_ADD, 4);
  EXPECT_EQ(unlock.GetFactorValue(GTable::UnlockFactor::DesertCombo), 0) << "level 1 is no desert";
  // Ends the chain without waiting for its window. Otherwise the hits below would carry on from 4
  // and reach 6 and 7 instead of 2 and 3.
  combo_->DoEnd();
  data_->DBattle().LevelPass();
  data_->DBattle().LevelPass();
  ASSERT_EQ(data_->DBattle().Level(), 3);
  Bus().PostEvent(GEventKey::COMBO_ADD, 2);
  Bus().PostEvent(GEventKey::COMBO_ADD, 1);
  // The chain stands at 3, but the best of 4 set on level 1 survives both LevelPass calls, and
  // that best is what gets reported. Two more hits bring the chain to 5 and raise it.
  EXPECT_EQ(unlock.GetFactorValue(GTable::UnlockFactor::DesertCombo), 4) << "the level's best, 4 from before";
  Bus().PostEvent(GEventKey::COMBO_ADD, 2);
  EXPECT_EQ(unlock.GetFactorValue(GTable::UnlockFactor::DesertCombo), 5);
}

TEST_F(UIBattleHudTest, ANewBestKeepsItsColourThroughTheChain) {
  // With a stored best of 3, hits 1 to 3 stay white, since equalling the best is no record, and
  // hits 4 and 5 take _colorMax. The stored best moves along with the chain and ends at 5.
  data_->DCommon().ComboMaxUpdate(3);
  const sw::Color white{1, 1, 1, 1};
  std::vector<bool> record;
  for (int hit = 0; hit < 5; ++hit) {
    Bus().PostEvent(GEventKey::COMBO_ADD, 1);
    const sw::Color c = combo_->_text->Text()->color;
    record.push_back(c == combo_->_colorMax);
    if (!record.back()) {
      EXPECT_EQ(c, white);
    }
  }
  EXPECT_EQ(record, (std::vector<bool>{false, false, false, true, true}));
  EXPECT_EQ(data_->DCommon().ComboMax(), 5);
}

TEST_F(UIBattleHudTest, APausedClockHoldsComboAndBeadsButNotTheStarOrBannerTimers) {
  Bus().PostEvent(GEventKey::COMBO_ADD, 1);
  // One of eight seconds is gone at the start, so the bead is still far from its end when the
  // clock is paused and again after it resumes.
  Bus().PostEvent(GEventKey::UI_BEAD_CD_UPDATE, sw::UIBeadInfo{BeadID::RoleBigger, 1, 8});
  data_->DBattle().AddStarFragment(5);
  RunSeconds(0.9);  // the star's hop lands: its hide is an engine timer from here
  Bus().PostEvent(GEventKey::TOPTEXT_SHOW_2, std::string("Unlocked"));
  Frames(1);
  ASSERT_TRUE(Active(top_->_node2));
  UIBeadItem* item = bead_->Item(BeadID::RoleBigger);
  ASSERT_NE(item, nullptr);

  data_->DTime().Pause();
  const float comboLeft = combo_->RemindTime();
  const float beadGone = item->CDCurrent();
  // Three seconds outlast both the star's 0.5 s and the banner's 2 s. Those two run on engine time
  // and are hidden by now, while the combo and the bead follow the player data's clock and haven't
  // moved.
  RunSeconds(3);
  EXPECT_FLOAT_EQ(combo_->RemindTime(), comboLeft);
  EXPECT_EQ(combo_->Combo(), 1);
  EXPECT_FLOAT_EQ(item->CDCurrent(), beadGone);
  EXPECT_FALSE(Active(star_->_nodeStarFull));
  EXPECT_FALSE(Active(top_->_node2));

  data_->DTime().Resume();
  RunSeconds(0.5);
  EXPECT_LT(combo_->RemindTime(), comboLeft);
  EXPECT_GT(item->CDCurrent(), beadGone);
}

TEST_F(UIBattleHudTest, BeadItemsCountUpAndGoBackToThePool) {
  // The two numbers are the seconds gone and the full length: 2 of 8 starts the fill at 0.25, and
  // a second later it is 3/8.
  Bus().PostEvent(GEventKey::UI_BEAD_CD_UPDATE, sw::UIBeadInfo{BeadID::WeaponSpeedUp, 2, 8});
  UIBeadItem* item = bead_->Item(BeadID::WeaponSpeedUp);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(item->_cdImage->fillAmount, 0.25f);
  // No icon drawn for this bead yet: the slot stays empty instead of a blank square.
  if (!item->_icon->Image()->GetSprite()) {
    EXPECT_FALSE(item->_icon->Image()->Enabled());
  }
  RunSeconds(1);
  EXPECT_NEAR(item->_cdImage->fillAmount, 3.f / 8, 0.01);

  // The same bead again restarts its item; another bead gets its own.
  Bus().PostEvent(GEventKey::UI_BEAD_CD_UPDATE, sw::UIBeadInfo{BeadID::WeaponSpeedUp, 0, 2});
  EXPECT_EQ(bead_->Item(BeadID::WeaponSpeedUp), item);
  EXPECT_FLOAT_EQ(item->CDCurrent(), 0);
  Bus().PostEvent(GEventKey::UI_BEAD_CD_UPDATE, sw::UIBeadInfo{BeadID::RoleSpeedUp, 0, 4});
  EXPECT_EQ(bead_->ItemCount(), 2u);
  EXPECT_NE(bead_->Item(BeadID::RoleSpeedUp), item);

  // The restarted bead lasts 2 s and ends here. The other lasts 4 s, has about 1.9 s left, and
  // goes during the next run of 2 s.
  RunSeconds(2.1);
  EXPECT_EQ(bead_->Item(BeadID::WeaponSpeedUp), nullptr);
  // The item can still be read after its bead has ended, because it is switched off and kept for
  // reuse, not destroyed.
  EXPECT_FALSE(item->Object().ActiveSelf());
  EXPECT_EQ(bead_->ItemCount(), 1u);
  RunSeconds(2);
  EXPECT_EQ(bead_->ItemCount(), 0u);
  // Counted while no item is in use, as returned items stay under this parent. No more than two
  // ran together so far, yet three at once must now fit without a new child.
  const size_t made = bead_->_parentItem->Children().size();
  for (BeadID id : {BeadID::RoleBigger, BeadID::RoleSmaller, BeadID::WeaponSpeedUp}) {
    Bus().PostEvent(GEventKey::UI_BEAD_CD_UPDATE, sw::UIBeadInfo{id, 0, 1});
  }
  EXPECT_EQ(bead_->_parentItem->Children().size(), made) << "items come from the pool";
}

TEST_F(UIBattleHudTest, ABeadOfNoLengthShowsFullAndEndsAtOnce) {
  Bus().PostEvent(GEventKey::UI_BEAD_CD_UPDATE, sw::UIBeadInfo{BeadID::Weapon1, 0, 0});
  UIBeadItem* item = bead_->Item(BeadID::Weapon1);
  ASSERT_NE(item, nullptr);
  EXPECT_FLOAT_EQ(item->_cdImage->fillAmount, 1) << "0 of 0 is full, not NaN";
  // The end comes with the next frame and not inside the post, which is why the item could still
  // be looked up just above.
  Frames(1);
  EXPECT_EQ(bead_->Item(BeadID::Weapon1), nullptr);
  EXPECT_FALSE(item->Object().ActiveSelf());
}

TEST_F(UIBattleHudTest, BannersShowAndHideByStyle) {
  Bus().PostEvent(GEventKey::TOPTEXT_SHOW, UITopText::Style1Info{"Blade", "Sharp"});
  RunSeconds(0.3);
  EXPECT_TRUE(Active(top_->_node1));
  EXPECT_EQ(top_->_textName1->Text()->text, "Blade");
  EXPECT_EQ(top_->_textDescribe1->Text()->text, "Sharp");
  RunSeconds(3);
  EXPECT_TRUE(Active(top_->_node1)) << "style 1 stays until asked to go";
  Bus().PostEvent(GEventKey::TOPTEXT_HIDE);
  RunSeconds(0.3);
  EXPECT_FALSE(Active(top_->_node1));

  Bus().PostEvent(GEventKey::TOPTEXT_SHOW_2, std::string("Role unlocked"));
  // Stops just short of the 2 s stay; the 0.4 s after it reaches 2.3 s, which leaves the banner a
  // moment to go away.
  RunSeconds(1.9);
  EXPECT_TRUE(Active(top_->_node2));
  EXPECT_EQ(top_->_textDescribe2->Text()->text, "Role unlocked");
  RunSeconds(0.4);
  EXPECT_FALSE(Active(top_->_node2)) << "style 2 leaves by itself after 2 s";
}

TEST_F(UIBattleHudTest, AStyleOneBannerOverAStyleTwoOneSendsTheStyleTwoAway) {
  Bus().PostEvent(GEventKey::TOPTEXT_SHOW_2, std::string("Role unlocked"));
  RunSeconds(1);
  ASSERT_TRUE(Active(top_->_node2));
  Bus().PostEvent(GEventKey::TOPTEXT_SHOW, UITopText::Style1Info{"Blade", "Sharp"});
  // Only 1.3 s into the style-2 banner's own 2 s, so its disappearance here is the new banner's
  // doing and not its timer's.
  RunSeconds(0.3);
  EXPECT_TRUE(Active(top_->_node1));
  EXPECT_FALSE(Active(top_->_node2));
  // Runs well past the moment the style-2 timer would have fired, to show that it neither brings
  // its banner back nor takes the style-1 banner away.
  RunSeconds(3);
  EXPECT_FALSE(Active(top_->_node2)) << "no style-2 banner left behind";
  EXPECT_TRUE(Active(top_->_node1));
}

TEST_F(UIBattleHudTest, TheStateLineCarriesTheComboAndTheStars) {
  data_->DBattle().AddStarFragment(7);
  Bus().PostEvent(GEventKey::COMBO_ADD, 4);
  // Leaves time for a state line to be written after the two events. The last line is the one
  // read, as earlier ones may come from before them.
  RunSeconds(1.1);
  const auto states = TraceLines("state");
  ASSERT_FALSE(states.empty());
  const nlohmann::json& last = states.back();
  // The -1 defaults can't match, so a field absent from the line fails the check. Seven fragments
  // are one star with two left over.
  EXPECT_EQ(last.value("combo", -1), 4);
  EXPECT_EQ(last.value("stars", -1), 1);
  const float left = last.value("comboLeft", -1.f);
  EXPECT_GT(left, 0);
  EXPECT_LT(left, combo_->_time);
}

TEST_F(UIBattleHudTest, TheBattleHidesAndShowsTheHud) {
  auto* battle = root_->GetComponent<UIBattle>();
  ASSERT_NE(battle, nullptr);
  Bus().PostEvent(GEventKey::UI_BATTLE_HIDE);
  EXPECT_FALSE(battle->_node->ActiveSelf());
  Bus().PostEvent(GEventKey::UI_BATTLE_SHOW);
  EXPECT_TRUE(battle->_node->ActiveSelf());
}

// FuncIsShowAds is asked at each press, and a false answer stops the press before anything is
// reported. A press let through is reported as ads_show, with the button's AdsPlace as its args.
TEST_F(UIBattleHudTest, AVetoedAdDoesNothing) {
  UIAdsNode* ads = engine().Instantiate("UI/UIAdsNode", &canvas_->Object())->GetComponent<UIAdsNode>();
  ASSERT_NE(ads, nullptr);
  ads->AdsPlace = "life";
  int asked = 0;
  ads->FuncIsShowAds = [&] {
    ++asked;
    return false;
  };
  Frames(1);
  ads->OnClick();
  ads->OnClick();
  EXPECT_EQ(asked, 2);
  ads->FuncIsShowAds = [] { return true; };
  ads->OnClick();
  const auto events = Analytics();
  ASSERT_EQ(events.size(), 1u) << "only the press let through is reported";
  EXPECT_EQ(events[0]["event"], "ads_show");
  EXPECT_EQ(events[0]["properties"]["args"], "life");
}

// The demo ad service, chosen before the player data brings up the platform services.
class UIBattleHudAdsTest : public UIBattleHudTest {
 protected:
  // Done in the constructor because the inherited SetUp already starts the player data, and by
  // then the provider must be set. The 0.2 s load is short, yet long enough for a test to see the
  // button while it waits.
  UIBattleHudAdsTest() {
    sw::PXSDK::SetProviderName("demo");
    sw::DemoAdProvider::Settings().loadDelay = 0.2;
    sw::DemoAdProvider::Settings().rewardedSeconds = 1;
  }
};

TEST_F(UIBattleHudAdsTest, AWatchedAdPaysItsOwnerAndCountsTowardTheUnlock) {
  UIAdsNode* ads = engine().Instantiate("UI/UIAdsNode", &canvas_->Object())->GetComponent<UIAdsNode>();
  ASSERT_NE(ads, nullptr);
  ads->AdsPlace = "life";
  int watched = 0;
  ads->ActionWatched = [&] { ++watched; };
  Frames(1);
  EXPECT_FALSE(ads->_btn->Interactable());
  EXPECT_TRUE(Active(ads->_node_loading));
  sw::PXSDK* sdk = sw::PXSDK::Existing();
  ASSERT_NE(sdk, nullptr);
  // Bounded, so that a load that never finishes fails the assertion below instead of hanging the
  // run.
  for (int i = 0; i < 300 && !sdk->ADS.IsRewardReady(); ++i) Frames(1);
  Frames(1);
  ASSERT_TRUE(sdk->ADS.IsRewardReady());
  EXPECT_TRUE(ads->_btn->Interactable()) << "the load's callback re-checked the button";
  EXPECT_FALSE(Active(ads->_node_loading));

  // Compared as a difference, so the test doesn't depend on the count the player data starts with.
  const int before = data_->DUnlock().GetFactorValue(GTable::UnlockFactor::Ads);
  ads->OnClick();
  // The cast holds because this fixture chose the demo provider.
  auto& demo = static_cast<sw::DemoAdProvider&>(sdk->ADS.Network().Provider());
  ASSERT_NE(demo.ShowingCard(), nullptr);
  for (int i = 0; i < 300 && watched == 0; ++i) Frames(1);
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(data_->DUnlock().GetFactorValue(GTable::UnlockFactor::Ads), before + 1);
  const auto events = Analytics();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "ads_show");
  EXPECT_EQ(events[1]["event"], "ads_show_result");
  // The outcome is appended to the button's place: "life" becomes "life_success".
  EXPECT_EQ(events[1]["properties"]["args"], "life_success");
}

// ActionLoaded is a single slot that a button takes over when it starts. A destroyed button has to
// empty the slot if it is still its own and leave it alone if a later button has taken it.
TEST_F(UIBattleHudTest, ADestroyedAdButtonLeavesTheLoadedSlotToItsSuccessor) {
  sw::SceneObject* first = engine().Instantiate("UI/UIAdsNode", &canvas_->Object());
  Frames(1);
  sw::PXSDK* sdk = sw::PXSDK::Existing();
  ASSERT_NE(sdk, nullptr);
  ASSERT_TRUE(sdk->ADS.ActionLoaded);
  engine().Destroy(first);
  Frames(1);
  EXPECT_FALSE(sdk->ADS.ActionLoaded) << "no call into a destroyed button";

  sw::SceneObject* second = engine().Instantiate("UI/UIAdsNode", &canvas_->Object());
  sw::SceneObject* third = engine().Instantiate("UI/UIAdsNode", &canvas_->Object());
  // This frame starts both buttons, second and then third, so the slot ends up with the third.
  Frames(1);
  engine().Destroy(second);
  Frames(1);
  ASSERT_TRUE(sdk->ADS.ActionLoaded) << "the slot was the third's, and stays";
  // Called directly in place of a finished load: it must reach the living third button, which
  // checks again and stays unpressable.
  sdk->ADS.ActionLoaded();
  EXPECT_FALSE(third->GetComponent<UIAdsNode>()->_btn->Interactable());
}

}  // namespace
}  // namespace uitest
