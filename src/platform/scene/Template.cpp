/*
 * Turns JSON nodes into scene objects, for scene files and for reusable templates. TemplateLibrary
 * loads, checks and caches template documents, and ObjectBuilder builds trees from nodes,
 * following nested templates as it goes. Building has two phases: Build creates objects and
 * components and collects references as paths, then Finish binds those references and runs the
 * creation hooks. If either phase throws, the caller must call Abandon, which destroys what the
 * builder still has on record.
 */
#include "platform/scene/Template.h"

#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"

namespace sw {
namespace {

// The full set of keys a node may have. A new key must be added here too, or BuildNode rejects it
// as unknown.
bool IsNodeKey(std::string_view key) {
  static constexpr std::string_view keys[] = {"name", "active", "layer",      "tag",      "position", "rotation",
                                              "scale", "z",     "components", "children", "template"};
  for (auto k : keys) {
    if (k == key) return true;
  }
  return false;
}

// Sets only the values the node names, so it can run twice on one object: a template root first
// gets the template's values, then the instance's. If the instance gives just a position, the
// template's layer and tag stay. The active flag is not handled here, because it is needed when
// the object is created.
void ApplyNodeValues(SceneObject& o, const Json& node, const FieldContext& ctx) {
  if (auto it = node.find("name"); it != node.end()) {
    std::string name;
    FieldReader<std::string>::Read(*it, name, ctx.At("name"));
    o.SetName(std::move(name));
  }
  if (auto it = node.find("layer"); it != node.end()) {
    if (it->is_string()) {
      int layer = Layers::Index(it->get<std::string>());
      if (layer < 0) ctx.At("layer").Fail("no layer named \"" + it->get<std::string>() + "\"");
      o.SetLayer(layer);
    } else {
      int layer = 0;
      FieldReader<int>::Read(*it, layer, ctx.At("layer"));
      if (layer < 0 || layer >= Layers::kCount) ctx.At("layer").Fail("a layer is 0..31");
      o.SetLayer(layer);
    }
  }
  if (auto it = node.find("tag"); it != node.end()) {
    std::string tag;
    FieldReader<std::string>::Read(*it, tag, ctx.At("tag"));
    o.SetTag(std::move(tag));
  }
  if (auto it = node.find("position"); it != node.end()) {
    Vec2 p;
    FieldReader<Vec2>::Read(*it, p, ctx.At("position"));
    o.SetLocalPosition(p);
  }
  if (auto it = node.find("rotation"); it != node.end()) {
    float r = 0;
    FieldReader<float>::Read(*it, r, ctx.At("rotation"));
    o.SetLocalRotation(r);
  }
  if (auto it = node.find("scale"); it != node.end()) {
    // A single number scales both axes: 2 means {2, 2}.
    if (it->is_number()) {
      float s = it->get<float>();
      o.SetLocalScale({s, s});
    } else {
      Vec2 s;
      FieldReader<Vec2>::Read(*it, s, ctx.At("scale"));
      o.SetLocalScale(s);
    }
  }
  if (auto it = node.find("z"); it != node.end()) {
    float z = 0;
    FieldReader<float>::Read(*it, z, ctx.At("z"));
    o.SetZ(z);
  }
}

}  // namespace

TemplateLibrary::TemplateLibrary(Engine& engine) : engine_(engine) {}

TemplateLibrary::~TemplateLibrary() = default;

// Frees the documents, so pointers returned by Get before this call must no longer be used.
void TemplateLibrary::ClearCache() { cache_.clear(); }

// Returns null when no document is loaded and throws when one is malformed. Neither outcome is
// cached, so the next call tries again.
const Json* TemplateLibrary::Get(std::string_view path) {
  if (auto it = cache_.find(path); it != cache_.end()) return it->second.get();
  auto doc = engine_.GetResources().LoadJson(path);
  if (!doc) return nullptr;
  std::string file = std::string(path) + ".json";
  FieldContext ctx(file, "", nullptr);
  if (!doc->is_object()) ctx.Expected("an object with \"root\"", *doc);
  if (auto v = doc->find("version"); v != doc->end() && (!v->is_number_integer() || v->get<int>() > 1)) {
    ctx.At("version").Fail("this build reads template version 1");
  }
  if (!doc->contains("root") || !(*doc)["root"].is_object()) ctx.At("root").Fail("expected an object node");
  // The cache holds each document by pointer, so one being built from stays in place while nested
  // templates add entries.
  return cache_.emplace(std::string(path), std::make_unique<Json>(std::move(*doc))).first->second.get();
}

// Returns null for an unknown template, before anything is built. Hooks have already run when it
// returns an object.
SceneObject* TemplateLibrary::Instantiate(std::string_view path, SceneObject* parent, Scene* scene) {
  const Json* doc = Get(path);
  if (!doc) return nullptr;
  ObjectBuilder builder(engine_, std::string(path) + ".json");
  if (!parent && !scene) {
    // With neither parent nor scene given, the object goes to the active scene, or to the app-wide
    // one when none is active.
    scene = engine_.Scenes().Active() ? engine_.Scenes().Active() : &engine_.Scenes().AppWide();
  }
  SceneObject* root = nullptr;
  try {
    root = &builder.Build((*doc)["root"], "/root", parent, scene);
    builder.Finish();
  } catch (...) {
    builder.Abandon();
    throw;
  }
  return root;
}

// Builds one tree whose references are all resolved from its root. May be called several times
// before Finish, as a scene does for each entry of its objects; no creation hook runs until then.
SceneObject& ObjectBuilder::Build(const Json& node, const std::string& where, SceneObject* parent, Scene* scene) {
  std::vector<PendingRef> refs;
  SceneObject& root = BuildNode(node, FieldContext(file_, where, &refs), parent, scene, refs);
  trees_.push_back({&root, std::move(refs), file_});
  outermost_.push_back(root.InstanceId());
  return root;
}

// Builds one node and its subtree. A node with a template builds the template's root in its own
// place, with no wrapper object, and then lays its own values over it. `activeOverride`, when set,
// replaces the node's own active flag.
SceneObject& ObjectBuilder::BuildNode(const Json& node, const FieldContext& ctx, SceneObject* parent, Scene* scene,
                                      std::vector<PendingRef>& refs, std::optional<bool> activeOverride) {
  if (!node.is_object()) ctx.Expected("an object node", node);
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (!IsNodeKey(it.key())) ctx.At(it.key()).Fail("unknown key \"" + it.key() + "\" of an object node");
  }

