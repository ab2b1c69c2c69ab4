/*
 * Lays out, draws and hit-tests UI trees, each as a recursive walk from a root canvas down through
 * its active children. Drawing and hit-testing visit nodes in the same order and build the same
 * matrices from an identity at the root, so what is hit matches what is seen. Canvases register
 * themselves on construction, and the registry's lists are built from that. A canvas inside
 * another is not a root; its object is walked as an ordinary node of the outer tree. Layout has to
 * come before drawing, so Draw runs it itself.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/InsertionSort.h"
#include "platform/core/Reflect.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/text/Font.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiGridLayout.h"
#include "platform/ui/UiMask.h"
#include "platform/ui/UiRect.h"

namespace sw {
namespace {

Affine2 Scale(float s) { return Affine2::Make({}, 0, {s, s}); }

// Bounding box of four points, as a clip rectangle of the list's units.
ClipRect Bounds(const Vec2 (&p)[4]) {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& v : p) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

struct DrawContext {
  Renderer& renderer;
  DrawList& list;
  Affine2 toList;
  std::vector<UiVertex>& mesh;
  int maskDepth = 0;  // active masks above the node being drawn
};

// Does not clear the shared mesh, so BuildMesh must leave only this graphic's vertices in it.
void Submit(UiGraphic& graphic, const Affine2& toList, float alpha, DrawContext& ctx) {
  graphic.BuildMesh(ctx.mesh);
  const std::vector<UiVertex>& mesh = ctx.mesh;
  const Color tint = graphic.Tint();
  // Runs of whole triangles that share a texture slot become one item each.
  size_t start = 0;
  // Drops an incomplete last triangle: 8 vertices give 6 usable ones.
  const size_t usable = mesh.size() - mesh.size() % 3;
  while (start < usable) {
    // Only neighbouring triangles merge, which keeps the mesh's drawing order: slots 0, 0, 1, 0
    // become three items. The slot is read from the first vertex of each triangle.
    int slot = mesh[start].texture;
    size_t end = start + 3;
    while (end < usable && mesh[end].texture == slot) end += 3;
    const Texture* texture = graphic.MeshTexture(slot, ctx.renderer);
    int count = static_cast<int>(end - start);
    DrawList::Slot out = ctx.list.Reserve(texture, count, count, {});
    for (int i = 0; i < count; ++i) {
      const UiVertex& v = mesh[start + i];
      Color c = v.color.ToColor();
      out.vertices[i] = {toList.Apply(v.position), texture ? texture->Uv(v.uv) : v.uv,
                         Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha}};
      out.indices[i] = i;
    }
    start = end;
  }
}

void DrawNode(SceneObject& object, const Affine2& canvasMatrix, float alpha, DrawContext& ctx) {
  // Under a parent alpha of 0.5, a group of 0.4 gives 0.2, or 0.4 when it ignores parent groups.
  if (auto* group = object.GetComponent<UiCanvasGroup>(); group && group->IsActiveAndEnabled()) {
    alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
  }
  // Drops the whole subtree, including descendants whose group ignores its parents. No clip has
  // been pushed yet, so nothing needs undoing.
  if (alpha <= 0) return;
  const Affine2 toList = ctx.toList * canvasMatrix;
  UiMask* mask = object.GetComponent<UiMask>();
  if (mask && !mask->IsActiveAndEnabled()) mask = nullptr;
  auto* graphic = object.GetComponent<UiGraphic>();
  if (graphic && graphic->IsActiveAndEnabled() && (!mask || mask->showMaskGraphic)) {
    // A graphic on the mask's own object never counts as outside, and without a mask above there
    // is no mask clip to lift.
    const bool outside = !mask && ctx.maskDepth > 0 && graphic->DrawsOutsideMasks();
    if (outside) ctx.list.PushNoClip();
    Submit(*graphic, toList, alpha, ctx);
    if (outside) ctx.list.PopClip();
  }
  // Stays null without an active mask, and also when the masked object has no UiRect; then no clip
  // is pushed. The same pointer decides the pop below, which keeps pushes and pops paired.
  UiRect* rect = mask ? object.GetComponent<UiRect>() : nullptr;
  if (rect) {
    // Done after the object's own graphic was submitted, so a mask clips its children but not its
    // own graphic.
    ++ctx.maskDepth;
    UiArea r = rect->Rect();
    Vec2 corners[4] = {toList.Apply(r.Min()), toList.Apply({r.x, r.y + r.height}), toList.Apply(r.Max()),
                       toList.Apply({r.x + r.width, r.y})};
    ctx.list.PushClip(Bounds(corners));
  }
  for (SceneObject* child : object.Children()) {
    if (child->ActiveSelf()) DrawNode(*child, canvasMatrix * child->LocalMatrix(), alpha, ctx);
  }
  if (rect) {
    ctx.list.PopClip();
    --ctx.maskDepth;
  }
}

// Each match overwrites the previous one, so the last node in drawing order, the topmost, remains
// in `hit`. A blocked node still visits its children, because a group further down may ignore its
// parents and accept pointers again.
void RaycastNode(const SceneObject& object, const Affine2& canvasMatrix, Vec2 point, bool blocked,
                 Canvas::Hit& hit) {
  if (auto* group = object.GetComponent<UiCanvasGroup>(); group && group->IsActiveAndEnabled()) {
    blocked = group->ignoreParentGroups ? !group->blocksRaycasts : (blocked || !group->blocksRaycasts);
  }
  const Vec2 local = canvasMatrix.Inverse().Apply(point);
  // A mask filters the graphic on its own object too.
  if (auto* mask = object.GetComponent<UiMask>(); mask && mask->IsActiveAndEnabled() && !mask->Accepts(local)) {
    return;
  }
  if (!blocked) {
    auto* graphic = object.GetComponent<UiGraphic>();
    if (graphic && graphic->raycastTarget && graphic->IsActiveAndEnabled() && graphic->RaycastContains(local)) {
      hit.graphic = graphic;
      hit.local = local;
    }
  }
  for (const SceneObject* child : object.Children()) {
    if (child->ActiveSelf()) RaycastNode(*child, canvasMatrix * child->LocalMatrix(), point, blocked, hit);
  }
}

// Parents go first: an object's rectangle and grid are applied before its children are visited, so
// children work from finished parent geometry.
void LayoutNode(SceneObject& object) {
  if (auto* rect = object.GetComponent<UiRect>()) rect->ApplyLayout();
  if (auto* grid = object.GetComponent<UiGridLayout>(); grid && grid->IsActiveAndEnabled()) grid->Apply();
  for (SceneObject* child : object.Children()) {
    if (child->ActiveSelf()) LayoutNode(*child);
  }
}

// An overlay canvas wins whatever its keys: order -5 on an overlay is above order 100 in the
// world. Equal canvases give false both ways, and the caller has to break the tie.
bool DrawsAbove(const Canvas* a, const Canvas* b) {
  bool overlayA = a->mode == CanvasMode::ScreenOverlay, overlayB = b->mode == CanvasMode::ScreenOverlay;
  if (overlayA != overlayB) return overlayA;
  SortKey ka{a->sortingLayer, a->sortingOrder}, kb{b->sortingLayer, b->sortingOrder};
  if (ka != kb) return ka > kb;
  return false;
}

}  // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("mode", &Canvas::mode)
      .Field("sortingLayer", &Canvas::sortingLayer)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("unitsPerWorldUnit", &Canvas::unitsPerWorldUnit)
      .Field("camera", &Canvas::camera);
}

// The registry holds a plain pointer, which the destructor must take out again. Serials grow with
// each canvas, so they record creation order.
Canvas::Canvas() : registry_(Engine::Get().Canvases()), serial_(registry_.nextSerial_++) {
  registry_.canvases_.push_back(this);
}

Canvas::~Canvas() {
  std::erase(registry_.canvases_, this);
  // With no canvas left nothing draws text; the renderer may go next, so its glyph textures go now.
  if (registry_.canvases_.empty()) FontLibrary::Get().Atlas().DropTextures();
}

UiRect* Canvas::RootRect() const { return Object().GetComponent<UiRect>(); }

// A disabled canvas above still counts, so the one inside it does not become a root.
bool Canvas::IsRoot() const {
  for (const SceneObject* o = Object().Parent(); o; o = o->Parent()) {
    if (o->GetComponent<Canvas>()) return false;
  }
  return true;
}

// A camera that is unset, inactive or disabled falls back to the main one. The result can be null,
// and callers check for it.
Camera* Canvas::EffectiveCamera() const {
  if (Camera* c = camera.Get(); c && c->IsActiveAndEnabled()) return c;
  return GetEngine().Cameras().Main();
}

float Canvas::ScaleFactor() const {
  auto* scaler = Object().GetComponent<CanvasScaler>();
  if (!scaler || !scaler->Enabled() || mode == CanvasMode::World) return 1;
  ClipRect r = ScreenRect();
  return scaler->ScaleFactorFor({r.w, r.h});
}

ClipRect Canvas::ScreenRect() const {
  if (mode == CanvasMode::ScreenCamera) {
    if (Camera* c = EffectiveCamera()) return c->PixelRect();
  }
  return {0, 0, registry_.screenSize_.x, registry_.screenSize_.y};
}

Vec2 Canvas::Size() const {
  if (mode == CanvasMode::World) {
    UiRect* rect = RootRect();
    return rect ? rect->Size() : Vec2{};
  }
  ClipRect r = ScreenRect();
  float s = ScaleFactor();
  // A 1080 x 1920 rectangle at scale factor 2 is 540 x 960 canvas units.
  return {r.w / s, r.h / s};
}

// This and CanvasToScreenMatrix call each other, but each computes its matrix directly in the
// modes where the other delegates, so the calls end after one step. Keep that split when adding a
// mode.
Affine2 Canvas::CanvasToWorldMatrix() const {
  if (mode == CanvasMode::World) {
    // Zero or negative units would break the division, so 100 is used instead.
    float units = unitsPerWorldUnit > 0 ? unitsPerWorldUnit : 100;
    return Object().WorldMatrix() * Scale(1 / units);
  }
  Camera* c = EffectiveCamera();
  Affine2 screenToWorld = c ? c->WorldToScreenMatrix().Inverse() : Affine2{};
  return screenToWorld * CanvasToScreenMatrix();
}

Affine2 Canvas::CanvasToScreenMatrix() const {
  if (mode == CanvasMode::World) {
    Camera* c = EffectiveCamera();
    Affine2 worldToScreen = c ? c->WorldToScreenMatrix() : Affine2{};
    return worldToScreen * CanvasToWorldMatrix();
  }
  ClipRect r = ScreenRect();
  float s = ScaleFactor();
  Affine2 m;
  m.a = s;
  m.d = -s;  // canvas y up, screen y down
  // Puts the canvas origin at the rectangle's centre. On a 1080 x 1920 screen at scale 1, canvas
  // (0, 0) lands on (540, 960) and (0, 100) on (540, 860).
  m.tx = r.x + r.w * 0.5f;
  m.ty = r.y + r.h * 0.5f;
  return m;
}

void Canvas::UpdateLayout() {
  if (!IsRoot()) return;
  UiRect* rect = RootRect();
  if (rect && mode != CanvasMode::World) {
    // The centred pivot matches the centred origin of the screen matrix. Size has to be set before
    // LayoutNode, since the tree is laid out from this rectangle; a world canvas keeps its own
    // size.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(Size());
  }
  LayoutNode(Object());
}

void CanvasRegistry::UpdateAllLayouts() {
  // A snapshot, since a layout may add or remove canvases; its buffer is kept between frames.
  layoutSnapshot_.assign(canvases_.begin(), canvases_.end());
  for (Canvas* canvas : layoutSnapshot_) {
    if (canvas->IsActiveAndEnabled() && canvas->IsRoot()) canvas->UpdateLayout();
  }
}

void CanvasRegistry::RootsTopFirst(std::vector<Canvas*>& out) const {
  out.clear();
  for (Canvas* canvas : canvases_) {
    if (canvas->IsActiveAndEnabled() && canvas->IsRoot()) out.push_back(canvas);
  }
  // Equal keys draw in creation order, so the later canvas is on top.
  InsertionSort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    // Both directions are asked because false can mean either below or equal; only equal canvases
    // reach the serials.
    if (DrawsAbove(a, b)) return true;
    if (DrawsAbove(b, a)) return false;
    return a->serial_ > b->serial_;
  });
}

bool Canvas::Raycast(Vec2 screen, Hit& hit) const {
  hit = {};
  if (!IsActiveAndEnabled() || !IsRoot()) return false;
  Vec2 point = ScreenToCanvas(screen);
  RaycastNode(Object(), Affine2{}, point, false, hit);
  return hit.graphic != nullptr;
}

void Canvas::Draw(Renderer& renderer) {
  if (!IsRoot()) return;
  UpdateLayout();
  const bool overlay = mode == CanvasMode::ScreenOverlay;
  DrawList& list = overlay ? renderer.Overlay() : renderer.World();
  static std::vector<UiVertex> mesh;  // scratch shared by every canvas
  // Overlay vertices go out in screen pixels, the others in world units, matching the list each is
  // added to.
  DrawContext ctx{renderer, list, overlay ? CanvasToScreenMatrix() : CanvasToWorldMatrix(), mesh};
  list.BeginGroup({sortingLayer, sortingOrder});
  DrawNode(Object(), Affine2{}, 1, ctx);
  list.EndGroup();
}

SW_REGISTER_COMPONENT(Canvas);

}  // namespace sw
