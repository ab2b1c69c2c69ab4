/*
 * Looks up a scene's root objects by exact name; the first match wins, otherwise null.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/core/Log.h"

namespace sw {

SceneObject* Scene::FindRoot(std::string_view name) const {
  for (SceneObject* root : roots_) {
    if (root->Name() == name) return root;
  }
  return nullptr;
}

}  // namespace sw