  if (auto tpl = node.find("template"); tpl != node.end()) {
    if (!tpl->is_string()) ctx.At("template").Expected("a template path", *tpl);
    std::string path = tpl->get<std::string>();
    const Json* doc = nullptr;
    try {
      doc = engine_.Templates().Get(path);
    } catch (const ContentError& e) {
      // Reported again at the node that uses the template, so the message names both the place of
      // use and the fault inside.
      ctx.At("template").Fail(std::string("template is malformed: ") + e.what());
    }
    if (!doc) ctx.At("template").Fail("no template \"" + path + "\"");
    // A template that includes itself would otherwise recurse without end.
    if (++depth_ > 32) ctx.At("template").Fail("templates nest more than 32 deep (a template includes itself?)");
    // The outermost instance's "active" wins over the ones inside it and its template root's.
    std::optional<bool> active;
    // Stays empty when the instance doesn't mention the flag, which leaves the choice to the
    // template's root. An instance with false over a root with true is created inactive.
    if (auto a = node.find("active"); a != node.end()) FieldReader<bool>::Read(*a, active.emplace(), ctx.At("active"));
    if (activeOverride) active = activeOverride;
    // The instance resolves its own references against its own root.
    std::vector<PendingRef> innerRefs;
    std::string innerFile = path + ".json";
    SceneObject& root =
        BuildNode((*doc)["root"], FieldContext(innerFile, "/root", nullptr), parent, scene, innerRefs, active);
    --depth_;
    // Recorded before the tree that contains it, so Finish binds the inner references first. The
    // inner file name makes errors point into the template.
    trees_.push_back({&root, std::move(innerRefs), innerFile});
    // Runs after the template's own values are set, so the instance's values win.
    ApplyNodeValues(root, node, ctx);
    return root;
  }

