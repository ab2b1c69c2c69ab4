/*
 * Tints a mesh by each vertex's place in the graphic's rectangle. The place is measured as two
 * fractions from the rectangle's corner, projected onto the direction of Angle and used to blend
 * Color2 towards Color1.
 */
#include "fx/UIGradientAngle.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace sw {

void UIGradientAngle::Reflect(TypeBuilder<UIGradientAngle>& t) {
  t.Field("Color1", &UIGradientAngle::Color1).Field("Color2", &UIGradientAngle::Color2).Field("Angle", &UIGradientAngle::Angle);
}

SW_REGISTER_COMPONENT(UIGradientAngle);

void UIGradientAngle::ModifyMesh(std::vector<UiVertex>& vertices) {
  auto* rect = Object().GetComponent<UiRect>();
  if (vertices.empty() || !rect) return;
  const UiArea area = rect->Rect();
  const float radians = Finite(Angle) * kDegToRad;
  const float s = std::sin(radians), c = std::cos(radians);
  // A side of no length gives every vertex the same place along it: 0, like an empty ratio.
  auto fraction = [](float offset, float length) { return length > 0 ? Finite(offset / length) : 0.0f; };
  for (UiVertex& v : vertices) {
    const float u = fraction(v.position.x - area.x, area.width);
    const float w = fraction(v.position.y - area.y, area.height);
    // Measured from the centre, where t is 0.5 at any angle. At -90 degrees the left edge gives -1
    // * -0.5 + 0.5 = 1, all Color1. At 45 degrees a far corner reaches about 1.21 and is clamped,
    // so the end colour starts before the corner.
    const float t = Clamp01(s * (u - 0.5f) + c * (w - 0.5f) + 0.5f);
    const Color g = Color::Lerp(Color2, Color1, t);
    const Color own = v.color.ToColor();
    v.color = UiColor32::From({g.r * own.r, g.g * own.g, g.b * own.b, g.a * own.a});
  }
}

}  // namespace sw
