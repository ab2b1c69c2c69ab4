/*
 * Turns queued pointer events into calls on the UI receivers under them. BeginFrame takes the
 * frame's events and refreshes the layouts, then Dispatch hands each event to Down, Move or Up.
 * Down picks a press and a drag receiver from the topmost graphic hit and stores them in pointers_
 * under the pointer's id. Move and Up work from that entry, so a gesture stays with the receivers
 * it began on even after the pointer leaves them. Handlers may destroy objects, which is why
 * receivers are kept as Refs and fetched again after a callback.
 */
#include "platform/ui/UiEventSystem.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/text/Font.h"
#include "platform/ui/UiGraphic.h"

namespace sw {
namespace {

// The nearest receiver on the object or above it that wants `kind` and accepts the pointer now.
UiPointerReceiver* FindReceiver(SceneObject* start, unsigned kind) {
  for (SceneObject* o = start; o; o = o->Parent()) {
    for (const auto& component : o->Components()) {
      auto* receiver = dynamic_cast<UiPointerReceiver*>(component.get());
      // `kind` may combine several bits, and one shared bit is enough. A receiver that refuses the
      // pointer is passed over and the search goes on upwards.
      if (receiver && (receiver->PointerKinds() & kind) && receiver->AcceptsPointer()) return receiver;
    }
  }
  return nullptr;
}

bool Alive(UiPointerReceiver* r) { return r && r->IsActiveAndEnabled(); }

}  // namespace

UiEventSystem::~UiEventSystem() {
  // The window's renderer may go with the engine; glyph textures must not outlive it.
  FontLibrary::Get().Atlas().DropTextures();
}

UiGraphic* UiEventSystem::Raycast(Vec2 screen) {
  std::vector<Canvas*> canvases;
  Canvas::RootCanvasesTopFirst(canvases);
  for (Canvas* canvas : canvases) {
    Canvas::Hit hit;
    if (canvas->Raycast(screen, hit)) return hit.graphic;
  }
  return nullptr;
}

void UiEventSystem::BeginFrame() {
  std::vector<PointerEvent> events = Engine::Get().Input().TakePointers();
  // Every frame, so grids and canvas sizes are current for gameplay code in headless runs too.
  Canvas::UpdateAllLayouts();
  for (const PointerEvent& e : events) Dispatch(e);
}

void UiEventSystem::Dispatch(const PointerEvent& e) {
  switch (e.phase) {
    case PointerPhase::Down: Down(e); break;
    case PointerPhase::Move: Move(e); break;
    case PointerPhase::Up: Up(e); break;
  }
}

bool UiEventSystem::IsPointerCaptured(int pointerId) const { return pointers_.count(pointerId) != 0; }

UiPointerReceiver* UiEventSystem::PressedReceiver(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.press.Get();
}

// An entry is made only when a press or drag receiver is found; without one, later moves and ups
// of this pointer are ignored. A repeated down closes the old gesture at its last known position,
// so that up has a zero delta and can still click.
void UiEventSystem::Down(const PointerEvent& e) {
  // A second down of the same pointer (a lost up) ends the first.
  if (pointers_.count(e.pointerId)) Up({PointerPhase::Up, pointers_[e.pointerId].pointer.position, e.pointerId});
  UiGraphic* hit = Raycast(e.position);
  if (!hit) return;
  PointerState state;
  state.pointer = {e.pointerId, e.position, e.position, {}};
  UiPointerReceiver* press = FindReceiver(&hit->Object(), UiPointerReceiver::kPress | UiPointerReceiver::kClick);
  // Searched apart from the press, so a button can take the press while a list above it takes the
  // drag.
  UiPointerReceiver* drag = FindReceiver(&hit->Object(), UiPointerReceiver::kDrag);
  if (!press && !drag) return;
  state.press = Ref<UiPointerReceiver>(press);
  state.drag = Ref<UiPointerReceiver>(drag);
  // Stored before the callback, so PressedReceiver already answers inside OnPointerDown.
  pointers_[e.pointerId] = state;
  if (press && (press->PointerKinds() & UiPointerReceiver::kPress)) press->OnPointerDown(state.pointer);
}

void UiEventSystem::Move(const PointerEvent& e) {
  auto it = pointers_.find(e.pointerId);
  if (it == pointers_.end()) return;
  PointerState& s = it->second;
  // Must come before the position is overwritten, or the delta would be zero.
  s.pointer.delta = e.position - s.pointer.position;
  s.pointer.position = e.position;
  UiPointerReceiver* drag = s.drag.Get();
  if (!Alive(drag)) return;
  if (!s.dragging) {
    UiPointerReceiver* press = s.press.Get();
    const bool same = drag == press;
    // Measured from the press point, not the last event: with a threshold of 10, a press at (100,
    // 100) starts dragging at (106, 108). A receiver that takes both press and drag skips this,
    // starts at the first move and can still be clicked on release.
    if (!same && Vec2::Distance(e.position, s.pointer.pressPosition) < dragThreshold) return;
    if (!same && Alive(press)) {
      // The drag takes the pointer over: the press ends without a click.
      UiPointer cancelled = s.pointer;
      // Cleared before the callback, so Up finds no press to click later.
      s.press = {};
      if (press->PointerKinds() & UiPointerReceiver::kPress) press->OnPointerUp(cancelled);
    }
    s.dragging = true;
    drag->OnBeginDrag(s.pointer);
    if (!Alive(s.drag.Get())) return;
  }
  drag->OnDrag(s.pointer);
}

void UiEventSystem::Up(const PointerEvent& e) {
  auto it = pointers_.find(e.pointerId);
  if (it == pointers_.end()) return;
  PointerState s = it->second;
  // Erased before any handler runs, so handlers see the pointer as released; the copy in `s`
  // carries the rest of the gesture.
  pointers_.erase(it);
  s.pointer.delta = e.position - s.pointer.position;
  s.pointer.position = e.position;
  UiPointerReceiver* press = s.press.Get();
  if (Alive(press)) {
    if (press->PointerKinds() & UiPointerReceiver::kPress) press->OnPointerUp(s.pointer);
    press = s.press.Get();  // the up handler may have destroyed it
    if (Alive(press) && (press->PointerKinds() & UiPointerReceiver::kClick)) {
      UiGraphic* over = Raycast(e.position);
      // The release may land on another graphic, such as a label inside the button, as long as its
      // nearest click receiver is the pressed one.
      if (over && FindReceiver(&over->Object(), UiPointerReceiver::kClick) == press) {
        // Copied first because OnClick may destroy the object before the trace is written.
        std::string name = press->Object().Name();
        press->OnClick(s.pointer);
        Engine::Get().GetTrace().Write("ui_click", {{"object", name}});
      }
    }
  }
  UiPointerReceiver* drag = s.drag.Get();
  // Tests only for null, so a receiver disabled during its drag still gets the end that matches
  // OnBeginDrag.
  if (s.dragging && drag) drag->OnEndDrag(s.pointer);
}

}  // namespace sw
