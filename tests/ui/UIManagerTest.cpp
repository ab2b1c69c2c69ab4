/*
 * Drives the manager's list of open screens with recording screens, whose calls land in calls_ as
 * strings such as "B Open 2": label, call and the value passed. Tests open screens by name, clear
 * calls_ so that the next comparison covers a single step, then compare calls, open names and
 * visibility. A screen must be registered before its name can be opened, and whether the manager
 * or the screen is made first decides when that happens.
 */
#include "ui/UIManager.h"

#include "ScreenFixture.h"

namespace uitest {
namespace {

using Mode = UIManager::UIOpenMode;

class UIManagerTest : public ScreenFixture {};

struct ModeCase {
  const char* name;
  Mode second;
  std::vector<std::string> callsAfterOpen;   // of both screens, from the second open on
  std::vector<UIName> openAfterOpen;
  std::vector<std::string> callsAfterClose;  // from B's close on
  std::vector<UIName> openAfterClose;
  bool aShowsAtEnd;
};

TEST_F(UIManagerTest, OpenModesHideReplaceAndRestoreWhatIsBelow) {
  const ModeCase cases[] = {
      {"AddReplace hides A and brings it back with its value", Mode::AddReplace,
       {"A BeReplace", "B Open 2"}, {UIName::GameOver, UIName::Test},
       {"B Close", "A Open 1"}, {UIName::GameOver}, true},
      {"Add leaves A alone and does not open it again", Mode::Add,
       {"B Open 2"}, {UIName::GameOver, UIName::Test},
       {"B Close"}, {UIName::GameOver}, true},
      {"Single hides A without closing it and forgets it", Mode::Single,
       {"A BeReplace", "B Open 2"}, {UIName::Test},
       {"B Close"}, {}, false},
  };
  UIManager& manager = Manager();
  RecordingScreen& a = Screen(UIName::GameOver, "A");
  RecordingScreen& b = Screen(UIName::Test, "B");
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A opens with 1 and B with 2, so the value in a record tells whether A came back with its own
    // or with B's.
    manager.OpenUI(UIName::GameOver, Mode::Single, 1);
    ASSERT_TRUE(a.IsShow());
    calls_.clear();
    manager.OpenUI(UIName::Test, c.second, 2);
    EXPECT_EQ(calls_, c.callsAfterOpen);
    EXPECT_EQ(OpenNames(manager), c.openAfterOpen);
    EXPECT_EQ(manager.CurrentUI(), &b);
    calls_.clear();
    b.Close();
    EXPECT_EQ(calls_, c.callsAfterClose);
    EXPECT_EQ(OpenNames(manager), c.openAfterClose);
    EXPECT_FALSE(b.IsShow());
    EXPECT_EQ(a.IsShow(), c.aShowsAtEnd);
    // The AddReplace and Add rows end with A still open, so the list is emptied before the next
    // row starts.
    manager.ClearUI();
  }
}

TEST_F(UIManagerTest, TheCloseHandlerPopsTheTopWhicheverScreenCloses) {
  UIManager& manager = Manager();
  RecordingScreen& a = Screen(UIName::GameOver, "A");
  Screen(UIName::Test, "B");
  manager.OpenUI(UIName::GameOver, Mode::Single, 1);
  manager.OpenUI(UIName::Test, Mode::AddReplace, 2);
  calls_.clear();
  // A closes from below: the top entry (B's, AddReplace) goes and A is opened again.
  a.Close();
  EXPECT_EQ(calls_, (std::vector<std::string>{"A Close", "A Open 1"}));
  EXPECT_EQ(OpenNames(manager), std::vector<UIName>{UIName::GameOver});
  // Now A's own entry is the top one, so this close empties the list.
  a.Close();
  EXPECT_FALSE(manager.IsOpenUI());
  EXPECT_EQ(manager.CurrentUI(), nullptr);
  calls_.clear();
  a.Close();  // an empty list: nothing to pop, nothing opened
  EXPECT_EQ(calls_, std::vector<std::string>{"A Close"});
}

TEST_F(UIManagerTest, AnUnregisteredNameLeavesNoEntryAndIsLogged) {
  UIManager& manager = Manager();
  Screen(UIName::GameOver, "A");
  manager.OpenUI(UIName::GameOver, Mode::Single, 1);
  calls_.clear();
  // For a registered screen, Mode::Single would hide A and drop its entry. An empty calls_ and a
  // list still holding A show that the name is checked before anything is cleared.
  manager.OpenUI(UIName::Test, Mode::Single);
  EXPECT_TRUE(log_.Logged("no screen is registered as Test"));
  // Nothing was cleared for a screen that cannot show.
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(OpenNames(manager), std::vector<UIName>{UIName::GameOver});
  EXPECT_FALSE(manager.IsRegisterUI(UIName::Test));
}

TEST_F(UIManagerTest, AScreenMadeBeforeItsManagerRegistersLaterWithTheUiCamera) {
  RecordingScreen& early = Screen(UIName::GameOver, "early");
  EXPECT_FALSE(early.IsShow()) << "a screen starts hidden";
  auto* earlyCanvas = early.Object().GetComponent<sw::Canvas>();
  Frames(2);
  UIManager& manager = Manager();
  EXPECT_FALSE(manager.IsRegisterUI(UIName::GameOver));
  RecordingScreen& late = Screen(UIName::Test, "late");
  EXPECT_TRUE(manager.IsRegisterUI(UIName::Test)) << "a screen made after the manager registers at once";
  // Registering at once leaves the canvas without a camera; the late path below assigns it.
  EXPECT_EQ(late.Object().GetComponent<sw::Canvas>()->camera.Get(), nullptr);
  // The early screen had no manager to register with when it was made. It is picked up within one
  // frame of the manager's creation.
  Frames(1);
  EXPECT_TRUE(manager.IsRegisterUI(UIName::GameOver));
  EXPECT_EQ(earlyCanvas->camera.Get(), manager.UICamera.Get());
  EXPECT_EQ(calls_, std::vector<std::string>{"early RegisterEvent"}) << "only the late path subscribes";
}

TEST_F(UIManagerTest, ALaterScreenUnderTheSameNameReplacesTheFirst) {
  UIManager& manager = Manager();
  Screen(UIName::Test, "first");
  RecordingScreen& second = Screen(UIName::Test, "second");
  manager.OpenUI(UIName::Test, Mode::Add, 3);
  EXPECT_EQ(manager.CurrentUI(), &second);
  EXPECT_EQ(calls_, std::vector<std::string>{"second Open 3"});
}

}  // namespace
}  // namespace uitest
