#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Clock.h"
#include "platform/scene/EngineSystem.h"
#include "platform/device/Input.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/Resources.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/TimerSet.h"
#include "platform/core/Trace.h"

namespace sw {

class CameraRegistry;
class CanvasRegistry;
class ClipCache;
class Device;
class DrawableRegistry;
class Layers;
class PhysicsWorld;
class PrefStore;
class Random;
class Renderer;
class SpriteLibrary;

struct EngineOptions {
  bool headless = true;
  std::filesystem::path resourceRoot;
};

// The engine: owns every scene object, the scenes, the clocks, routines and timers, the run's
// state (random numbers, device facts, layers, sprites, clips, the drawable, camera and canvas
// registries), and runs the frame. One engine exists at a time. Components reach theirs through
// their object (Component::GetEngine()); code outside the object tree uses Engine::Get().
// Everything the engine owns is made with it and goes with it: a second engine starts clean.
//
// One frame, in order:
//   1. systems' BeginFrame (input is dispatched)
//   2. pending OnStart calls
//   3. fixed steps through the accumulator: every OnFixedUpdate, then systems' FixedStep (physics
//      steps, contacts are sent); at most Clock::maxStepsPerFrame steps, the rest is dropped
//   4. pending OnStart calls (components created during the steps)
//   5. every OnUpdate, then routines, then due timers
//   6. every OnLateUpdate
//   7. systems' Render
//   8. deferred destruction (OnDisable, OnDestroy, free), scene loads and unloads advance,
//      systems' EndFrame
//   9. log lines other threads wrote during the frame go into the trace, stamped with this frame;
//      systems added or removed during the frame join or leave the list
// A system added during a frame (by a hook, say) is reachable through GetSystem at once but is
// first driven at step 1 of the next frame; one removed during a frame is no longer driven nor
// found, and is freed at step 9. Outside a frame both take effect at once.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static Engine* TryGet();

  const EngineOptions& Options() const { return options_; }
  bool Headless() const { return options_.headless; }

  // Objects. A new root goes into the active scene (or the app-wide scene when none is loaded).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Deferred to the end of the frame; children go with their parent; safe to call twice.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  // Frees at once, running the hooks (scene teardown and tests); never call from inside a hook
  // of the object itself.
  void DestroyImmediate(SceneObject* object);
  SceneObject* FindObject(int id) const;
  Component* FindComponent(int id) const;
  size_t ObjectCount() const { return objects_.size(); }
  // The first root object of that name in the loaded scenes (app-wide ones included), or a
  // path below it ("Canvas/Panel").
  SceneObject* Find(std::string_view path) const;
  // The first component of type T on a live object of any loaded scene, inactive ones included.
  template <class T> T* FindFirst() const;
  void ForEachRoot(const std::function<void(SceneObject&)>& fn) const;

  // Templates and scenes.
  TemplateLibrary& Templates() { return templates_; }
  SceneObject* Instantiate(std::string_view templatePath, SceneObject* parent = nullptr) {
    return templates_.Instantiate(templatePath, parent);
  }
  SceneManager& Scenes() { return scenes_; }

  // Clocks.
  const Clock& GetClock() const { return clock_; }
  Clock& MutableClock() { return clock_; }
  double Time() const { return clock_.time; }
  int64_t FrameCount() const { return clock_.frame; }

  // Runs one frame. `realDelta` is used in a window (capped); headless frames use the fixed delta.
  void Frame(double realDelta = 0);
  void RunFrames(int count);
  // Runs frames until engine time reaches `seconds` from now.
  void RunSeconds(double seconds);

