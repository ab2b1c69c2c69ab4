/*
 * Turns a click on a label into the id of the link under it. OnLinkClick hands the pointer
 * position to LinkAt, which lets the label map the point itself or maps it through the given
 * camera.
 */
#include "ui/ZKTextLink.h"

#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

SW_REGISTER_COMPONENT(ZKTextLink);

void ZKTextLink::Reflect(sw::TypeBuilder<ZKTextLink>& t) {
  t.Field("_text", &ZKTextLink::_text).Field("_camera", &ZKTextLink::_camera);
}

sw::UiText* ZKTextLink::Label() const {
  if (sw::UiText* t = _text.Get()) return t;
  return Object().GetComponent<sw::UiText>();
}

std::string ZKTextLink::LinkAt(sw::Vec2 screen) const {
  sw::UiText* label = Label();
  if (!label) return {};
  sw::Camera* camera = _camera.Get();
  sw::UiRect* rect = label->Rect();
  sw::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  // The camera path needs a canvas that is not an overlay. A non-null canvas also means a non-null
  // rect, which is used unchecked below.
  if (!camera || !canvas || canvas->mode == sw::CanvasMode::ScreenOverlay) return label->LinkAtScreen(screen);
  // Through the given camera into the world, then into the label's canvas.
  const sw::Vec2 canvasPoint = canvas->WorldToCanvas(camera->ScreenToWorld(screen));
  return label->LinkAt(rect->CanvasMatrix().Inverse().Apply(canvasPoint));
}

void ZKTextLink::OnLinkClick(const sw::UiPointer& pointer) {
  std::string id = LinkAt(pointer.position);
  if (!id.empty()) OnClick.Invoke(id);
}
