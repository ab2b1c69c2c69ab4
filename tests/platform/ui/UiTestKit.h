#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPointerReceiver.h"
#include "platform/ui/UiRect.h"

namespace sw::test {

// Records the pointer events it receives, as "down", "up", "click", "begin", "drag", "end".
class RecordingReceiver : public UiPointerReceiver {
 public:
  unsigned kinds = kAll;
  std::vector<std::string> events;
  std::vector<Vec2> positions;

  unsigned PointerKinds() const override { return kinds; }
  void OnPointerDown(const UiPointer& p) override { Record("down", p); }
  void OnPointerUp(const UiPointer& p) override { Record("up", p); }
  void OnClick(const UiPointer& p) override { Record("click", p); }
  void OnBeginDrag(const UiPointer& p) override { Record("begin", p); }
  void OnDrag(const UiPointer& p) override { Record("drag", p); }
  void OnEndDrag(const UiPointer& p) override { Record("end", p); }

  std::string Joined() const {
    std::string out;
    for (const auto& e : events) out += (out.empty() ? "" : " ") + e;
    return out;
  }

 private:
  void Record(const char* what, const UiPointer& p) {
    events.emplace_back(what);
    positions.push_back(p.position);
  }
};

// A headless engine with one screen canvas of the design size (1080 x 1920, scale 1, origin at
// the screen centre) and the UI event system; pointers are pushed as the window would.
class UiFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    events_ = &engine().AddSystem<UiEventSystem>();
    canvas_ = &MakeCanvas("Canvas");
  }
  Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    UiRect& root = UiRect::Create(name);
    auto& c = root.Object().AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
  }

  // A rectangle under `parent` (the canvas when null) with centred anchors unless given.
  UiRect& Rect(const std::string& name, SceneObject* parent, Vec2 position, Vec2 size, Vec2 anchorMin = {0.5f, 0.5f},
               Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
    UiRect& r = UiRect::Create(name, parent ? parent : &canvas_->Object());
    r.SetAnchors(anchorMin, anchorMax);
    r.SetPivot(pivot);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    return r;
  }

  // A rectangle with a pointer catcher and a recording receiver.
  RecordingReceiver& Target(const std::string& name, SceneObject* parent, Vec2 position, Vec2 size) {
    UiRect& r = Rect(name, parent, position, size);
    r.Object().AddComponent<UiPointerCatcher>();
    return r.Object().AddComponent<RecordingReceiver>();
  }

  void Push(PointerPhase phase, Vec2 screen, int id = 0) { engine().Input().Push(PointerEvent{phase, screen, id}); }
  // A whole tap at one point, dispatched in one frame.
  void Tap(Vec2 screen) {
    Push(PointerPhase::Down, screen);
    Push(PointerPhase::Up, screen);
    engine().RunFrames(1);
  }
  void Frame() { engine().RunFrames(1); }

  // The screen point of a canvas point (y up from the screen centre).
  static Vec2 Screen(Vec2 canvas) { return {540 + canvas.x, 960 - canvas.y}; }

  Canvas* canvas_ = nullptr;
  UiEventSystem* events_ = nullptr;
};

}  // namespace sw::test
