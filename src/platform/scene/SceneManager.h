#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/JsonFwd.h"
#include "platform/scene/Scene.h"

namespace sw {

class Engine;
class SceneObject;

// A load or unload in progress. Progress runs from 0 to 0.9 while the work is being done and
// reaches 1 once the scene is in place (loads) or gone (unloads).
class SceneOperation {
 public:
  SceneOperation();
  ~SceneOperation();

  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }
  // Why a failed operation failed: the file, the place in it and what was wrong.
  const std::string& Error() const { return error_; }
  const std::string& SceneName() const { return name_; }

 private:
  friend class SceneManager;
  enum class Kind { Load, Unload };
  Kind kind_ = Kind::Load;
  std::string name_;
  bool single_ = false;
  int stage_ = 0;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  std::string error_;
  std::unique_ptr<Json> document_;  // by pointer: this header only names the JSON type
  Scene* target_ = nullptr;
};

enum class LoadMode { Single, Additive };

// Scenes are files "Scenes/<Name>.json" of the resource folder: { "version": 1, "objects": [ <node> ] }.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Loads across frames; a Single load unloads every other scene (not the app-wide one) and
  // makes the new scene active. An additive load makes it active only when none is.
  std::shared_ptr<SceneOperation> LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
  // Loads at once. Throws ContentError for a missing or malformed scene.
  Scene& LoadNow(std::string_view name, LoadMode mode = LoadMode::Single);
  // Destroys the scene's objects at the end of the frame; done on the next frame.
  std::shared_ptr<SceneOperation> UnloadAsync(std::string_view name);
  // An empty scene (tests and tools build objects into it).
  Scene& CreateScene(std::string name);

  Scene* Active() const { return active_; }
  bool SetActive(std::string_view name);
  Scene* Find(std::string_view name) const;
  std::vector<Scene*> Loaded() const;  // in load order, without the app-wide scene
  Scene& AppWide() { return *appWide_; }
  bool Exists(std::string_view name) const;

  // Called by the engine at the end of every frame.
  void Advance();

 private:
  friend class SceneObject;
  friend class Engine;
  Scene& NewScene(std::string name);
  void BuildScene(SceneOperation& op);
  Json ReadSceneFile(std::string_view name) const;
  void BeginUnload(Scene& scene);
  void RemoveScene(Scene* scene);

  Engine& engine_;
  int nextHandle_ = 1;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> appWide_;
  Scene* active_ = nullptr;
  std::vector<std::shared_ptr<SceneOperation>> pending_;
};

}  // namespace sw