  // The engine owns its systems and frees them after every object is gone, in reverse order.
  EngineSystem& AddSystem(std::unique_ptr<EngineSystem> system);
  template <class T, class... Args> T& AddSystem(Args&&... args) {
    return static_cast<T&>(AddSystem(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  void RemoveSystem(EngineSystem* system);
  template <class T> T* GetSystem() const {
    for (const auto* list : {&systems_, &addedSystems_}) {
      for (const SystemSlot& slot : *list) {
        if (slot.removed) continue;
        if (auto* t = dynamic_cast<T*>(slot.system.get())) return t;
      }
    }
    return nullptr;
  }

  Resources& GetResources() { return resources_; }
  Trace& GetTrace() { return trace_; }
  InputQueue& Input() { return input_; }
  TimerSet& Timers() { return timers_; }
  RoutineScheduler& Routines() { return routines_; }

  // The run's state. Names are qualified: these accessors share their types' names.
  sw::Random& Random() { return *random_; }
  sw::Device& Device() { return *device_; }
  sw::Layers& Layers() { return *layers_; }
  SpriteLibrary& Sprites() { return *sprites_; }
  ClipCache& Clips() { return *clips_; }
  DrawableRegistry& Drawables() { return *drawables_; }
  CameraRegistry& Cameras() { return *cameras_; }
  CanvasRegistry& Canvases() { return *canvases_; }
  // The window's renderer, when there is one; the window sets it.
  sw::Renderer* Renderer() const { return renderer_; }
  void SetRenderer(sw::Renderer* renderer) { renderer_ = renderer; }
  // The physics world among the systems, if any; the world sets it while it exists.
  PhysicsWorld* Physics() const { return physics_; }
  void SetPhysics(PhysicsWorld* world) { physics_ = world; }

  // The run's preference store; tests and tools may run without one.
  void SetPrefs(std::unique_ptr<PrefStore> prefs);
  PrefStore* Prefs() const { return prefs_.get(); }

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // A fault (an exception) left a frame: it was logged as a fault, then passed on to the caller.
  bool FaultReported() const { return faultReported_; }

  // Writes a "state" trace line (frame, time, loaded scenes, object count, then the fields of
  // every state writer).
  void TraceState();
  // Units built on the engine add fields to the "state" line: each writer gets the line's
  // fields (a JSON object holding the engine's own) and adds its own, in the order the writers
  // were added. Returns an id for RemoveStateWriter; a writer may remove itself while writing.
  int AddStateWriter(std::function<void(Json&)> writer);
  void RemoveStateWriter(int id);

 private:
  void RunFrame(double realDelta);
  friend class SceneObject;
  friend class Component;
  friend class SceneManager;
  friend class ObjectBuilder;

  // A new object linked under `parent` or as a root of `scene`, with no hook run yet: the
  // template builder builds whole trees so, then calls RefreshBuilt on each outer root.
  SceneObject& NewObject(std::string name, SceneObject* parent, Scene* scene, bool active = true);
  void RefreshBuilt(SceneObject& root);
  Scene* DefaultScene();
  void RegisterComponent(Component& c);
  // Hook plumbing, called by SceneObject and Component.
  void ActivateComponent(Component& c);    // OnCreate (first time), OnEnable, queue OnStart
  void DeactivateComponent(Component& c);  // OnDisable
  void RunStarts();
  void ProcessDestroyQueue();
  // The one teardown of components: of every object listed (parents before children), or only
  // `only`. They stop (routines, timers, OnDisable), then OnDestroy runs children first, then the
  // engine forgets them; `only` is freed here, the objects' components go with their objects.
  void TearDown(const std::vector<SceneObject*>& objects, Component* only);
  void FreeObject(SceneObject* object);
  void CollectSubtree(SceneObject* object, std::vector<SceneObject*>& out);
  template <class Fn> void ForEachRunning(Fn fn);
  template <class Fn> void ForEachSystem(Fn fn, bool withAdded = false);
  void ApplySystemChanges();

  EngineOptions options_;
  Clock clock_;
  double accumulator_ = 0;
  double nextStateTrace_ = 1.0;
  int64_t lastStateFrame_ = -1;
  int nextId_ = 1;
  std::unordered_map<int, std::unique_ptr<SceneObject>> objects_;
  std::unordered_map<int, Component*> components_;
  std::vector<Component*> running_;  // update list; null holes are compacted between passes
  size_t runningHoles_ = 0;
  int iterating_ = 0;
  std::vector<Component*> startQueue_;
  std::vector<int> destroyQueue_;           // object ids
  std::vector<int> componentDestroyQueue_;  // component ids
  struct SystemSlot {
    std::unique_ptr<EngineSystem> system;
    bool removed = false;
  };
  std::vector<SystemSlot> systems_;       // driven, in Order(); changed only by ApplySystemChanges
  std::vector<SystemSlot> addedSystems_;  // added while a frame or a walk of the systems was under way
  int walkingSystems_ = 0;
  bool inFrame_ = false;
  Resources resources_;
  Trace trace_;
  InputQueue input_;
  TimerSet timers_;
  RoutineScheduler routines_;
  SceneManager scenes_;
  TemplateLibrary templates_;
  bool quitRequested_ = false;
  bool faultReported_ = false;
  struct StateWriter {
    int id = 0;
    // Shared, so a writer runs to its end even if the list grows under it; null once removed
    // during a write.
    std::shared_ptr<std::function<void(Json&)>> write;
  };
  std::vector<StateWriter> stateWriters_;
  int nextStateWriter_ = 1;
  bool writingState_ = false;
  std::unique_ptr<PrefStore> prefs_;
  // The destructor frees every object before these go.
  std::unique_ptr<sw::Random> random_;
  std::unique_ptr<sw::Device> device_;
  std::unique_ptr<sw::Layers> layers_;
  std::unique_ptr<SpriteLibrary> sprites_;
  std::unique_ptr<ClipCache> clips_;
  std::unique_ptr<DrawableRegistry> drawables_;
  std::unique_ptr<CameraRegistry> cameras_;
  std::unique_ptr<CanvasRegistry> canvases_;
  sw::Renderer* renderer_ = nullptr;
  PhysicsWorld* physics_ = nullptr;
};

template <class T>
T* Engine::FindFirst() const {
  T* found = nullptr;
  ForEachRoot([&](SceneObject& root) {
    if (!found && !root.IsDestroyRequested()) found = root.GetComponentInChildren<T>();
  });
  return found;
}

}  // namespace sw
