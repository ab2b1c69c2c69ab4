#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/ui/UiGraphic.h"

namespace sw {

// A linear gradient across a UI graphic's rectangle at an angle, multiplied into the vertex
// colours. At -90 degrees Color1 is at the left edge and Color2 at the right; at 0, Color1 is
// at the top and Color2 at the bottom.
class UIGradientAngle : public UiMeshModifier {
 public:
  Color Color1 = Color::White();
  Color Color2 = Color::White();
  float Angle = -90;

  static void Reflect(TypeBuilder<UIGradientAngle>& t);
  void ModifyMesh(std::vector<UiVertex>& vertices) override;
};

}  // namespace sw
