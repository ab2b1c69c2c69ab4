// The equipment shop as its slot template ships: up to three offers of pieces the role does not
// own, each slot with its icon, its price and Buy; buying spends the stars, hands the piece over
// and removes the slot; a slot is never paid for twice.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "hub/BuildEquipShop.h"
#include "hub/EquipItem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "tables/GTableData.h"
#include "ui/ZKButton.h"

namespace hubtest {
namespace {

// Builds a shop with three slots over prepared player data, then checks which pieces it offers and
// what buying does to stars, owned pieces, slots and banners. Stars and owned pieces are set
// before MakeShop, since the offers are drawn as the shop starts. Purchases go through the
// button's click or straight to Buy, and their results are read at once from the player data and
// the slots. The same three slots serve as display and as record: a hidden one has either no offer
// or a finished sale.
struct BannerLog : sw::ZKEventHandle {
  std::vector<std::string> lines;
  void OnShow(const sw::ZKEventArg& arg) {
    const auto* info = arg.TryAs<sw::UITopTextStyle1Info>();
    lines.push_back(info ? "show " + info->Name : "show ?");
  }
  void OnHide(const sw::ZKEventArg&) { lines.push_back("hide"); }
};

class EquipShopTest : public HubFixture {
 protected:
  // Three hidden slots side by side (x = -2, 0, 2) under a shop, as the hub holds them. The shop
  // draws its offers once the player data is ready, so the data is started first.
  void MakeShop() {
    sw::SceneObject& shop = engine().CreateObject("EquipShop");
    // The shop stays inactive until its item list is full. Activating it earlier could let it
    // start with no slots to fill.
    shop.SetActive(false);
    BuildEquipShop& component = shop.AddComponent<BuildEquipShop>();
    for (int i = 0; i < 3; ++i) {
      sw::SceneObject* slot = engine().Instantiate("Prefab/Hub/EquipItem", &shop);
      ASSERT_NE(slot, nullptr);
      // Each slot starts hidden so that one seen active later was revealed by the shop for an
      // offer.
      slot->SetActive(false);
      slot->SetPosition({-2.f + 2.f * static_cast<float>(i), 0});
      slots_.push_back(slot->GetComponent<EquipItem>());
      component._items.emplace_back(slots_.back());
    }
    shop_ = &component;
    shop.SetActive(true);
    Frames(3);
    ASSERT_TRUE(shop_->IsStarted());
  }
  // Reads each slot's own active flag and keeps the display order.
  std::vector<EquipItem*> Shown() const {
    std::vector<EquipItem*> out;
    for (EquipItem* slot : slots_) {
      if (slot->Object().ActiveSelf()) out.push_back(slot);
    }
    return out;
  }
  // Gives the first pieces in table order, so the count must not exceed the table's 21. Owning 19
  // leaves exactly two that can still be offered.
  void Own(GUserData& data, int count) {
    std::vector<GTable::EquipID> all = GTableData::Instance()->DEquip().AllEquip();
    for (int i = 0; i < count; ++i) data.DBattle().EquipAdd(all[static_cast<size_t>(i)]);
  }
  static bool Owns(GUserData& data, GTable::EquipID id) {
    const auto& owned = data.DBattle().EquipOwn();
    return std::find(owned.begin(), owned.end(), id) != owned.end();
  }

