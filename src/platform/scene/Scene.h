#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class Engine;
class SceneObject;

class Scene {
 public:
  const std::string& Name() const { return name_; }
  // Unique per load: a scene reloaded under the same name gets a new handle.
  int Handle() const { return handle_; }
  bool IsLoaded() const { return loaded_; }
  bool IsAppWide() const { return appWide_; }
  // Set from the moment an unload is asked for until the scene is gone.
  bool IsUnloading() const { return unloading_; }
  const std::vector<SceneObject*>& Roots() const { return roots_; }
  SceneObject* FindRoot(std::string_view name) const;

 private:
  friend class SceneManager;
  friend class SceneObject;
  std::string name_;
  int handle_ = 0;
  bool loaded_ = true;
  bool appWide_ = false;
  bool unloading_ = false;
  std::vector<SceneObject*> roots_;
};

}  // namespace sw
