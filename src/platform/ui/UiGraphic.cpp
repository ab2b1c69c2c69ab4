#include "platform/ui/UiGraphic.h"

#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace sw {

UiColor32 UiColor32::From(Color c) {
  auto channel = [](float v) { return static_cast<uint8_t>(Clamp01(Finite(v)) * 255.0f + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void AddUiQuad(std::vector<UiVertex>& out, const UiVertex (&corners)[4]) {
  out.push_back(corners[0]);
  out.push_back(corners[1]);
  out.push_back(corners[2]);
  out.push_back(corners[2]);
  out.push_back(corners[3]);
  out.push_back(corners[0]);
}

UiRect* UiGraphic::Rect() const { return Object().GetComponent<UiRect>(); }

void UiGraphic::BuildMesh(std::vector<UiVertex>& out) {
  out.clear();
  if (!Rect()) return;
  PopulateMesh(out);
  for (const auto& component : Object().Components()) {
    auto* modifier = dynamic_cast<UiMeshModifier*>(component.get());
    if (modifier && modifier->Enabled()) modifier->ModifyMesh(out);
  }
}

const Texture* UiGraphic::MeshTexture(int, Renderer&) { return nullptr; }

bool UiGraphic::RaycastContains(Vec2 local) const {
  UiRect* rect = Rect();
  return rect && rect->Rect().Contains(local);
}

SW_REGISTER_COMPONENT(UiPointerCatcher);

namespace {

// After the sprite renderer's setters: a UI object has no sprite renderer, so these take over.
[[maybe_unused]] const bool g_clipProperties = [] {
  ClipProperties::Register("color", ClipValueKind::Color, [](SceneObject& o, const ClipValue& v) {
    auto* g = o.GetComponent<UiGraphic>();
    return g ? (g->color = v.c, true) : false;
  });
  ClipProperties::Register("alpha", ClipValueKind::Float, [](SceneObject& o, const ClipValue& v) {
    auto* g = o.GetComponent<UiGraphic>();
    if (!g) return false;
    g->color.a = v.f;
    return true;
  });
  return true;
}();

}  // namespace

}  // namespace sw
