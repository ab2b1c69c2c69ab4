/*
 * Works out a size from the sprite's native size and writes it to the UiRect beside the image. The
 * image is looked up once, at creation, and the methods that work on it do nothing without it.
 * UpdateSprite sets the sprite before it refits, because the fit reads the native size from the
 * image. The setters for mode, target and box only store their values, so AdjustSize has to run
 * after them for a change to show.
 */
#include "fx/UIImageAdjust.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace sw {

void UIImageAdjust::Reflect(TypeBuilder<UIImageAdjust>& t) {
  t.Field("_type", &UIImageAdjust::_type).Field("_target", &UIImageAdjust::_target).Field("_max_size", &UIImageAdjust::_max_size);
}

SW_REGISTER_COMPONENT(UIImageAdjust);

void UIImageAdjust::OnCreate() {
  _image = Object().GetComponent<UiImage>();
  if (!_image) Log::Warning("UIImageAdjust on '" + Object().Name() + "': no image on the object, nothing to size");
}

Vec2 UIImageAdjust::ImageSize() const {
  auto* rect = Object().GetComponent<UiRect>();
  return rect ? rect->Size() : Vec2{};
}

void UIImageAdjust::SetImageSize(Vec2 size) {
  if (auto* rect = Object().GetComponent<UiRect>()) rect->SetSize(Finite(size));
}

void UIImageAdjust::UpdateSprite(Sprite sprite) {
  if (!sprite || !_image) return;
  _image->SetSprite(sprite);
  AdjustSize();
}

void UIImageAdjust::AdjustSize() {
  if (!_image) return;
  const Vec2 native = _image->NativeSize();
  // Without a sprite (or with an empty one) there is no aspect to keep.
  if (!(native.x > 0) || !(native.y > 0)) return;
  Vec2 size = native;
  switch (_type) {
    case AdjustType::Width: size = {_target, _target / native.x * native.y}; break;
    case AdjustType::Height: size = {_target / native.y * native.x, _target}; break;
    case AdjustType::Max: {
      const float k = std::min(_max_size.x / native.x, _max_size.y / native.y);
      // A 200 x 100 sprite in a 100 x 100 box gives k = min(0.5, 1) = 0.5, so it becomes 100 x 50.
      // A negative box side would make k negative; it is held at zero instead.
      size = native * std::max(0.0f, k);
      break;
    }
  }
  SetImageSize(size);
}

void UIImageAdjust::SetNativeSize() {
  if (_image) _image->SetNativeSize();
}

void UIImageAdjust::EnableShow(bool show) {
  if (_image) _image->SetEnabled(show);
}

}  // namespace sw
