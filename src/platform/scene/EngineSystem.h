#pragma once

namespace sw {

class SceneObject;

// A service the engine drives at fixed points of each frame (physics, rendering, UI, audio).
// Systems run in ascending Order() at every point.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int Order() const { return 0; }
  // Start of the frame, before any component runs: input is gathered and dispatched here.
  virtual void BeginFrame() {}
  // One fixed step, after every component's OnFixedUpdate: the world steps, contacts are sent.
  virtual void FixedStep(float /*dt*/) {}
  // After LateUpdate: draw.
  virtual void Render() {}
  // After deferred destruction at the end of the frame.
  virtual void EndFrame() {}
  // An object is about to be freed (its components have had OnDestroy).
  virtual void ObjectFreed(SceneObject& /*object*/) {}
};

}  // namespace sw
