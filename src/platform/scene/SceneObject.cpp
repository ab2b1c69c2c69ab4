/*
 * Implements the scene tree: links between objects, the active state passed down it, and
 * transforms. Changes of parent or scene go through Link, which edits the lists without running
 * hooks, and then RefreshActive, which runs them when the combined state changes. Transforms are
 * stored as local values; world values are worked out on request by walking up the parents, so
 * moving an object needs no update of its descendants.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/core/Log.h"

namespace sw {

SceneObject::SceneObject(int id, std::string name) : id_(id), name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

// Under an inactive parent only the object's own flag changes; the hooks wait until the parent
// becomes active.
void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(ParentActive());
}

// Handles this object's components first, then its children. An unchanged state ends the walk,
// since the children depend on nothing else from here.
void SceneObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& engine = Engine::Get();
  // Hooks may add components or children; walk copies taken by id.
  std::vector<int> componentIds;
  componentIds.reserve(components_.size());
  for (auto& c : components_) componentIds.push_back(c->InstanceId());
  if (now) everActive_ = true;
  for (int cid : componentIds) {
    Component* c = engine.FindComponent(cid);
    // An earlier hook may have removed this component or marked it destroyed.
    if (!c || &c->Object() != this || c->destroyed_) continue;
    if (now) {
      engine.ActivateComponent(*c);
    } else {
      engine.Routines().StopAll(cid);
      engine.DeactivateComponent(*c);
    }
    // A hook may have switched this object again; the nested call did the rest.
    if (activeInHierarchy_ != now) return;
  }
  std::vector<int> childIds;
  childIds.reserve(children_.size());
  for (auto* child : children_) childIds.push_back(child->id_);
  for (int id : childIds) {
    SceneObject* child = engine.FindObject(id);
    // Passes the current state rather than `now`, because a sibling's hook may have switched this
    // object meanwhile. A child that was moved away is left to its new parent.
    if (child && child->parent_ == this) child->RefreshActive(activeInHierarchy_);
  }
}

// Moves the root, so calling this on a child takes the whole tree along.
void SceneObject::MarkAppWide() {
  SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  root->MoveToScene(&Engine::Get().Scenes().AppWide());
}

Scene* SceneObject::OwnerScene() const {
  const SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_;
}

SceneObject* SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (auto* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

// Empty parts are skipped: "../Gun//Tip" goes to the parent, its child Gun, then Tip. A missing
// child, or ".." at a root, ends the walk with null.
SceneObject* SceneObject::FindPath(std::string_view path) {
  SceneObject* at = this;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    at = part == ".." ? at->parent_ : at->FindChild(part);
  }
  return at;
}

bool SceneObject::IsDescendantOf(const SceneObject* other) const {
  for (const SceneObject* o = parent_; o; o = o->parent_) {
    if (o == other) return true;
  }
  return false;
}

void SceneObject::Link(SceneObject* parent, Scene* scene) {
  std::vector<SceneObject*>* from = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
  if (from) {
    // Searched from the back: a freed subtree is taken apart last child first.
    auto it = std::find(from->rbegin(), from->rend(), this);
    // A reverse iterator's base is one past its element, so it is stepped once first: for the last
    // of three entries, next(it).base() points at index 2.
    if (it != from->rend()) from->erase(std::next(it).base());
  }
  parent_ = parent;
  scene_ = parent ? nullptr : scene;
  if (parent) {
    parent->children_.push_back(this);
  } else if (scene) {
    scene->roots_.push_back(this);
  }
  // The local values stay the same, but the world pose may differ under the new parent.
  MarkTransformChanged();
}

void SceneObject::MoveToScene(Scene* scene) {
  Link(nullptr, scene);
  RefreshActive(ParentActive());
}

void SceneObject::SetParent(SceneObject* parent) {
  // A null parent counts as no change only for an object already among a scene's roots.
  if (parent == parent_ && (parent || scene_)) return;
  // A cycle would make every walk up the parents endless.
  if (parent == this || (parent && parent->IsDescendantOf(this))) {
    Log::Error("SetParent: '" + name_ + "' cannot become a child of itself or of its descendant");
    return;
  }
  // OwnerScene is evaluated before Link cuts the old parent, so the new root stays in the scene
  // its tree belonged to.
  Link(parent, parent ? nullptr : OwnerScene());
  RefreshActive(ParentActive());
}

void SceneObject::SetParentKeepWorld(SceneObject* parent) {
  Vec2 p = Position();
  float r = Rotation();
  Vec2 s = LossyScale();
  SetParent(parent);
  // The move was refused, or a hook moved the object elsewhere; its local values are then left
  // alone.
  if (parent_ != parent) return;
  Vec2 ps = parent ? parent->LossyScale() : Vec2{1, 1};
  SetPosition(p);
  SetRotation(r);
  // World scale 6 under a parent of scale 2 gives local 3. A zero parent axis can't be divided by,
  // so the world number is kept.
  SetLocalScale({ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y});
}

int SceneObject::SiblingIndex() const {
  // An object without parent or scene searches its own children, where it can't be found, and so
  // gets 0.
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  std::vector<SceneObject*>* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return;
  // Removed before the index is applied: moving A to 1 in A, B, C gives B, A, C. The clamp below
  // turns a huge index into the last place.
  std::erase(*list, this);
  size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list->size())));
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), this);
}

void SceneObject::MarkTransformChanged() {
  ++transformVersion_;
  localMatrixDirty_ = true;
}

// Rebuilt on the first read after a change, so several setters in a row cost one rebuild.
const Affine2& SceneObject::LocalMatrix() const {
  if (localMatrixDirty_) {
    localMatrix_ = Affine2::Make(localPosition_, localRotation_, localScale_);
    localMatrixDirty_ = false;
  }
  return localMatrix_;
}

void SceneObject::SetLocalPosition(Vec2 p) {
  localPosition_ = Finite(p);
  MarkTransformChanged();
}

void SceneObject::SetLocalRotation(float degrees) {
  localRotation_ = Finite(degrees);
  MarkTransformChanged();
}

void SceneObject::SetLocalScale(Vec2 s) {
  localScale_ = {Finite(s.x, 1), Finite(s.y, 1)};
  MarkTransformChanged();
}

Affine2 SceneObject::WorldMatrix() const {
  Affine2 m = LocalMatrix();
  // Each ancestor multiplies from the left, so the object's own transform applies first and the
  // root's last.
  for (const SceneObject* o = parent_; o; o = o->parent_) m = o->LocalMatrix() * m;
  return m;
}

Vec2 SceneObject::Position() const {
  Affine2 m = WorldMatrix();
  return {m.tx, m.ty};
}

float SceneObject::Rotation() const {
  float r = localRotation_;
  for (const SceneObject* o = parent_; o; o = o->parent_) r += o->localRotation_;
  return WrapAngle(r);
}

// Multiplies axis by axis and ignores rotation, so it is not exact where a rotated child sits
// under an unevenly scaled parent.
Vec2 SceneObject::LossyScale() const {
  Vec2 s = localScale_;
  for (const SceneObject* o = parent_; o; o = o->parent_) s = {s.x * o->localScale_.x, s.y * o->localScale_.y};
  return s;
}

void SceneObject::SetPosition(Vec2 world) {
  world = Finite(world);
  // Under an unrotated parent at (10, 0) with scale 2, world (14, 0) becomes local (2, 0).
  SetLocalPosition(parent_ ? parent_->WorldMatrix().Inverse().Apply(world) : world);
}

void SceneObject::SetRotation(float worldDegrees) {
  float parentRotation = parent_ ? parent_->Rotation() : 0;
  SetLocalRotation(WrapAngle(Finite(worldDegrees) - parentRotation));
}

// The owner is set and the component registered before any hook runs. On an inactive object no
// hook runs here; RefreshActive does that on activation.
Component& SceneObject::Attach(std::unique_ptr<Component> component, bool runHooks) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  Engine& engine = Engine::Get();
  engine.RegisterComponent(c);
  if (runHooks && activeInHierarchy_) engine.ActivateComponent(c);
  return c;
}

}  // namespace sw
