/*
 * Keeps the loaded scenes, tracks which one is active, and carries out loads and unloads.
 * Asynchronous requests only queue an operation; Advance works through the queue, reading a
 * scene's file in one call and building its objects in a later one. LoadNow does both steps at
 * once, and both routes end in BuildScene. Every scene but the app-wide one lives in scenes_, and
 * RemoveScene is where a scene leaves that list and the active scene is chosen anew.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldContext.h"
#include "platform/scene/Engine.h"
#include "platform/core/Log.h"

namespace sw {

// The app-wide scene takes handle 1 and stays out of scenes_, so Find, Loaded and single loads
// pass it by.
SceneManager::SceneManager(Engine& engine) : engine_(engine), appWide_(std::make_unique<Scene>()) {
  appWide_->name_ = "AppWide";
  appWide_->handle_ = nextHandle_++;
  appWide_->appWide_ = true;
}

SceneManager::~SceneManager() = default;

// Each scene is held by pointer, so the returned reference stays valid when scenes_ grows.
Scene& SceneManager::NewScene(std::string name) {
  auto scene = std::make_unique<Scene>();
  scene->name_ = std::move(name);
  scene->handle_ = nextHandle_++;
  scenes_.push_back(std::move(scene));
  return *scenes_.back();
}

Scene& SceneManager::CreateScene(std::string name) {
  Scene& scene = NewScene(std::move(name));
  if (!active_) active_ = &scene;
  return scene;
}

bool SceneManager::Exists(std::string_view name) const {
  return engine_.GetResources().Exists("Scenes/" + std::string(name));
}

Json SceneManager::ReadSceneFile(std::string_view name) const {
  std::string path = "Scenes/" + std::string(name);
  std::string file = path + ".json";
  if (!engine_.GetResources().Exists(path)) throw ContentError(file, "", "no such scene");
  auto doc = engine_.GetResources().LoadJson(path);
  FieldContext ctx(file, "", nullptr);
  if (!doc->is_object()) ctx.Expected("an object with \"objects\"", *doc);
  // A missing version is accepted, and so is the integer 1; 2, 1.5 or "1" fail.
  if (auto v = doc->find("version"); v != doc->end() && (!v->is_number_integer() || v->get<int>() > 1)) {
    ctx.At("version").Fail("this build reads scene version 1");
  }
  if (!doc->contains("objects") || !(*doc)["objects"].is_array()) ctx.At("objects").Fail("expected an array of object nodes");
  return std::move(*doc);
}

// With duplicate names the earliest loaded scene wins. A scene waiting to be unloaded is skipped,
// though Loaded still lists it.
Scene* SceneManager::Find(std::string_view name) const {
  for (auto& s : scenes_) {
    if (s->name_ == name && !s->unloading_) return s.get();
  }
  return nullptr;
}

std::vector<Scene*> SceneManager::Loaded() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

bool SceneManager::SetActive(std::string_view name) {
  Scene* scene = Find(name);
  if (!scene) {
    Log::Warning("SetActive: no loaded scene \"" + std::string(name) + "\"");
    return false;
  }
  active_ = scene;
  engine_.GetTrace().Write("scene", {{"op", "active"}, {"name", scene->name_}});
  return true;
}

void SceneManager::RemoveScene(Scene* scene) {
  // Walks a copy, so the loop does not depend on roots_ staying unchanged while objects are freed.
  auto roots = scene->roots_;
  for (SceneObject* root : roots) {
    if (engine_.FindObject(root->InstanceId())) engine_.FreeObject(root);
  }
  // The name and the active test are taken first, because the erase below destroys the scene.
  std::string name = scene->name_;
  bool wasActive = active_ == scene;
  std::erase_if(scenes_, [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
  engine_.GetTrace().Write("scene", {{"op", "unload"}, {"name", name}});
  if (wasActive) {
    // The oldest remaining scene takes over: with A, B and C loaded and A active, removing A makes
    // B active.
    active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    if (active_) engine_.GetTrace().Write("scene", {{"op", "active"}, {"name", active_->name_}});
  }
}

// Defined here, where the JSON type is complete, since deleting document_ needs the full type.
SceneOperation::SceneOperation() = default;
SceneOperation::~SceneOperation() = default;

// Needs op.document_ already read and checked. On failure the half-built scene is removed and the
// exception goes on to the caller.
void SceneManager::BuildScene(SceneOperation& op) {
  if (op.single_) {
    std::vector<Scene*> old = Loaded();
    for (Scene* s : old) RemoveScene(s);
  }
  Scene& scene = NewScene(op.name_);
  op.target_ = &scene;
  bool makeActive = op.single_ || !active_;
  // Set before the build, so creation hooks run by Finish already see the new scene as active.
  if (makeActive) active_ = &scene;
  std::string file = "Scenes/" + op.name_ + ".json";
  ObjectBuilder builder(engine_, file);
  try {
    const Json& objects = (*op.document_)["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
      builder.Build(objects[i], "/objects/" + std::to_string(i), nullptr, &scene);
    }
    engine_.GetTrace().Write("scene", {{"op", "load"}, {"name", op.name_}, {"mode", op.single_ ? "single" : "additive"}});
    if (makeActive) engine_.GetTrace().Write("scene", {{"op", "active"}, {"name", op.name_}});
    builder.Finish();
  } catch (...) {
    // Objects go first, while the scene they belong to still exists.
    builder.Abandon();
    RemoveScene(&scene);
    throw;
  }
  op.document_.reset();
}

Scene& SceneManager::LoadNow(std::string_view name, LoadMode mode) {
  SceneOperation op;
  op.name_ = std::string(name);
  op.single_ = mode == LoadMode::Single;
  // Read before BuildScene, so a missing file or a bad top level throws while the old scenes are
  // still loaded.
  op.document_ = std::make_unique<Json>(ReadSceneFile(name));
  BuildScene(op);
  return *op.target_;
}

// Touches no file, so a missing scene shows up as a failed operation after the next Advance, not
// as an exception here.
std::shared_ptr<SceneOperation> SceneManager::LoadAsync(std::string_view name, LoadMode mode) {
  auto op = std::make_shared<SceneOperation>();
  op->kind_ = SceneOperation::Kind::Load;
  op->name_ = std::string(name);
  op->single_ = mode == LoadMode::Single;
  pending_.push_back(op);
  return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadAsync(std::string_view name) {
  auto op = std::make_shared<SceneOperation>();
  op->kind_ = SceneOperation::Kind::Unload;
  op->name_ = std::string(name);
  Scene* scene = Find(name);
  if (!scene) {
    Log::Warning("UnloadAsync: no loaded scene \"" + std::string(name) + "\"");
    op->failed_ = op->done_ = true;
    op->progress_ = 1;
    return op;
  }
  // Hides the scene from Find at once, so it can't be made active or unloaded again by name.
  scene->unloading_ = true;
  op->target_ = scene;
  pending_.push_back(op);
  return op;
}

void SceneManager::Advance() {
  // Hooks run during a build may queue more operations. The copy keeps this loop valid, and the
  // new ones wait for the next call.
  auto ops = pending_;
  for (auto& op : ops) {
    if (op->kind_ == SceneOperation::Kind::Unload) {
      RemoveScene(op->target_);
      op->target_ = nullptr;
      op->progress_ = 1;
      op->done_ = true;
      continue;
    }
    try {
      // A load takes two calls: the first reads the file and reports 0.9, the second builds and
      // reports 1.
      if (op->stage_ == 0) {
        op->document_ = std::make_unique<Json>(ReadSceneFile(op->name_));
        op->stage_ = 1;
        op->progress_ = 0.9f;
      } else {
        BuildScene(*op);
        op->progress_ = 1;
        op->done_ = true;
      }
    } catch (const ContentError& e) {
      op->error_ = e.what();
      Log::Error(std::string("scene \"") + op->name_ + "\" failed to load: " + e.what());
      op->failed_ = op->done_ = true;
      op->progress_ = 1;
    }
  }
  std::erase_if(pending_, [](const std::shared_ptr<SceneOperation>& op) { return op->done_; });
}

}  // namespace sw
