#pragma once
#include <map>

#include "platform/scene/EngineSystem.h"
#include "platform/device/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiPointerReceiver.h"

namespace sw {

class UiGraphic;

// Routes the frame's pointer events to UI receivers (see UiPointerReceiver for the rules).
// Canvases are searched topmost first; the first graphic hit stops the search, whether or not
// a receiver takes the event. Clicks are traced as "ui_click" with the receiver's object name.
class UiEventSystem : public EngineSystem {
 public:
  // After the input script (-100) and the window (-90) have queued the frame's events.
  static constexpr int kOrder = -50;
  // Design pixels a pointer must move before a drag starts on a receiver other than the
  // pressed one.
  float dragThreshold = 10;

  UiEventSystem() = default;
  ~UiEventSystem() override;

  int Order() const override { return kOrder; }
  // Lays the canvases out, then routes every queued pointer event.
  void BeginFrame() override;

  // Routes one event now (the canvases' layout is not refreshed).
  void Dispatch(const PointerEvent& event);

  // The topmost graphic under a screen point on any canvas, or null.
  static UiGraphic* Raycast(Vec2 screen);
  // Whether a pointer is held down on something of the UI.
  bool IsPointerCaptured(int pointerId) const;
  // The receiver a pointer's press went to, while it is held.
  UiPointerReceiver* PressedReceiver(int pointerId) const;

 private:
  struct PointerState {
    Ref<UiPointerReceiver> press;
    Ref<UiPointerReceiver> drag;
    UiPointer pointer;
    bool dragging = false;
  };
  void Down(const PointerEvent& e);
  void Move(const PointerEvent& e);
  void Up(const PointerEvent& e);
  std::map<int, PointerState> pointers_;
};

}  // namespace sw
