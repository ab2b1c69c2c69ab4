#include "ui/UIBackKey.h"

#include "ScreenFixture.h"
#include "ui/UIQuitConfirm.h"

namespace uitest {
namespace {

using Mode = UIManager::UIOpenMode;

// The back key, through the engine's key input as a script or the window would give it.
class UIBackKeyTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    engine().AddSystem<UIBackKey>();
  }
  void Escape() {
    engine().Input().Push(sw::KeyEvent{true, "Escape"});
    engine().Input().Push(sw::KeyEvent{false, "Escape"});
    Frames(1);
  }
};

TEST_F(UIBackKeyTest, EscapeClosesTheTopScreenOnceItShows) {
  UIManager& manager = Manager();
  RecordingScreen& a = Screen(UIName::GameOver, "A");
  RecordingScreen& b = Screen(UIName::Test, "B");
  manager.OpenUI(UIName::GameOver, Mode::Single, 1);
  manager.OpenUI(UIName::Test, Mode::AddReplace, 2);
  Escape();
  EXPECT_FALSE(b.IsShow());
  EXPECT_TRUE(a.IsShow());
  EXPECT_EQ(OpenNames(manager), std::vector<UIName>{UIName::GameOver});
  a.BeReplace();  // still listed but not on screen, like a screen waiting to appear
  calls_.clear();
  Escape();
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(manager.IsOpenUI());
  engine().Input().Push(sw::KeyEvent{true, "Space"});
  a.Open(1);
  Frames(1);
  EXPECT_TRUE(a.IsShow()) << "other keys do nothing";
}

TEST_F(UIBackKeyTest, EscapeInTheHubWithNothingOpenAsksToQuitAndQuitStopsTheRun) {
  engine().Scenes().CreateScene("MainScene");
  engine().Scenes().SetActive("MainScene");
  StartData();
  UIManager& manager = Manager();
  UIQuitConfirm& confirm = Screen<UIQuitConfirm>(UIName::QuitConfirm);
  Escape();
  ASSERT_TRUE(confirm.IsShow());
  Escape();  // a second press stays in the game
  EXPECT_FALSE(confirm.IsShow());
  EXPECT_FALSE(manager.IsOpenUI());
  EXPECT_FALSE(engine().QuitRequested());
  Escape();
  ASSERT_TRUE(confirm.IsShow());
  confirm.Quit();
  EXPECT_TRUE(engine().QuitRequested());
}

TEST_F(UIBackKeyTest, EscapeOutsideTheHubOpensNothing) {
  UIManager& manager = Manager();
  Screen<UIQuitConfirm>(UIName::QuitConfirm);
  Escape();  // the test scene is not the hub
  EXPECT_FALSE(manager.IsOpenUI());
}

}  // namespace
}  // namespace uitest
