#include "ui/ZKHoleImage.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiMask.h"
#include "platform/ui/UiRect.h"

SW_REGISTER_COMPONENT(ZKHoleImage);

void ZKHoleImage::Reflect(sw::TypeBuilder<ZKHoleImage>& t) { sw::UiImage::Reflect(t); }

namespace {
bool ActiveMask(const sw::SceneObject& object) {
  const auto* mask = object.GetComponent<sw::UiMask>();
  return mask && mask->IsActiveAndEnabled();
}
}  // namespace

bool ZKHoleImage::DrawsOutsideMasks() const { return !ActiveMask(Object()); }

bool ZKHoleImage::HoleArea(sw::UiArea& out) const {
  const sw::UiRect* self = Object().GetComponent<sw::UiRect>();
  if (!self || ActiveMask(Object())) return false;
  const sw::Affine2 toLocal = self->CanvasMatrix().Inverse();
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const sw::SceneObject* o = Object().Parent(); o; o = o->Parent()) {
    const sw::UiRect* rect = o->GetComponent<sw::UiRect>();
    if (!rect || !ActiveMask(*o)) continue;
    // The mask's rectangle as a box of this image's space (masks clip to boxes on screen too).
    sw::Vec2 corners[4];
    rect->CanvasCorners(corners);
    float bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    for (int i = 0; i < 4; ++i) {
      const sw::Vec2 p = toLocal.Apply(corners[i]);
      bx0 = i ? std::min(bx0, p.x) : p.x, bx1 = i ? std::max(bx1, p.x) : p.x;
      by0 = i ? std::min(by0, p.y) : p.y, by1 = i ? std::max(by1, p.y) : p.y;
    }
    if (!any) {
      x0 = bx0, y0 = by0, x1 = bx1, y1 = by1;
      any = true;
    } else {
      x0 = std::max(x0, bx0), y0 = std::max(y0, by0), x1 = std::min(x1, bx1), y1 = std::min(y1, by1);
    }
  }
  if (!any) return false;
  out = {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
  return true;
}

void ZKHoleImage::PopulateMesh(std::vector<sw::UiVertex>& out) {
  sw::UiArea hole;
  if (!HoleArea(hole)) {
    sw::UiImage::PopulateMesh(out);
    return;
  }
  if (hole.width <= 0 || hole.height <= 0) {
    // Masks that do not overlap leave no area inside all of them: the whole cover shows.
    sw::UiImage::PopulateMesh(out);
    return;
  }
  _whole.clear();
  sw::UiImage::PopulateMesh(_whole);
  sw::CutUiArea(_whole, hole, out);
}
