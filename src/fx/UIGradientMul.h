#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/ui/UiGraphic.h"

namespace sw {

// A multi-key gradient across every quad of a UI graphic (each glyph of a text), top to bottom
// or left to right: each quad is cut into bands at the gradient's colour keys and the band
// edges take the key colours, replacing the vertex colours or multiplied into them (8-bit,
// (a * b) >> 8). Vertices that do not form a whole quad pass through untouched. A gradient of
// one key leaves a quad nothing to span, so the quad is not drawn; one with no keys changes nothing.
class UIGradientMul : public UiMeshModifier {
 public:
  Gradient gradientColor;
  bool IsVertical = true;
  bool IsMultiplyColor = false;

  static void Reflect(TypeBuilder<UIGradientMul>& t);
  void ModifyMesh(std::vector<UiVertex>& vertices) override;

 private:
  std::vector<UiVertex> _stream;  // the mesh as it came in; kept to spare an allocation per frame
};

}  // namespace sw