  bool active = true;
  if (auto a = node.find("active"); a != node.end()) FieldReader<bool>::Read(*a, active, ctx.At("active"));
  // The name is a placeholder until ApplyNodeValues finds one. The scene is passed only without a
  // parent, as a child has no scene of its own.
  SceneObject& o = engine_.NewObject("Object", parent, parent ? nullptr : scene, activeOverride.value_or(active));
  // Recorded straight after creation, so Abandon can find the object if a later step throws.
  built_.push_back(o.InstanceId());
  ApplyNodeValues(o, node, ctx);

  if (auto list = node.find("components"); list != node.end()) {
    FieldContext lctx = ctx.At("components");
    if (!list->is_array()) lctx.Expected("an array of components", *list);
    for (size_t i = 0; i < list->size(); ++i) {
      const Json& entry = (*list)[i];
      FieldContext cctx = lctx.At(i);
      if (!entry.is_object()) cctx.Expected("a component object", entry);
      auto typeIt = entry.find("type");
      if (typeIt == entry.end() || !typeIt->is_string()) cctx.At("type").Fail("expected the component's type name");
      const ComponentType* type = ComponentRegistry::Instance().Find(typeIt->get<std::string>());
      if (!type) cctx.At("type").Fail("unknown component type \"" + typeIt->get<std::string>() + "\"");
      std::unique_ptr<Component> c = type->create();
      // The object a setting refers to may not be built yet, so references are collected in refs
      // and bound in Finish.
      FieldContext fctx = cctx.WithRefs(&refs);
      for (auto f = entry.begin(); f != entry.end(); ++f) {
        if (f.key() == "type") continue;
        if (f.key() == "enabled") {
          bool enabled = true;
          FieldReader<bool>::Read(f.value(), enabled, fctx.At("enabled"));
          c->SetEnabled(enabled);  // not attached yet: no hook runs
          continue;
        }
        const ComponentType::Field* field = type->FindField(f.key());
        // A misspelled setting stops the build instead of being ignored.
        if (!field) fctx.At(f.key()).Fail("unknown setting \"" + f.key() + "\" of " + type->name);
        field->read(*c, f.value(), fctx.At(f.key()));
      }
      // Hooks are held back, since later components, the children and the references are still to
      // come.
      o.Attach(std::move(c), false);
    }
  }

  if (auto list = node.find("children"); list != node.end()) {
    FieldContext lctx = ctx.At("children");
    if (!list->is_array()) lctx.Expected("an array of object nodes", *list);
    // Children share refs with their parent, so their paths also start at the tree's root and not
    // at the child. The active override is not passed on; it concerns the root alone.
    for (size_t i = 0; i < list->size(); ++i) BuildNode((*list)[i], lctx.At(i), &o, nullptr, refs);
  }
  return o;
}

// Binds every reference before the first hook runs, so hooks see objects whose references are set.
// Call it once, after the last Build.
void ObjectBuilder::Finish() {
  for (auto& tree : trees_) {
    for (auto& ref : tree.refs) {
      // The path "Arm/Hand" starts at the tree's root, so a template's references work wherever
      // its instance is placed.
      SceneObject* target = tree.root->FindPath(ref.path);
      if (!target) throw ContentError(tree.file, ref.where, "no object at path \"" + ref.path + "\"");
      std::string error = ref.bind(*target);
      if (!error.empty()) throw ContentError(tree.file, ref.where, error);
    }
  }
  // Creation hooks run once the whole batch exists, outer roots in order.
  std::vector<int> roots = std::move(outermost_);
  trees_.clear();
  built_.clear();
  for (int id : roots) {
    // Looked up by id, because a hook of an earlier root may have destroyed this one.
    if (SceneObject* root = engine_.FindObject(id)) engine_.RefreshBuilt(*root);
  }
}

// Safe to call after a failure in Build or in the binding part of Finish. Ids that no longer lead
// to an object are skipped.
void ObjectBuilder::Abandon() {
  // Children were built after their parents: free in reverse, no creation hook has run.
  for (auto it = built_.rbegin(); it != built_.rend(); ++it) {
    if (SceneObject* o = engine_.FindObject(*it)) engine_.DestroyImmediate(o);
  }
  built_.clear();
  outermost_.clear();
  trees_.clear();
}

}  // namespace sw
