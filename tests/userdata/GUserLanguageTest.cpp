/*
 * Checks which offered language a device language leads to, and that texts follow the language
 * picked at load. The first test calls the static chooser after Launch() alone, so no hub is made;
 * the second starts the hub and switches language on the running object.
 */
#include "UserDataFixture.h"
#include "shell/GGameConfig.h"

namespace udtest {
namespace {

using L = sw::SystemLanguage;

class GUserLanguageTest : public UserDataFixture {};

TEST_F(GUserLanguageTest, DeviceLanguageIsUsedOnlyWhenTheGameOffersIt) {
  Launch();
  const std::vector<std::pair<L, L>> cases = {
      {L::ChineseTraditional, L::ChineseSimplified}, {L::Chinese, L::ChineseSimplified},
      {L::ChineseSimplified, L::ChineseSimplified},  {L::Russian, L::Russian},
      {L::Italian, L::English},                      {L::Unknown, L::English},
  };
  for (auto [device, chosen] : cases) EXPECT_EQ(GUserLanguage::ChooseLanguage(device), chosen) << static_cast<int>(device);

  auto& languages = sw::GGameConfig::Instance().Languages;
  // Edits the live config: without ChineseSimplified, a ChineseTraditional device goes to English.
  std::erase_if(languages, [](const sw::LanguageInfo& i) { return i.Language == L::ChineseSimplified; });
  EXPECT_EQ(GUserLanguage::ChooseLanguage(L::ChineseTraditional), L::English);
}

TEST_F(GUserLanguageTest, TextsFollowTheLanguageChosenAtLoad) {
  // Set before Start(), because Launch() hands the value to the new engine's device.
  language_ = L::ChineseTraditional;
  GUserLanguage& lang = Start().DLanguage();
  EXPECT_EQ(lang.AppLanguage(), L::ChineseSimplified);
  EXPECT_EQ(lang.Text("unlock_201_late"), "铁剑已解锁！");
  EXPECT_EQ(lang.Text("no_such_key"), "");
  EXPECT_EQ(lang.Text("unlock_202_desc", 3), "击败海底追猎者：3");

  lang.TestSetLanguage(L::Russian);
  EXPECT_EQ(lang.Text("unlock_201_late"), "Железный меч открыт!");
  EXPECT_EQ(Store().GetInt("TEST_LANGUAGE"), 30);
}

}  // namespace
}  // namespace udtest
