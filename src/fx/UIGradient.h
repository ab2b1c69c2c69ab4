#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/ui/UiGraphic.h"

namespace sw {

// A vertical gradient over a UI graphic's whole mesh: its lowest vertex takes bottomColor, its
// highest topColor. The vertex colours are replaced, in 8-bit steps.
class UIGradient : public UiMeshModifier {
 public:
  Color topColor = Color::White();
  Color bottomColor = Color::Black();

  static void Reflect(TypeBuilder<UIGradient>& t);
  void ModifyMesh(std::vector<UiVertex>& vertices) override;
};

}  // namespace sw
