// The game's label: language keys shown in the player's language once the player data is ready.
#include "WidgetFixture.h"
#include "platform/ui/UiText.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "ui/ZKText.h"

namespace uitest {
namespace {

using sw::SystemLanguage;

class ZKTextTest : public WidgetFixture {
 protected:
  // An empty key gives a label that shows nothing until a test sets its text. Only one activation
  // happens with the components and key already in place, so the label starts with its final
  // setup.
  ZKText& Label(const std::string& key = "") {
    sw::UiRect& r = Rect("Label", nullptr, {400, 100});
    r.Object().SetActive(false);  // as a template sets the key before the label starts
    r.Object().AddComponent<sw::UiText>();
    ZKText& label = r.Object().AddComponent<ZKText>();
    label._languageKey = key;
    r.Object().SetActive(true);
    return label;
  }
  static std::string Shown(ZKText& label) { return label.Text()->text; }
  static int Listeners(std::string_view name) { return sw::GEventManager::Instance().ActionCount(name); }
};

TEST_F(ZKTextTest, AKeyShownBeforeThePlayerDataIsReadyAppearsOnceItIsAndOnlyOnce) {
  // No player data has been started here, so the label can only subscribe and wait; its text stays
  // empty until StartData posts the event.
  ZKText& label = Label("close");
  Frames();
  EXPECT_EQ(Shown(label), "");
  EXPECT_EQ(Listeners(sw::GEventKey::USER_DATA_INIT), 1);
  StartData();
  EXPECT_EQ(Shown(label), "Close");
  EXPECT_EQ(Listeners(sw::GEventKey::USER_DATA_INIT), 0) << "unsubscribed after the first post";

  // Writing the text directly makes a second reaction visible: a label still subscribed would put
  // "Close" back on the next post.
  label.Text()->text = "changed";
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::USER_DATA_INIT);
  EXPECT_EQ(Shown(label), "changed");
}

TEST_F(ZKTextTest, AKeyOnAReadyPlayerDataShowsAtOnceAndFollowsLanguageChanges) {
  GUserData& data = StartData();
  ZKText& keyed = Label("close");
  ZKText& formatted = Label();
  ZKText& plain = Label();
  Frames();
  EXPECT_EQ(Shown(keyed), "Close");
  // The argument has to be kept with the key: after the language change below, the same 12 must
  // appear in the Japanese pattern without another call.
  formatted.SetTextLanguage("box_combo", 12);
  EXPECT_EQ(Shown(formatted), "Combo 12");
  plain.SetTextLanguage("close");
  plain.SetText("{0} of {1}", 3, 5);  // a plain text drops the key

  data.DLanguage().TestSetLanguage(SystemLanguage::Japanese);
  EXPECT_EQ(Shown(keyed), data.DLanguage().Text("close"));
  // The line above compares the label with the table only, so it would also pass if the language
  // had not changed; this one rules that out.
  EXPECT_NE(Shown(keyed), "Close");
  EXPECT_EQ(Shown(formatted), "コンボ 12");
  EXPECT_EQ(Shown(plain), "3 of 5");
}

TEST_F(ZKTextTest, AKeyWithoutTextShowsTheKeyAndSaysSo) {
  StartData();
  ZKText& label = Label();
  label.SetTextLanguage("no_such_key");
  EXPECT_EQ(Shown(label), "no_such_key");
  // The warning must carry both the missing key and the name of the object, which the helper sets
  // to "Label".
  EXPECT_TRUE(log_.Warned("no_such_key", "Label"));
}

TEST_F(ZKTextTest, ColourMarkupAndMeasures) {
  EXPECT_EQ(ZKText::ColorAdd("+5"), "<color=#63cc5e>+5</color>");
  EXPECT_EQ(ZKText::ColorNoEnough("12"), "<color=#FF0000>12</color>");
  ZKText& label = Label();
  label.SetText(ZKText::ColorNoEnough("12") + " stars");
  label.SetFontSize(40);
  // Lays the text out at once, so that the count and sizes below can be read without running a
  // frame.
  label.ForceMeshUpdate();
  // Two digits and the six characters of " stars" make 8; the colour tags add none.
  EXPECT_EQ(label.Text()->CharacterCount(), 8) << "markup is not shown";
  EXPECT_GT(label.PreferredWidth(), 0);
  EXPECT_GT(label.RenderHeight(), 0);
  label.EnabelShow(false);
  EXPECT_FALSE(label.Object().ActiveSelf());
}

}  // namespace
}  // namespace uitest
