/*
 * Draws a cover with the area shared by the active masks above it cut out. PopulateMesh asks
 * HoleArea for that rectangle in the image's own local space, builds the plain image mesh and has
 * CutUiArea remove the hole; with no hole, or an empty one, the plain mesh is drawn.
 */
#include "ui/ZKHoleImage.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiMask.h"
#include "platform/ui/UiRect.h"

SW_REGISTER_COMPONENT(ZKHoleImage);

void ZKHoleImage::Reflect(sw::TypeBuilder<ZKHoleImage>& t) { sw::UiImage::Reflect(t); }

namespace {
bool ActiveMask(const sw::SceneObject& object) {
  const auto* mask = object.GetComponent<sw::UiMask>();
  return mask && mask->IsActiveAndEnabled();
}

// A rectangle's bounding box through a transform (masks clip to boxes on screen too).
sw::UiArea Box(const sw::UiRect& rect, const sw::Affine2& transform) {
  const sw::UiArea r = rect.Rect();
  const sw::Vec2 corners[4] = {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int i = 0; i < 4; ++i) {
    const sw::Vec2 p = transform.Apply(corners[i]);
    // The first corner seeds the bounds; minimums taken from the initial zeros would pull the
    // origin into the box.
    x0 = i ? std::min(x0, p.x) : p.x, x1 = i ? std::max(x1, p.x) : p.x;
    y0 = i ? std::min(y0, p.y) : p.y, y1 = i ? std::max(y1, p.y) : p.y;
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

// An active mask on the same object also makes HoleArea return false, so the two agree that the
// image is then a plain one.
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
    // Read right to left: from the mask's space to the canvas, then into this image's space.
    const sw::UiArea box = Box(*rect, toLocal * rect->CanvasMatrix());
    const float bx0 = box.x, by0 = box.y, bx1 = box.x + box.width, by1 = box.y + box.height;
    if (!any) {
      x0 = bx0, y0 = by0, x1 = bx1, y1 = by1;
      any = true;
    } else {
      // Intersection: x spans of 0 to 100 and 60 to 150 leave 60 to 100. Spans of 0 to 50 and 60
      // to 150 leave 60 to 50, which the clamp below turns into width 0.
      x0 = std::max(x0, bx0), y0 = std::max(y0, by0), x1 = std::min(x1, bx1), y1 = std::min(y1, by1);
    }
  }
  if (!any) return false;
  out = {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
  return true;
}

bool ZKHoleImage::CanvasArea(sw::UiArea& out) const {
  const sw::UiRect* self = Object().GetComponent<sw::UiRect>();
  const sw::Canvas* canvas = self ? self->GetCanvas() : nullptr;
  const sw::UiRect* root = canvas ? canvas->RootRect() : nullptr;
  if (!root) return false;
  out = Box(*root, self->CanvasMatrix().Inverse() * root->CanvasMatrix());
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
  // The buffer is kept between calls, so the last mesh must go first.
  _whole.clear();
  sw::UiImage::PopulateMesh(_whole);
  // A cover is drawn large to fill any screen; what lies off the canvas is left out, as the
  // software renderer bands huge translucent triangles.
  sw::UiArea canvasArea;
  const bool onCanvas = CanvasArea(canvasArea);
  sw::CutUiArea(_whole, hole, out, onCanvas ? &canvasArea : nullptr);
}
