/*
 * Owns the scene objects and systems and drives them through each frame. Objects and components
 * are found by id in two maps, and activation places components in a running list and a start
 * queue that the frame walks. Within a frame the order is input, starts, fixed steps, updates,
 * routines and timers, late updates, rendering, then destruction and scene changes. Hooks may
 * create, switch off or destroy things at almost any point, so removals leave empty slots or wait
 * in queues until no walk depends on them.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/device/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/render/ClipCache.h"
#include "platform/render/Drawable.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Canvas.h"

namespace sw {
namespace {
// Set by the constructor and cleared at the very end of the destructor, so hooks and system
// destructors run during teardown can still reach the engine.
Engine* g_current = nullptr;
}

SceneObject* FindObjectInstance(int id) {
  return g_current ? g_current->FindObject(id) : nullptr;
}

Component* FindComponentInstance(int id) {
  return g_current ? g_current->FindComponent(id) : nullptr;
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      resources_(options_.resourceRoot),
      scenes_(*this),
      templates_(*this),
      random_(std::make_unique<sw::Random>()),
      device_(std::make_unique<sw::Device>()),
      layers_(std::make_unique<sw::Layers>()),
      sprites_(std::make_unique<SpriteLibrary>(resources_)),
      clips_(std::make_unique<ClipCache>(resources_)),
      drawables_(std::make_unique<DrawableRegistry>()),
      cameras_(std::make_unique<CameraRegistry>()),
      canvases_(std::make_unique<CanvasRegistry>()) {
  // Throwing here skips the destructor, so the engine that already exists stays registered.
  if (g_current) throw std::logic_error("only one Engine may exist at a time");
  g_current = this;
  trace_.SetClock(&clock_.frame, &clock_.time);
}

Engine::~Engine() {
  // Tear down every scene (hooks still run, systems still exist), then the systems.
  for (Scene* scene : scenes_.Loaded()) {
    // A copy, because FreeObject unlinks each root while this loop runs.
    auto roots = scene->Roots();
    for (SceneObject* root : roots) FreeObject(root);
  }
  auto appRoots = scenes_.AppWide().Roots();
  for (SceneObject* root : appRoots) FreeObject(root);
  while (!objects_.empty()) FreeObject(objects_.begin()->second.get());
  // Brings systems still waiting to join into the main list, so the loop below frees them too,
  // highest order first.
  ApplySystemChanges();
  while (!systems_.empty()) {
    // Popped before it is freed, so a destructor that looks for systems never finds itself.
    std::unique_ptr<EngineSystem> last = std::move(systems_.back().system);
    systems_.pop_back();
    last.reset();
  }
  // Comes after the hooks and system destructors, so preferences they change are still written.
  if (prefs_) prefs_->Flush();
  prefs_.reset();
  g_current = nullptr;
}

void Engine::SetPrefs(std::unique_ptr<PrefStore> prefs) { prefs_ = std::move(prefs); }

Engine& Engine::Get() {
  if (!g_current) throw std::logic_error("no Engine exists");
  return *g_current;
}

Engine* Engine::TryGet() { return g_current; }

// Only registers and links the object. Its active state is not worked out until RefreshBuilt,
// which lets a caller finish building before activation.
SceneObject& Engine::NewObject(std::string name, SceneObject* parent, Scene* scene, bool active) {
  int id = nextId_++;
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, id, std::move(name)));
  SceneObject& object = *owned;
  objects_.emplace(id, std::move(owned));
  object.activeSelf_ = active;
  object.Link(parent, scene);
  return object;
}

void Engine::RefreshBuilt(SceneObject& root) { root.RefreshActive(root.ParentActive()); }

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
  SceneObject& object = NewObject(std::move(name), parent, parent ? nullptr : DefaultScene());
  RefreshBuilt(object);
  return object;
}

Scene* Engine::DefaultScene() { return scenes_.Active() ? scenes_.Active() : &scenes_.AppWide(); }

// Objects and components draw from one counter, so an id belongs to one or the other. The map
// holds a plain pointer; the object owns the component, and TearDown must erase the entry before
// it is freed.
void Engine::RegisterComponent(Component& c) {
  c.id_ = nextId_++;
  components_.emplace(c.id_, &c);
}

SceneObject* Engine::FindObject(int id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second.get();
}

Component* Engine::FindComponent(int id) const {
  auto it = components_.find(id);
  return it == components_.end() ? nullptr : it->second;
}

void Engine::ForEachRoot(const std::function<void(SceneObject&)>& fn) const {
  for (size_t i = 0; i < scenes_.LoadedCount(); ++i) {
    for (SceneObject* root : scenes_.LoadedAt(i)->Roots()) fn(*root);
  }
  for (SceneObject* root : const_cast<SceneManager&>(scenes_).AppWide().Roots()) fn(*root);
}

// "A/B/C" looks for a root "A" and then the path "B/C" below it. A root with the right name but no
// such path does not end the search, so a later root of the same name can still match. Loaded
// scenes come before the app-wide one.
SceneObject* Engine::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  // Walked here rather than through ForEachRoot: a std::function of this many captures allocates.
  auto match = [&](SceneObject* root) { return root->Name() == rootName ? root->FindPath(rest) : nullptr; };
  for (size_t i = 0; i < scenes_.LoadedCount(); ++i) {
    for (SceneObject* root : scenes_.LoadedAt(i)->Roots()) {
      if (SceneObject* found = match(root)) return found;
    }
  }
  for (SceneObject* root : const_cast<SceneManager&>(scenes_).AppWide().Roots()) {
    if (SceneObject* found = match(root)) return found;
  }
  return nullptr;
}

// OnCreate runs even for a disabled component, as long as its object is active.
void Engine::ActivateComponent(Component& c) {
  if (c.destroyed_) return;
  if (!c.created_) {
    // Set before the hook, so a nested activation does not create it twice. The hook may also
    // destroy the component or deactivate its object, hence the check after it.
    c.created_ = true;
    c.OnCreate();
    if (c.destroyed_ || !c.object_->ActiveInHierarchy()) return;
  }
  if (!c.enabled_ || c.running_) return;
  c.running_ = true;
  c.updateSlot_ = static_cast<int>(running_.size());
  running_.push_back(&c);
  c.OnEnable();
  // A component that has already started is not queued again, so switching it off and on repeats
  // OnEnable but not OnStart.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
  }
}

void Engine::DeactivateComponent(Component& c) {
  if (!c.running_) return;
  c.running_ = false;
  if (c.updateSlot_ >= 0) {
    // The slot is emptied, not erased: ForEachRunning may be walking the list, and the other
    // components' updateSlot_ values must stay right.
    running_[static_cast<size_t>(c.updateSlot_)] = nullptr;
    ++runningHoles_;
    c.updateSlot_ = -1;
  }
  c.OnDisable();
}

void Engine::RunStarts() {
  // OnStart may create more components; they start in the same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c) continue;
    // Cleared even if the component was switched off while waiting, so its next activation can
    // queue it again.
    c->startQueued_ = false;
    if (c->running_ && !c->started_) {
      c->started_ = true;
      c->OnStart();
    }
  }
  startQueue_.clear();
}

template <class Fn>
void Engine::ForEachRunning(Fn fn) {
  ++iterating_;
  // The count is fixed up front, so components that start running during the walk wait for the
  // next one.
  size_t n = running_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = running_[i];
    // started_ keeps updates from reaching a component before its OnStart.
    if (c && c->started_) fn(*c);
  }
  --iterating_;
  // Compacts only when no outer walk is in progress, and only when holes exceed both 64 and a
  // quarter of the list. With 65 holes, a list of 200 is compacted (260 > 200) but one of 300 is
  // not.
  if (iterating_ == 0 && runningHoles_ > 64 && runningHoles_ * 4 > running_.size()) {
    size_t w = 0;
    for (Component* c : running_) {
      if (!c) continue;
      c->updateSlot_ = static_cast<int>(w);
      running_[w++] = c;
    }
    running_.resize(w);
    runningHoles_ = 0;
  }
}

// Queues the id, not the pointer, so an object freed earlier by other means is simply not found
// later. The flag keeps repeated requests out of the queue.
void Engine::Destroy(SceneObject* object) {
  if (!object || object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyQueue_.push_back(object->id_);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyRequested_) return;
  component->destroyRequested_ = true;
  componentDestroyQueue_.push_back(component->id_);
}

void Engine::DestroyImmediate(SceneObject* object) {
  if (object) FreeObject(object);
}

// Parents come before their children, so walking the result backwards visits children first.
void Engine::CollectSubtree(SceneObject* object, std::vector<SceneObject*>& out) {
  out.push_back(object);
  for (SceneObject* child : object->children_) CollectSubtree(child, out);
}

// Ends the components of the given objects, or just `only` when it is set. It works in passes:
// stop everything, call OnDestroy, then drop the engine's references. Memory is freed here only in
// the `only` case.
void Engine::TearDown(const std::vector<SceneObject*>& objects, Component* only) {
  auto each = [only](SceneObject* o, auto fn) {
    // By index: a hook may add a component to a dying object.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!only || c == only) fn(*c);
    }
  };
  // Everything stops first, so no hook of the dying set sees a half-freed sibling run.
  for (SceneObject* o : objects) {
    each(o, [this](Component& c) {
      routines_.StopAll(c.id_);
      timers_.CancelAll(c.id_);
      DeactivateComponent(c);
    });
  }
  auto destroy = [this](Component& c) {
    if (c.destroyed_) return;
    DeactivateComponent(c);  // only one added by a hook of this teardown still runs here
    // Set before OnDestroy, so the later pass does not call the hook again and the component
    // cannot be reactivated from inside it.
    c.destroyed_ = true;
    if (c.created_) c.OnDestroy();
    // OnDestroy may have started timers or routines; they die too.
    routines_.StopAll(c.id_);
    timers_.CancelAll(c.id_);
  };
  // OnDestroy, children before parents.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) each(*it, destroy);
  for (SceneObject* o : objects) {
    each(o, [this, &destroy](Component& c) {
      destroy(c);  // added to a dying object by a hook of this teardown
      components_.erase(c.id_);
      // Replaced with null because RunStarts may be walking this queue by index; it skips nulls.
      std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
    });
  }
  if (only) {
    std::erase_if(only->object_->components_, [only](const std::unique_ptr<Component>& p) { return p.get() == only; });
  }
}

// Frees an object with everything below it. The hooks run while the hierarchy is still linked,
// then systems are told while the pointers are still valid, and only the last loop releases the
// memory.
void Engine::FreeObject(SceneObject* object) {
  std::vector<SceneObject*> subtree;
  CollectSubtree(object, subtree);
  // Marked up front, so a hook that calls Destroy on a dying object queues nothing.
  for (SceneObject* o : subtree) o->destroyRequested_ = true;
  TearDown(subtree, nullptr);
  object->Link(nullptr, nullptr);
  for (SceneObject* o : subtree) {
    ForEachSystem([o](EngineSystem& s) { s.ObjectFreed(*o); }, true);
  }
  // Last child first, so every unlink is cheap.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) (*it)->Link(nullptr, nullptr);
  for (SceneObject* o : subtree) objects_.erase(o->id_);
}

// Repeats until both queues are empty, since OnDisable and OnDestroy may request more. Each batch
// is taken out first, so new requests never grow a list being walked. An id freed earlier in the
// batch, such as a child of a destroyed parent, is not found and is skipped.
void Engine::ProcessDestroyQueue() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto componentIds = std::exchange(componentDestroyQueue_, {});
    for (int id : componentIds) {
      if (Component* c = FindComponent(id)) TearDown({c->object_}, c);
    }
    auto objectIds = std::exchange(destroyQueue_, {});
    for (int id : objectIds) {
      if (SceneObject* o = FindObject(id)) FreeObject(o);
    }
  }
}

// The returned reference stays valid when slots are moved, because they hold the system by
// pointer. During a frame or a walk the system waits in addedSystems_.
EngineSystem& Engine::AddSystem(std::unique_ptr<EngineSystem> owned) {
  EngineSystem& system = *owned;
  addedSystems_.push_back({std::move(owned)});
  if (!inFrame_ && walkingSystems_ == 0) ApplySystemChanges();
  return system;
}

// Only marks the slot, so a system may remove itself while it is being called. Walks skip it from
// then on.
void Engine::RemoveSystem(EngineSystem* system) {
  for (auto* list : {&systems_, &addedSystems_}) {
    for (SystemSlot& slot : *list) {
      if (slot.system.get() == system) slot.removed = true;
    }
  }
  if (!inFrame_ && walkingSystems_ == 0) ApplySystemChanges();
}

void Engine::ApplySystemChanges() {
  std::vector<std::unique_ptr<EngineSystem>> dead;
  for (auto* list : {&systems_, &addedSystems_}) {
    for (SystemSlot& slot : *list) {
      if (slot.removed) dead.push_back(std::move(slot.system));
    }
    std::erase_if(*list, [](const SystemSlot& slot) { return slot.removed; });
  }
  for (SystemSlot& slot : addedSystems_) {
    // upper_bound puts a newcomer after systems of equal order, so ties keep the order in which
    // they were added.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), slot.system->Order(),
                               [](int order, const SystemSlot& s) { return order < s.system->Order(); });
    systems_.insert(at, std::move(slot));
  }
  addedSystems_.clear();
  // Freed once the lists are whole again: a destructor may add or look up systems.
  while (!dead.empty()) dead.pop_back();
}

// Calls fn on every system in order, and on those still waiting to join when `withAdded` (a
// notice that a pointer is about to dangle concerns them too). The list stays fixed while it is
// walked: systems added or removed meanwhile wait for ApplySystemChanges.
template <class Fn>
void Engine::ForEachSystem(Fn fn, bool withAdded) {
  struct Walk {
    Engine& engine;
    explicit Walk(Engine& e) : engine(e) { ++engine.walkingSystems_; }
    // A destructor does the counting so it also happens when fn throws. Only the outermost walk
    // outside a frame applies the changes.
    ~Walk() {
      if (--engine.walkingSystems_ == 0 && !engine.inFrame_) engine.ApplySystemChanges();
    }
  } walk(*this);
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (!systems_[i].removed) fn(*systems_[i].system);
  }
  // By index: more may be added while these run.
  for (size_t i = 0; withAdded && i < addedSystems_.size(); ++i) {
    if (!addedSystems_[i].removed) fn(*addedSystems_[i].system);
  }
}

// Records the failing frame and rethrows, so the caller still has to handle the exception.
void Engine::Frame(double realDelta) {
  try {
    RunFrame(realDelta);
  } catch (const std::exception& e) {
    faultReported_ = true;
    Log::Fault(e.what(), "frame " + std::to_string(clock_.frame));
    throw;
  }
}

void Engine::RunFrame(double realDelta) {
  // A headless run ignores the real delta and so advances by the same amount each time. In a
  // window, a 2 s stall counts as 0.1 s with the default cap, and a negative delta as 0.
  float dt = options_.headless ? clock_.headlessDeltaTime
                               : static_cast<float>(std::clamp(realDelta, 0.0, double(clock_.maxDeltaTime)));
  clock_.deltaTime = dt;
  clock_.time += dt;
  ++clock_.frame;
  // Systems added or removed during the frame join or leave at its end, even when a hook throws.
  struct FrameScope {
    Engine& engine;
    explicit FrameScope(Engine& e) : engine(e) { engine.inFrame_ = true; }
    ~FrameScope() {
      engine.inFrame_ = false;
      engine.ApplySystemChanges();
    }
  } frameScope(*this);

  ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });
  RunStarts();

  accumulator_ += dt;
  int steps = 0;
  const double step = clock_.fixedDeltaTime;
  // With an empty accumulator and the default step of 1/60 s, a 0.05 s frame runs three steps.
  // Float rounding leaves the remainder a hair under one step after the second, and the slack lets
  // the third run now.
  while (accumulator_ + 1e-6 >= step && steps < clock_.maxStepsPerFrame) {
    clock_.inFixedStep = true;
    ForEachRunning([&](Component& c) { c.OnFixedUpdate(clock_.fixedDeltaTime); });
    ForEachSystem([&](EngineSystem& s) { s.FixedStep(clock_.fixedDeltaTime); });
    clock_.inFixedStep = false;
    accumulator_ -= step;
    ++steps;
  }
  // Otherwise time owed after a slow frame would keep later frames at the step limit.
  if (steps == clock_.maxStepsPerFrame && accumulator_ >= step) accumulator_ = 0;  // drop the backlog
  // Components created in the fixed steps start here, in time for this frame's OnUpdate. The call
  // after the timers does the same for OnLateUpdate.
  RunStarts();

  ForEachRunning([&](Component& c) { c.OnUpdate(dt); });
  routines_.Resume(clock_.time, clock_.frame);
  timers_.Fire(clock_.time);
  RunStarts();
  ForEachRunning([&](Component& c) { c.OnLateUpdate(dt); });

  ForEachSystem([](EngineSystem& s) { s.Render(); });

  // Comes after rendering, so something destroyed during the updates still gets its late update
  // and is there for this frame's draw.
  ProcessDestroyQueue();
  scenes_.Advance();
  // Scene changes may have queued more objects, which should not linger into the next frame.
  ProcessDestroyQueue();
  ForEachSystem([](EngineSystem& s) { s.EndFrame(); });

  // At most one state line per frame, about once per engine second. The loop below skips seconds
  // that have already passed, so a long frame does not cause a burst.
  if (clock_.time + 1e-9 >= nextStateTrace_) {
    TraceState();
    while (nextStateTrace_ <= clock_.time + 1e-9) nextStateTrace_ += 1.0;
  }
  trace_.WriteQueued();
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) Frame(options_.headless ? 0 : clock_.headlessDeltaTime);
}

void Engine::RunSeconds(double seconds) {
  // The small reduction keeps rounding in the summed time from adding an extra frame at the end.
  double end = clock_.time + seconds - 1e-9;
  while (clock_.time < end && !quitRequested_) Frame(clock_.headlessDeltaTime);
}

void Engine::TraceState() {
  // A frame that has already written its state does not write it twice.
  if (!trace_.IsOpen() || lastStateFrame_ == clock_.frame) return;
  lastStateFrame_ = clock_.frame;
  nlohmann::json scenes = nlohmann::json::array();
  for (Scene* s : scenes_.Loaded()) scenes.push_back(s->Name());
  nlohmann::json fields = {{"scenes", scenes},
                           {"active", scenes_.Active() ? scenes_.Active()->Name() : ""},
                           {"objects", objects_.size()}};
  writingState_ = true;
  // By index: a writer may add another, which first writes on the next line.
  const size_t count = stateWriters_.size();
  for (size_t i = 0; i < count; ++i) {
    // The copied shared pointer keeps the function alive while it runs, even if it removes itself
    // or adds a writer that makes the vector reallocate.
    if (auto write = stateWriters_[i].write) (*write)(fields);
  }
  writingState_ = false;
  std::erase_if(stateWriters_, [](const StateWriter& w) { return !w.write; });
  trace_.Write("state", fields);
}

int Engine::AddStateWriter(std::function<void(Json&)> writer) {
  const int id = nextStateWriter_++;
  stateWriters_.push_back({id, std::make_shared<std::function<void(Json&)>>(std::move(writer))});
  return id;
}

void Engine::RemoveStateWriter(int id) {
  for (auto it = stateWriters_.begin(); it != stateWriters_.end(); ++it) {
    if (it->id != id) continue;
    // Erasing during the walk would shift the indices and skip a writer, so the entry is emptied
    // here and TraceState erases it once the walk is over.
    if (writingState_) {
      it->write = nullptr;
    } else {
      stateWriters_.erase(it);
    }
    return;
  }
}

}  // namespace sw
