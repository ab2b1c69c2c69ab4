/*
 * Drives the picture of one carousel entry: its atlas sprite, its tint, and its showing and
 * hiding. Without an image the setters leave things as they are, while the getters answer with
 * width 0 and white.
 */
#include "ui/UICarouselIcon.h"

#include <string>

#include "fx/ActionScale.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "shell/GSpriteAtlas.h"

void UICarouselIcon::InitIcon(int id, std::string_view sprite) {
  ID = id;
  sw::UiImage* image = _icon.Get();
  if (!image) return;
  sw::Sprite found = sw::GSpriteAtlas::Instance()->Sprite(sprite);
  if (!found) {
    sw::Log::Error("carousel icon '" + Object().Name() + "': the atlas has no sprite '" + std::string(sprite) +
                   "' for entry " + std::to_string(id));
  }
  // A sprite that was not found is passed on as well, so the icon does not keep an earlier entry's
  // picture; the native size is taken only from a real one.
  image->SetSprite(found);
  if (found) image->SetNativeSize();
}

float UICarouselIcon::IconWidth() const {
  const sw::UiImage* image = _icon.Get();
  return image ? image->NativeSize().x : 0.f;
}

void UICarouselIcon::SetColor(sw::Color color) {
  if (sw::UiImage* image = _icon.Get()) image->color = color;
}

void UICarouselIcon::SetColor(std::string_view html) {
  // A string_view need not end in a null character, while FromHex is given a C string, so the text
  // is copied first.
  const std::string text(html);
  sw::Color color;
  if (!sw::Color::FromHex(text.c_str(), color)) {
    sw::Log::Error("carousel icon '" + Object().Name() + "': '" + text + "' is no HTML colour");
    return;
  }
  SetColor(color);
}

sw::Color UICarouselIcon::Color() const {
  const sw::UiImage* image = _icon.Get();
  return image ? image->color : sw::Color::White();
}

void UICarouselIcon::SetShow(bool show) {
  Object().SetActive(show);
  if (!show) return;
  // Started after the object is active, and again on each call with true, even if the icon was
  // already showing.
  if (ActionScale* pop = _actionScale.Get()) pop->StartAction();
}

bool UICarouselIcon::IsShow() const { return Object().ActiveSelf(); }
