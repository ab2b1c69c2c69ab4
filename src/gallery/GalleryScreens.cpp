/*
 * Runs an endless routine that opens, closes and clears screens, with a pause after each change so
 * that it can be seen. The routine waits until both the screen manager and the player data are
 * ready. It fetches the manager again at the top of each round and ends for good if there is none.
 */
#include "gallery/GalleryScreens.h"

#include "platform/core/Reflect.h"
#include "ui/UIManager.h"
#include "ui/UITipManager.h"
#include "userdata/GUserData.h"

namespace sw::gallery {

void GallerySampleScreen::Reflect(TypeBuilder<GallerySampleScreen>& t) { ReflectBase(t); }

void GalleryScreensDriver::Reflect(TypeBuilder<GalleryScreensDriver>& t) {
  t.Field("step", &GalleryScreensDriver::step);
}

void GalleryScreensDriver::OnStart() {
  // The screens' texts and the game clock come from the player data.
  GUserData::Instance()->Initial();
  StartRoutine(Loop());
}

Routine GalleryScreensDriver::Loop() {
  using Mode = UIManager::UIOpenMode;
  while (!UIManager::Instance() || !GUserData::Instance()->IsInit()) co_await NextFrame{};
  for (;;) {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    ui->OpenUI(UIName::GameOver, Mode::Single);
    // The extra 1.5 s covers the delay before this screen appears, leaving it in view for a full
    // step.
    co_await WaitSeconds{step + 1.5};
    ui->ClearUI();
    GUserData::Instance()->DTime().Resume();
    ui->OpenUI(UIName::Test, Mode::Single, 1);
    co_await WaitSeconds{step};
    ui->OpenUI(UIName::QuitConfirm, Mode::AddReplace);
    co_await WaitSeconds{step};
    ui->CurrentUI()->Close();  // the screen below comes back
    co_await WaitSeconds{step};
    ui->OpenUI(UIName::QuitConfirm, Mode::Add);
    co_await WaitSeconds{step};
    ui->CurrentUI()->Close();
    // Without a tip manager the tip is skipped, but the wait below still runs.
    if (UITipManager* tips = UITipManager::Instance()) {
      tips->ShowTopTip(GUserData::Instance()->DLanguage().Text("game_title"), step);
    }
    co_await WaitSeconds{step};
  }
}

SW_REGISTER_COMPONENT(GallerySampleScreen);
SW_REGISTER_COMPONENT(GalleryScreensDriver);

}  // namespace sw::gallery
