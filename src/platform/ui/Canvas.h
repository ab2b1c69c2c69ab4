#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/EnumInfo.h"
#include "platform/render/Camera.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace sw {

class UiGraphic;
class UiRect;

enum class CanvasMode {
  ScreenOverlay = 0,  // over every camera, in design pixels
  ScreenCamera = 1,   // fills a camera's viewport and is drawn by that camera
  World = 2,          // placed in the world, sorted with the sprites
};

template <>
struct EnumInfo<CanvasMode> {
  using E = CanvasMode;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, ScreenOverlay), SW_ENUM_ENTRY(E, ScreenCamera),
                                      SW_ENUM_ENTRY(E, World)};
};

// The root of a UI tree: a rectangle (UiRect on the same object) whose descendants it lays out,
// draws and hit-tests.
//
// Canvas space: canvas units, y up, origin at the canvas object. A screen canvas is as large as
// its screen rectangle divided by the scale factor (CanvasScaler), with its origin at the
// rectangle's centre; its object's own transform is ignored. A world canvas takes its object's
// world transform and `unitsPerWorldUnit` canvas units per world unit (100: one design pixel
// per canvas unit under the default camera).
//
// Draw order: hierarchy order, parents before children, later siblings on top. Canvases sort by
// (sortingLayer, sortingOrder); a canvas inside another canvas is drawn as part of the outer one.
class Canvas : public Drawable {
 public:
  CanvasMode mode = CanvasMode::ScreenOverlay;
  int sortingLayer = 0;
  int sortingOrder = 0;
  float unitsPerWorldUnit = 100;
  // ScreenCamera: the camera that draws it. World: the camera for screen conversions. Unset
  // means the main camera.
  Ref<Camera> camera;

  static void Reflect(TypeBuilder<Canvas>& t);

  Canvas();
  ~Canvas() override;

  // Design-screen size the screen canvases cover; 1080 x 1920 unless a test or device sets it.
  static Vec2 ScreenSize();
  static void SetScreenSize(Vec2 size);

  // Canvas units -> screen pixels (the CanvasScaler on the object, 1 without one).
  float ScaleFactor() const;
  // Size of the canvas in canvas units.
  Vec2 Size() const;
  // The screen rectangle a screen canvas covers, in design pixels (x, y = top-left).
  ClipRect ScreenRect() const;
  UiRect* RootRect() const;
  // A canvas with no canvas above it; only roots draw and take pointers.
  bool IsRoot() const;
  Camera* EffectiveCamera() const;

  // Conversions between canvas space, design-screen pixels and world units.
  Affine2 CanvasToScreenMatrix() const;
  Affine2 CanvasToWorldMatrix() const;
  Vec2 CanvasToScreen(Vec2 canvas) const { return CanvasToScreenMatrix().Apply(canvas); }
  Vec2 ScreenToCanvas(Vec2 screen) const { return CanvasToScreenMatrix().Inverse().Apply(screen); }
  Vec2 CanvasToWorld(Vec2 canvas) const { return CanvasToWorldMatrix().Apply(canvas); }
  Vec2 WorldToCanvas(Vec2 world) const { return CanvasToWorldMatrix().Inverse().Apply(world); }

  // Sizes a screen canvas to its screen and lays out every rectangle and grid below it.
  void UpdateLayout();
  // The same for every root canvas.
  static void UpdateAllLayouts();

  struct Hit {
    UiGraphic* graphic = nullptr;
    Vec2 local;  // the point in the graphic's local space
  };
  // The topmost graphic under a screen point that takes pointers: a raycast target, active and
  // enabled, inside every mask above it, not under a canvas group that lets pointers through.
  bool Raycast(Vec2 screen, Hit& hit) const;
  // Active root canvases, the one drawn last (topmost) first.
  static void RootCanvasesTopFirst(std::vector<Canvas*>& out);
  static const std::vector<Canvas*>& All();

  void Draw(Renderer& renderer) override;

 protected:
  void OnCreate() override { UpdateLayout(); }

 private:
  uint64_t serial_ = 0;
};

}  // namespace sw
