/*
 * Keeps every living camera in one registry and converts between world, screen and viewport
 * coordinates. PixelRect is the base of the conversions: scale, aspect and the world-to-screen
 * matrix derive from it, and the inverse directions invert that matrix. ActiveCameras and Main
 * pick from the registry by depth, with creation order settling ties.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"

namespace sw {
namespace {

struct CameraRegistry {
  std::vector<Camera*> cameras;  // creation order
  uint64_t nextSerial = 1;
};

CameraRegistry& Registry() {
  // Built on first use, so it exists before the first camera registers, whatever the order of
  // static initialisation.
  static CameraRegistry registry;
  return registry;
}

}  // namespace

SW_REGISTER_COMPONENT(Camera);

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("size", &Camera::size)
      .Field("clearColor", &Camera::clearColor)
      .Field("clear", &Camera::clear)
      .Field("depth", &Camera::depth)
      .Field("viewportPosition", &Camera::viewportPosition)
      .Field("viewportSize", &Camera::viewportSize)
      .Field("cullingLayers", &Camera::cullingLayers);
}

Camera::Camera() {
  serial_ = Registry().nextSerial++;
  Registry().cameras.push_back(this);
}

Camera::~Camera() {
  auto& list = Registry().cameras;
  // std::remove keeps the others in creation order, which the depth ties rely on.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Camera::OnCreate() {
  // An empty list leaves the mask as it was, by default all layers.
  if (cullingLayers.empty()) return;
  uint32_t mask = 0;
  for (const std::string& name : cullingLayers) {
    int index = Layers::Index(name);
    if (index < 0) {
      Log::Warning("Camera on '" + Object().Name() + "': no layer named '" + name + "'");
      continue;
    }
    // Layer index 3 sets bit 0x8. Unknown names add no bit, so a list of only unknown names gives
    // mask 0.
    mask |= 1u << index;
  }
  cullingMask_ = mask;
}

ClipRect Camera::PixelRect() const {
  float w = viewportSize.x * kDesignWidth;
  float h = viewportSize.y * kDesignHeight;
  // Flips from bottom-left to top-left origin: position y 0.5 with height 0.25 gives 1920 - 960 -
  // 480 = 480 as the top edge.
  return {viewportPosition.x * kDesignWidth, kDesignHeight - (viewportPosition.y * kDesignHeight) - h, w, h};
}

float Camera::PixelsPerUnit() const {
  float h = PixelRect().h;
  return size > 0 ? h / (2 * size) : 0;
}

Vec2 Camera::ViewSize() const {
  ClipRect r = PixelRect();
  float aspect = r.h > 0 ? r.w / r.h : 0;
  // A full-screen camera of size 9.6 has aspect 0.5625 and sees 10.8 x 19.2 units.
  return {2 * size * aspect, 2 * size};
}

Affine2 Camera::WorldToScreenMatrix() const {
  // Screen = viewport centre + (view-local x, -view-local y) * pixels per unit.
  ClipRect r = PixelRect();
  float ppu = PixelsPerUnit();
  Affine2 toScreen{ppu, 0, 0, -ppu, r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  const SceneObject& o = Object();
  Affine2 view = Affine2::Make(o.Position(), o.Rotation(), {1, 1}).Inverse();
  // The right-hand matrix applies first: world to camera-local, then to pixels.
  return toScreen * view;
}

Vec2 Camera::WorldToScreen(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }

Vec2 Camera::ScreenToWorld(Vec2 screen) const { return WorldToScreenMatrix().Inverse().Apply(screen); }

Vec2 Camera::WorldToViewport(Vec2 world) const {
  ClipRect r = PixelRect();
  Vec2 s = WorldToScreen(world);
  if (r.w <= 0 || r.h <= 0) return {};
  return {(s.x - r.x) / r.w, 1 - (s.y - r.y) / r.h};
}

Vec2 Camera::ViewportToWorld(Vec2 viewport) const {
  ClipRect r = PixelRect();
  return ScreenToWorld({r.x + viewport.x * r.w, r.y + (1 - viewport.y) * r.h});
}

void Camera::ActiveCameras(std::vector<Camera*>& out) {
  out.clear();
  for (Camera* c : Registry().cameras) {
    if (c->IsActiveAndEnabled()) out.push_back(c);
  }
  // Must be stable, or cameras of equal depth could swap their drawing order.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

Camera* Camera::Main() {
  Camera* best = nullptr;
  for (Camera* c : Registry().cameras) {
    if (!c->IsActiveAndEnabled()) continue;
    // The strict comparison keeps the earliest camera among equals, matching the front of
    // ActiveCameras without sorting.
    if (!best || c->depth < best->depth) best = c;
  }
  return best;
}

}  // namespace sw
