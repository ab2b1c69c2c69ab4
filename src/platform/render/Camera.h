#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/render/Renderer.h"

namespace sw {

// An orthographic camera on its object: the view is centred on the object's world position and
// turned with its world rotation (scale is ignored). `size` is half the view's height in world
// units, so a full-screen camera of size 9.6 shows 19.2 units and 100 design pixels per unit.
// Screen coordinates are design pixels (1080 x 1920, origin top-left, y down); viewport
// coordinates run from (0, 0) at the bottom-left of the camera's rectangle to (1, 1) at its
// top-right.
class Camera : public Component {
 public:
  static constexpr float kDesignWidth = 1080;
  static constexpr float kDesignHeight = 1920;

  float size = 9.6f;
  Color clearColor{0.094f, 0.102f, 0.149f, 1};
  bool clear = true;
  // Cameras draw in ascending depth; the lowest is the main camera.
  int depth = 0;
  // The rectangle of the screen it draws into, as fractions of the design screen from the
  // bottom-left corner.
  Vec2 viewportPosition{0, 0};
  Vec2 viewportSize{1, 1};
  // Object layers it draws, by name; empty means every layer.
  std::vector<std::string> cullingLayers;

  static void Reflect(TypeBuilder<Camera>& t);

  uint32_t CullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }

  // The viewport in design pixels (x, y = top-left).
  ClipRect PixelRect() const;
  float PixelsPerUnit() const;
  // Width and height of the view in world units.
  Vec2 ViewSize() const;

  Affine2 WorldToScreenMatrix() const;
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToViewport(Vec2 world) const;
  Vec2 ViewportToWorld(Vec2 viewport) const;

  Camera();
  ~Camera() override;
  // Every camera that is active and enabled, in drawing order (depth, then creation order).
  static void ActiveCameras(std::vector<Camera*>& out);
  // The first of ActiveCameras, or null.
  static Camera* Main();

 protected:
  void OnCreate() override;

 private:
  uint32_t cullingMask_ = 0xffffffffu;
  uint64_t serial_ = 0;
};

}  // namespace sw
