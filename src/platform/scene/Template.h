#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldContext.h"

namespace sw {

class Engine;
class Scene;
class SceneObject;

// Object trees written in content (templates and scene files) share one node format:
//   { "name": "Role", "active": true, "layer": "Role" | 8, "tag": "Player", "position": [x, y], "rotation": deg,
//     "scale": [x, y] | s, "z": 0,
//     "components": [ { "type": "SpriteRenderer", "<field>": value, ... } ],
//     "children": [ <node>, ... ] }
// A node may instead be an instance of a template: { "template": "Prefab/Star", "name": ...,
// "position": ... } where the given values override the template root's.
// Object references inside a tree are paths of child names from the tree's root ("Body/Blade",
// "." for the root itself), resolved once the whole tree exists.
// Templates are { "version": 1, "root": <node> }.
class TemplateLibrary {
 public:
  explicit TemplateLibrary(Engine& engine);
  ~TemplateLibrary();

  // The parsed template, cached; null (with a warning) when the path names no resource.
  // Throws ContentError when the file is malformed.
  const Json* Get(std::string_view path);
  // Builds the template under `parent` (or as a root of `scene`, default the active scene) and
  // runs the creation hooks of the new objects. Null when the template does not exist.
  SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr, Scene* scene = nullptr);
  // Forgets every parsed template; the next Get reads its file again.
  void ClearCache();
  size_t CachedCount() const { return cache_.size(); }

 private:
  Engine& engine_;
  // By pointer, so this header needs only the name of the JSON type.
  std::map<std::string, std::unique_ptr<Json>, std::less<>> cache_;
};

// Builds object trees from nodes; hooks run only in Finish(), once every tree of a batch exists.
class ObjectBuilder {
 public:
  ObjectBuilder(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

  // Builds a node (and its subtree) under parent, or as a root of `scene`.
  SceneObject& Build(const Json& node, const std::string& where, SceneObject* parent, Scene* scene);
  // Resolves references and runs the creation hooks. On a content error every object built
  // so far is destroyed before the error propagates.
  void Finish();
  void Abandon();

 private:
  struct Tree {
    SceneObject* root;
    std::vector<PendingRef> refs;
    std::string file;
  };
  SceneObject& BuildNode(const Json& node, const FieldContext& ctx, SceneObject* parent, Scene* scene,
                         std::vector<PendingRef>& refs, std::optional<bool> activeOverride = std::nullopt);
  Engine& engine_;
  std::string file_;
  std::vector<Tree> trees_;
  std::vector<int> outermost_;  // roots built by Build(), by instance id
  std::vector<int> built_;  // every object built, in order
  int depth_ = 0;
};

}  // namespace sw