  BuildEquipShop* shop_ = nullptr;
  std::vector<EquipItem*> slots_;
};

struct OfferCase {
  int owned;
  size_t shown;
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.owned << " of 21 owned"; }

class EquipShopOffersTest : public EquipShopTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(EquipShopOffersTest, OffersOnlyPiecesNotOwnedAndLeavesSlotsWithoutAnOfferHidden) {
  const OfferCase c = GetParam();
  GUserData& data = StartData();
  ASSERT_EQ(GTableData::Instance()->DEquip().AllEquip().size(), 21u);
  Own(data, c.owned);
  MakeShop();
  ASSERT_EQ(Shown().size(), c.shown);
  std::vector<GTable::EquipID> offered;
  for (size_t i = 0; i < slots_.size(); ++i) {
    EquipItem* slot = slots_[i];
    // Offers fill the slots in display order.
    EXPECT_EQ(slot->Object().ActiveSelf(), i < c.shown) << "slot " << i;
    // Once the offers run out, each remaining slot must hold no piece. Its icon and price are not
    // checked, since nothing was put there.
    if (i >= c.shown) {
      EXPECT_EQ(slot->EquipID, GTable::EquipID::None);
      continue;
    }
    EXPECT_FALSE(Owns(data, slot->EquipID));
    EXPECT_EQ(std::count(offered.begin(), offered.end(), slot->EquipID), 0) << "offered twice";
    offered.push_back(slot->EquipID);
    const auto* icon = slot->Object().FindPath("Icon")->GetComponent<sw::SpriteRenderer>();
    EXPECT_TRUE(const_cast<sw::SpriteRenderer*>(icon)->GetSprite()) << "the piece's icon is in the atlas";
    EXPECT_EQ(slot->Price(), 5) << "level 1 costs 5 stars";
    EXPECT_EQ(slot->Object().FindPath("Panel/Node/Fit/Price/Text")->GetComponent<sw::UiText>()->text, "x 5");
  }
  EXPECT_FALSE(log_.Warned("equipment slot")) << "every offer has its row and its icon";
}

// The offers are the smaller of three slots and the pieces left: 21 - 0 gives 3, 21 - 19 gives 2,
// and 21 - 21 gives 0.
INSTANTIATE_TEST_SUITE_P(Owned, EquipShopOffersTest,
                         ::testing::Values(OfferCase{0, 3}, OfferCase{19, 2}, OfferCase{21, 0}),
                         [](const auto& info) { return "Owned" + std::to_string(info.param.owned); });

TEST_F(EquipShopTest, StarsEqualToThePriceBuyTheSlotStoodOnAndTurnTheOthersRed) {
  GUserData& data = StartData();
  // Five fragments make one star, so 25 fragments are 5 stars, exactly the price of one level 1
  // piece. This tests the boundary where stars equal the price.
  data.DBattle().AddStarFragment(5 * 5);
  BannerLog banner;
  auto& bus = sw::GEventManager::Instance();
  bus.AddAction(sw::GEventKey::TOPTEXT_SHOW, sw::ZKAction(&banner, &BannerLog::OnShow));
  bus.AddAction(sw::GEventKey::TOPTEXT_HIDE, sw::ZKAction(&banner, &BannerLog::OnHide));
  MakeShop();
  ASSERT_EQ(Shown().size(), 3u);
  auto buttonOf = [](EquipItem* slot) { return slot->Object().FindPath("Panel/Node/Fit/Buy")->GetComponent<sw::UiButton>(); };
  auto priceColour = [](EquipItem* slot) {
    return slot->Object().FindPath("Panel/Node/Fit/Price/Text")->GetComponent<sw::UiText>()->color;
  };
  for (EquipItem* slot : slots_) {
    EXPECT_TRUE(buttonOf(slot)->Interactable());
    EXPECT_EQ(priceColour(slot).g, 1.f) << "white while affordable";
  }

  Role role = MakeRole({0, -5});
  Frames(2);
  EquipItem* middle = slots_[1];
  // Copied before the purchase, so the later checks on ownership and on the banner's name do not
  // depend on what the slot holds after it is sold.
  const GTable::EquipID bought = middle->EquipID;
  // The middle slot is at x 0, so moving straight up from y -5 enters that one, and the frames
  // that follow let its panel finish opening.
  MoveTo(*role.body, {0, 0.3f});
  Frames(20);
  EXPECT_TRUE(middle->Object().FindPath("Panel/Node")->ActiveSelf()) << "the panel slid in";
  const std::string name = data.DLanguage().Text(GTableData::Instance()->DEquip().Info(bought).Name);
  buttonOf(middle)->Click();

  EXPECT_EQ(data.DBattle().StarNumber(), 0);
  EXPECT_TRUE(Owns(data, bought));
  EXPECT_TRUE(middle->IsBought());
  EXPECT_FALSE(middle->Object().ActiveSelf()) << "bought while stood on, the slot goes at once";
  // The role has not moved since the click, so the "hide" comes from the purchase and not from
  // walking out.
  EXPECT_EQ(banner.lines, (std::vector<std::string>{"show " + name, "hide"}));
  // Neither slot was touched. With 0 stars left against a price of 5, they must update on their
  // own when the star count changes.
  for (EquipItem* other : {slots_[0], slots_[2]}) {
    EXPECT_FALSE(buttonOf(other)->Interactable());
    EXPECT_EQ(priceColour(other).r, 1.f);
    EXPECT_EQ(priceColour(other).g, 0.f) << "red once the stars fall short";
  }
}

TEST_F(EquipShopTest, BuyChargesOnlyForAShownOfferNotYetOwned) {
  GUserData& data = StartData();
  // 250 fragments are 50 stars, enough for several pieces, so a refused purchase below cannot be
  // put down to a lack of stars.
  data.DBattle().AddStarFragment(50 * 5);
  Own(data, 19);
  MakeShop();
  ASSERT_EQ(Shown().size(), 2u);
  const auto stars = [&] { return data.DBattle().StarNumber(); };

  slots_[0]->Buy();
  ASSERT_EQ(stars(), 45);
  // The same slot again, by its button or by a stray call: nothing more is spent.
  slots_[0]->Object().FindPath("Panel/Node/Fit/Buy")->GetComponent<ZKButton>()->OnButtonClick();
  slots_[0]->Buy();
  EXPECT_EQ(stars(), 45);
  // A slot that never got an offer.
  slots_[2]->Buy();
  EXPECT_EQ(stars(), 45);
  // A piece that reached the role another way since it was offered.
  data.DBattle().EquipAdd(slots_[1]->EquipID);
  slots_[1]->Buy();
  EXPECT_EQ(stars(), 45);
  EXPECT_TRUE(slots_[1]->Object().ActiveSelf());
  // 19 owned at the start, one bought and one added directly make 21, the whole table. A duplicate
  // would push the size past that.
  EXPECT_EQ(data.DBattle().EquipOwn().size(), 21u) << "nothing added twice";
}

}  // namespace
}  // namespace hubtest
