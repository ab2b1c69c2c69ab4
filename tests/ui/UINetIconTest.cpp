// A remote icon: fetched by URL and shown through its self-sizing image; failures change nothing.
#include <SDL.h>

#include "WidgetFixture.h"
#include "fx/UIImageAdjust.h"
#include "platform/ui/UiImage.h"
#include "shell/GResource.h"
#include "ui/UINetIcon.h"

namespace uitest {
namespace {

class UINetIconTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    // Fetches run on the spot; answers still come on a later frame.
    sw::GResource::Instance()->RunFetch = [](std::function<void()> work) { work(); };
    sw::UiRect& r = Rect("Icon", nullptr, {50, 50});
    r.Object().SetActive(false);
    image_ = &r.Object().AddComponent<sw::UiImage>();
    adjust_ = &r.Object().AddComponent<sw::UIImageAdjust>();
    adjust_->SetType(sw::UIImageAdjust::AdjustType::Width);
    adjust_->SetTarget(200);
    icon_ = &r.Object().AddComponent<UINetIcon>();
    r.Object().SetActive(true);
  }
  // A file URL of a w x h picture of one colour.
  std::string Picture(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 200, 90, 255));
    const auto path = folder_.Path() / name;
    SDL_SaveBMP(s, path.string().c_str());
    SDL_FreeSurface(s);
    return "file://" + path.string();
  }

  sw::UiImage* image_ = nullptr;
  sw::UIImageAdjust* adjust_ = nullptr;
  UINetIcon* icon_ = nullptr;
};

TEST_F(UINetIconTest, AFetchedPictureIsShownAtTheAdjustedSize) {
  const std::string url = Picture("wide.bmp", 40, 20);
  icon_->SetIcon(url);
  Frames(2);
  ASSERT_TRUE(image_->GetSprite());
  EXPECT_EQ(image_->GetSprite().frame->name, url);
  EXPECT_EQ(adjust_->ImageSize(), (sw::Vec2{200, 100})) << "width 200, the picture's aspect";
  icon_->SetIcon(url);  // the same picture again: from the cache, the same sprite
  Frames(2);
  EXPECT_EQ(image_->GetSprite().frame->name, url);
}

TEST_F(UINetIconTest, EmptyAndFailedFetchesLeaveTheIconAndOnlyTheLatestIsShown) {
  const std::string first = Picture("first.bmp", 10, 10), second = Picture("second.bmp", 20, 10);
  icon_->SetIcon(first);
  Frames(2);
  icon_->SetIcon("");
  icon_->SetIcon("file://" + (folder_.Path() / "missing.png").string());
  Frames(2);
  EXPECT_EQ(image_->GetSprite().frame->name, first) << "a failure leaves the icon unchanged";
  EXPECT_TRUE(log_.Logged("下载图片失败:"));

  icon_->SetIcon(second);
  icon_->SetIcon(first);  // asked last: an answer for the second one is dropped
  Frames(3);
  EXPECT_EQ(image_->GetSprite().frame->name, first);
}

}  // namespace
}  // namespace uitest
