/*
 * Turns anchors, pivot, anchored position and size delta into the object's local position, and
 * maps points between local, canvas, world and screen space. Sizes and reference points are
 * computed on demand up the parent chain; only the written position can go stale, so a change that
 * affects children is pushed down with ApplyLayoutRecursive. Setters first adopt an outside move
 * through Sync, then store their value and lay out again. The end of the file exposes the same
 * setters to clips as named properties.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/Reflect.h"
#include "platform/ui/Canvas.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void UiRect::Reflect(TypeBuilder<UiRect>& t) {
  t.Field("anchorMin", &UiRect::anchorMin_)
      .Field("anchorMax", &UiRect::anchorMax_)
      .Field("pivot", &UiRect::pivot_)
      .Field("anchoredPosition", &UiRect::anchoredPosition_)
      .Field("sizeDelta", &UiRect::sizeDelta_);
}

UiRect* UiRect::ParentRect() const {
  SceneObject* parent = Object().Parent();
  return parent ? parent->GetComponent<UiRect>() : nullptr;
}

// Recurses up to the topmost rectangle. Anchors 0 and 1 under a parent 200 wide with a size delta
// of -20 give 180; equal anchors leave the size delta alone.
Vec2 UiRect::Size() const {
  Vec2 size = sizeDelta_;
  if (UiRect* parent = ParentRect()) {
    Vec2 parentSize = parent->Size();
    size += Vec2{(anchorMax_.x - anchorMin_.x) * parentSize.x, (anchorMax_.y - anchorMin_.y) * parentSize.y};
  }
  return size;
}

UiArea UiRect::Rect() const {
  Vec2 size = Size();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// In the parent's local space. A parent 200 wide with pivot 0.5 spans -100..100; anchors 0.25 and
// 0.75 give -50 and 50, and a pivot of 0 then picks -50.
Vec2 UiRect::Reference() const {
  UiRect* parent = ParentRect();
  if (!parent) return {};
  UiArea p = parent->Rect();
  Vec2 lo{p.x + anchorMin_.x * p.width, p.y + anchorMin_.y * p.height};
  Vec2 hi{p.x + anchorMax_.x * p.width, p.y + anchorMax_.y * p.height};
  return {Lerp(lo.x, hi.x, pivot_.x), Lerp(lo.y, hi.y, pivot_.y)};
}

bool UiRect::OwnsPosition() const { return Object().GetComponent<Canvas>() == nullptr; }

void UiRect::Sync() const {
  if (!written_) return;
  Vec2 now = Object().LocalPosition();
  if (now != writtenPosition_) {
    // The reference of the last write is used, not the current one, because the parent may have
    // changed since. Written at 30 with reference 20 and found at 45, the anchored position
    // becomes 25.
    anchoredPosition_ = now - writtenReference_;
    writtenPosition_ = now;
  }
}

Vec2 UiRect::AnchoredPosition() const {
  if (OwnsPosition()) Sync();
  return anchoredPosition_;
}

void UiRect::ApplyLayout() {
  if (!OwnsPosition()) return;
  Sync();
  Vec2 reference = Reference();
  Vec2 position = reference + anchoredPosition_;
  if (Object().LocalPosition() != position) Object().SetLocalPosition(position);
  written_ = true;
  // Read back from the object, so that Sync compares against what the object itself reports.
  writtenPosition_ = Object().LocalPosition();
  writtenReference_ = reference;
}

void UiRect::ApplyLayoutRecursive() {
  ApplyLayout();
  for (SceneObject* child : Object().Children()) {
    // A child without a rectangle ends the descent: rectangles below it see no parent rectangle
    // and do not depend on this one.
    if (auto* rect = child->GetComponent<UiRect>()) {
      rect->ApplyLayoutRecursive();
    }
  }
}

void UiRect::Changed(bool sizeChanged) {
  if (sizeChanged) {
    ApplyLayoutRecursive();
  } else {
    ApplyLayout();
  }
}

void UiRect::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void UiRect::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  Sync();
  anchorMin_ = Finite(min);
  anchorMax_ = Finite(max);
  Changed(true);
}

void UiRect::SetPivot(Vec2 v) {
  if (v == pivot_) return;
  Sync();
  pivot_ = Finite(v);
  // The size stays the same, but Rect() shifts around the new pivot and the children's reference
  // points shift with it, so they need the recursive pass.
  Changed(true);
}

void UiRect::SetAnchoredPosition(Vec2 v) {
  // Must come before the assignment: otherwise the Sync in ApplyLayout could find an outside move
  // and overwrite the new value with it.
  Sync();
  anchoredPosition_ = Finite(v);
  Changed(false);
}

void UiRect::SetSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  Sync();
  sizeDelta_ = Finite(v);
  Changed(true);
}

// Adds only what is missing, which keeps the anchors' share intact. With a share of 200 and a
// delta of -20, asking for 150 gives -20 + (150 - 180) = -50.
void UiRect::SetSize(Vec2 size) { SetSizeDelta(sizeDelta_ + (Finite(size) - Size())); }

Canvas* UiRect::GetCanvas() const {
  Canvas* root = nullptr;
  for (const SceneObject* o = &Object(); o; o = o->Parent()) {
    // Later hits replace earlier ones, so the topmost canvas wins over nested ones.
    if (auto* canvas = o->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

Affine2 UiRect::CanvasMatrix() const {
  const SceneObject* stop = nullptr;
  if (Canvas* canvas = GetCanvas()) stop = &canvas->Object();
  Affine2 m;
  // Each ancestor multiplies from the left, so a point passes through its own object's matrix
  // first. The canvas object's matrix is left out; without a canvas the walk runs to the scene
  // root.
  for (const SceneObject* o = &Object(); o && o != stop; o = o->Parent()) m = o->LocalMatrix() * m;
  return m;
}

void UiRect::CanvasCorners(Vec2 out[4]) const {
  UiArea r = Rect();
  Affine2 m = CanvasMatrix();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.height});
  out[2] = m.Apply({r.x + r.width, r.y + r.height});
  out[3] = m.Apply({r.x + r.width, r.y});
}

void UiRect::WorldCorners(Vec2 out[4]) const {
  CanvasCorners(out);
  Canvas* canvas = GetCanvas();
  if (!canvas) return;
  Affine2 m = canvas->CanvasToWorldMatrix();
  for (int i = 0; i < 4; ++i) out[i] = m.Apply(out[i]);
}

void UiRect::ScreenCorners(Vec2 out[4]) const {
  CanvasCorners(out);
  Canvas* canvas = GetCanvas();
  if (!canvas) return;
  Affine2 m = canvas->CanvasToScreenMatrix();
  for (int i = 0; i < 4; ++i) out[i] = m.Apply(out[i]);
}

bool UiRect::ScreenToLocal(Vec2 screen, Vec2& local) const {
  Canvas* canvas = GetCanvas();
  if (!canvas) return false;
  local = (canvas->CanvasToScreenMatrix() * CanvasMatrix()).Inverse().Apply(screen);
  return true;
}

Vec2 UiRect::LocalToScreen(Vec2 local) const {
  Canvas* canvas = GetCanvas();
  if (!canvas) return local;
  return (canvas->CanvasToScreenMatrix() * CanvasMatrix()).Apply(local);
}

bool UiRect::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  return ScreenToLocal(screen, local) && Rect().Contains(local);
}

UiRect& UiRect::Create(std::string name, SceneObject* parent) {
  SceneObject& object = Engine::Get().CreateObject(std::move(name), parent);
  return object.AddComponent<UiRect>();
}

SW_REGISTER_COMPONENT(UiRect);

namespace {

template <class Fn>
ClipProperties::Setter OnRect(Fn fn) {
  // The comma expression runs the setter and yields true; an object without a rectangle reports
  // false.
  return [fn](SceneObject& o, const ClipValue& v) {
    auto* rect = o.GetComponent<UiRect>();
    return rect ? (fn(*rect, v), true) : false;
  };
}

// The variable exists only so that its initialiser registers the properties during static
// initialisation.
[[maybe_unused]] const bool g_clipProperties = [] {
  using K = ClipValueKind;
  ClipProperties::Register("anchoredPosition", K::Vec2, OnRect([](UiRect& r, const ClipValue& v) {
    r.SetAnchoredPosition(v.v);
  }));
  ClipProperties::Register("anchoredPositionX", K::Float, OnRect([](UiRect& r, const ClipValue& v) {
    // The other axis is read back, so separate X and Y tracks can drive one rectangle without
    // undoing each other.
    r.SetAnchoredPosition({v.f, r.AnchoredPosition().y});
  }));
  ClipProperties::Register("anchoredPositionY", K::Float, OnRect([](UiRect& r, const ClipValue& v) {
    r.SetAnchoredPosition({r.AnchoredPosition().x, v.f});
  }));
  ClipProperties::Register("sizeDelta", K::Vec2, OnRect([](UiRect& r, const ClipValue& v) { r.SetSizeDelta(v.v); }));
  ClipProperties::Register("width", K::Float, OnRect([](UiRect& r, const ClipValue& v) { r.SetWidth(v.f); }));
  ClipProperties::Register("height", K::Float, OnRect([](UiRect& r, const ClipValue& v) { r.SetHeight(v.f); }));
  return true;
}();

}  // namespace

}  // namespace sw
