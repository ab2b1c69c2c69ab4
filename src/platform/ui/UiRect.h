#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

class Canvas;

// An axis-aligned rectangle: (x, y) is the bottom-left corner, y up.
struct UiArea {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const UiArea&) const = default;
};

// The layout rectangle of a UI object, in canvas units with y up. The anchors are fractions of
// the parent's rectangle; the pivot is a fraction of this rectangle. The size is the anchors'
// span of the parent plus `sizeDelta`; the anchored position is the pivot's offset from the
// anchors' reference point (the anchor box at the pivot's fractions).
//
// The rectangle owns its object's local position: it writes reference + anchored position
// whenever the layout changes. A local position set from outside (a tween, a clip) is taken
// back as a new anchored position. A canvas root keeps the position its scene gives it.
class UiRect : public Component {
 public:
  static void Reflect(TypeBuilder<UiRect>& t);
  // A new object with a rectangle, under `parent` (a root of the active scene when null).
  static UiRect& Create(std::string name, SceneObject* parent = nullptr);

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const;
  Vec2 SizeDelta() const { return sizeDelta_; }

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  // Sets the size delta so that Size() becomes `size` under the current parent.
  void SetSize(Vec2 size);
  void SetWidth(float width) { SetSize({width, Size().y}); }
  void SetHeight(float height) { SetSize({Size().x, height}); }

  Vec2 Size() const;
  // The rectangle in the object's local space: the pivot sits at the origin.
  UiArea Rect() const;
  // The parent's rectangle, or null when the parent has none (then it counts as an empty
  // rectangle at the parent's origin).
  UiRect* ParentRect() const;

  // The root canvas this rectangle draws on (the nearest ancestor canvas with no canvas above).
  Canvas* GetCanvas() const;
  // Local space -> the canvas's space (canvas units, origin at the canvas object, y up).
  Affine2 CanvasMatrix() const;
  // Corners bottom-left, top-left, top-right, bottom-right.
  void CanvasCorners(Vec2 out[4]) const;
  void WorldCorners(Vec2 out[4]) const;
  void ScreenCorners(Vec2 out[4]) const;
  // Design-screen pixels (origin top-left, y down) <-> this rectangle's local space; false when
  // the rectangle is on no canvas.
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;
  Vec2 LocalToScreen(Vec2 local) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  // Writes the local position from the layout; then the same for every descendant rectangle.
  void ApplyLayout();
  void ApplyLayoutRecursive();

 protected:
  void OnCreate() override { ApplyLayoutRecursive(); }

 private:
  Vec2 Reference() const;
  bool OwnsPosition() const;
  // Adopts a local position written by someone else as the new anchored position.
  void Sync() const;
  void Changed(bool sizeChanged);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  mutable Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  mutable bool written_ = false;
  mutable Vec2 writtenPosition_{};
  mutable Vec2 writtenReference_{};
};

}  // namespace sw
