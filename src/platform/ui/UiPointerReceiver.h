#pragma once
#include "platform/scene/Component.h"
#include "platform/core/Math.h"

namespace sw {

// A pointer as the UI event system hands it to receivers. Positions are design-screen pixels
// (1080 x 1920, origin top-left, y down); UiRect::ScreenToLocal maps them into a rectangle.
struct UiPointer {
  int id = 0;
  Vec2 position;       // now
  Vec2 pressPosition;  // where it went down
  Vec2 delta;          // since the previous event of this pointer
};

// A component that takes pointer events. The event system hit-tests the canvases for the
// topmost graphic under the pointer, then looks for a receiver on that graphic's object or its
// ancestors, nearest first, separately for presses, drags and clicks:
// - the press receiver gets OnPointerDown, and OnPointerUp when the pointer lifts, wherever it is;
// - the drag receiver gets OnBeginDrag, OnDrag and OnEndDrag, even outside its rectangle. When it
//   is also the press receiver, dragging starts with the first move; otherwise once the pointer
//   has moved past the drag threshold, and the press is then cancelled (OnPointerUp, no click);
// - OnClick goes to the press receiver when the pointer lifts over a graphic whose click receiver
//   is that same receiver.
// Receivers that do not accept the pointer now (disabled, non-interactable) are passed over.
class UiPointerReceiver : public Component {
 public:
  enum Kind : unsigned { kPress = 1, kDrag = 2, kClick = 4, kAll = 7 };

  // The kinds of event it wants.
  virtual unsigned PointerKinds() const { return kAll; }
  virtual bool AcceptsPointer() const { return IsActiveAndEnabled(); }

  virtual void OnPointerDown(const UiPointer&) {}
  virtual void OnPointerUp(const UiPointer&) {}
  virtual void OnClick(const UiPointer&) {}
  virtual void OnBeginDrag(const UiPointer&) {}
  virtual void OnDrag(const UiPointer&) {}
  virtual void OnEndDrag(const UiPointer&) {}
};

}  // namespace sw
