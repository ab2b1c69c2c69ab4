#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

class Renderer;
class Texture;
class UiRect;

// An 8-bit colour, as vertex colours are stored.
struct UiColor32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const UiColor32&) const = default;
  static UiColor32 From(Color c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// A vertex of a UI mesh, in the graphic's local space (canvas units, y up). Every three vertices
// make one triangle; a quad is the six vertices top-left, top-right, bottom-right, bottom-right,
// bottom-left, top-left. `uv` is a point of the graphic's image (0..1, v down); `texture` picks
// one of the graphic's textures (text spans several glyph pages).
struct UiVertex {
  Vec2 position;
  Vec2 uv;
  UiColor32 color;
  int texture = 0;
};

// Appends the six vertices of a quad; corners are top-left, top-right, bottom-right, bottom-left.
void AddUiQuad(std::vector<UiVertex>& out, const UiVertex (&corners)[4]);

struct UiArea;
// Appends to `out` the triangles of `in` with the inside of `hole` cut away (the pieces around
// it, their uvs and colours interpolated), and with everything outside `within` cut away too
// when it is given. A hole of no area cuts nothing; a trailing partial triangle is dropped.
void CutUiArea(const std::vector<UiVertex>& in, const UiArea& hole, std::vector<UiVertex>& out,
               const UiArea* within = nullptr);

// A component that rewrites the mesh of the graphic on its object after the graphic builds it
// (gradients, outlines). Modifiers run in component order, every time the graphic is drawn.
class UiMeshModifier : public Component {
 public:
  virtual void ModifyMesh(std::vector<UiVertex>& vertices) = 0;
};

// Something a canvas draws for the rectangle on the same object: an image, a text label, or a
// pointer catcher with an empty mesh. The mesh is rebuilt each time it is drawn.
class UiGraphic : public Component {
 public:
  Color color = Color::White();
  // Whether pointers hit it (and so stop at it).
  bool raycastTarget = true;

  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    t.Field("color", &UiGraphic::color).Field("raycastTarget", &UiGraphic::raycastTarget);
  }

  // A second colour multiplied in, owned by controls (pressed and disabled tints).
  Color Tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  // The colour meshes give their vertices (modifiers may rewrite it); the tint and the canvas
  // groups' opacity multiply it when drawn.
  UiColor32 VertexColor() const { return UiColor32::From(color); }

  UiRect* Rect() const;

  // The final mesh: PopulateMesh, then every enabled modifier on the object.
  void BuildMesh(std::vector<UiVertex>& out);
  // The texture of a mesh slot; null draws solid colour.
  virtual const Texture* MeshTexture(int slot, Renderer& renderer);
  // Whether a point of the local space takes a pointer; the rectangle by default.
  virtual bool RaycastContains(Vec2 local) const;
  // An inverted graphic: under one or more masks it is drawn unclipped, and its mesh is expected
  // to leave out the masks' area (so it shows only outside them, as a hole in a cover).
  virtual bool DrawsOutsideMasks() const { return false; }

 protected:
  // Appends the graphic's own triangles.
  virtual void PopulateMesh(std::vector<UiVertex>& /*out*/) {}

 private:
  Color tint_ = Color::White();
};

// A graphic that draws nothing and catches pointers over its rectangle.
class UiPointerCatcher : public UiGraphic {};

}  // namespace sw
