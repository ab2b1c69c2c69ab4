#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class Scene;

// A node of the scene tree: name, active flag, transform, layer, ordered children and components.
// Objects are created and destroyed through the Engine; hold an ObjectRef (by instance id) where
// an object may die first.
// The tree's links: a child has a parent and no scene, a root has a scene (and sits in its root
// list), an object being built or freed may have neither. Only Link changes them.
class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  int InstanceId() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // A free label content can set ("tag" in a node); the engine gives it no meaning.
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  // Active flag of its own, and whether it and every ancestor are active.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  bool IsDestroyRequested() const { return destroyRequested_; }
  // Objects marked app-wide survive scene unloads (they move to the app-wide scene).
  void MarkAppWide();
  // The scene of the object's root.
  Scene* OwnerScene() const;

  // Hierarchy. SetParent keeps local values (position, rotation, scale stay as numbers);
  // SetParentKeepWorld keeps the world pose instead. A null parent makes a root of the same scene.
  SceneObject* Parent() const { return parent_; }
  void SetParent(SceneObject* parent);
  void SetParentKeepWorld(SceneObject* parent);
  const std::vector<SceneObject*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* Child(int index) const;
  SceneObject* FindChild(std::string_view name) const;
  // Path of child names separated by '/'; "" or "." is this object, ".." the parent.
  SceneObject* FindPath(std::string_view path);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsDescendantOf(const SceneObject* other) const;

  // Transform: local values relative to the parent, rotation in degrees counter-clockwise.
  Vec2 LocalPosition() const { return localPosition_; }
  float LocalRotation() const { return localRotation_; }
  Vec2 LocalScale() const { return localScale_; }
  float Z() const { return z_; }
  void SetLocalPosition(Vec2 p);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec2 s);
  void SetZ(float z) { z_ = Finite(z); }
  Vec2 Position() const;
  float Rotation() const;
  Vec2 LossyScale() const;
  void SetPosition(Vec2 world);
  void SetRotation(float worldDegrees);
  void Translate(Vec2 worldDelta) { SetPosition(Position() + worldDelta); }
  const Affine2& LocalMatrix() const;
  Affine2 WorldMatrix() const;
  Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
  // Counts every change of the local transform of this object, so followers can tell it moved.
  uint32_t TransformVersion() const { return transformVersion_; }

  // Components, in the order they were added.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned), true);
    return ref;
  }
  // Adds an already built component; hooks run when `runHooks` (templates run them later).
  Component& Attach(std::unique_ptr<Component> component, bool runHooks);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  template <class T> T* GetComponent() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T> void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  // This object first, then descendants depth-first in child order, inactive ones included.
  template <class T> T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_) {
      if (auto* t = child->GetComponentInChildren<T>()) return t;
    }
    return nullptr;
  }
  template <class T> void GetComponentsInChildren(std::vector<T*>& out) const {
    GetComponents<T>(out);
    for (auto* child : children_) child->GetComponentsInChildren<T>(out);
  }
  template <class T> std::vector<T*> GetComponentsInChildren() const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out);
    return out;
  }
  template <class T> T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

 private:
  friend class Engine;
  SceneObject(int id, std::string name);

  // Leaves the parent's children or the scene's roots and joins `parent`'s children (at the end),
  // or `scene`'s roots when `parent` is null, or neither. Runs no hook.
  void Link(SceneObject* parent, Scene* scene);
  // Becomes a root of `scene` and takes that scene's active state.
  void MoveToScene(Scene* scene);
  // Runs the hooks of a change of the active state, given the parent's (or the scene's) state.
  void RefreshActive(bool parentActive);
  bool ParentActive() const { return parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr; }
  void MarkTransformChanged();

  int id_;
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true once placed in a scene
  bool destroyRequested_ = false;
  bool everActive_ = false;
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec2 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  float z_ = 0;
  uint32_t transformVersion_ = 0;
  mutable Affine2 localMatrix_;
  mutable bool localMatrixDirty_ = true;
};

}  // namespace sw

namespace sw {

inline ObjectRef::ObjectRef(const SceneObject* object) : id_(object ? object->InstanceId() : 0) {}

inline SceneObject* ObjectRef::Get() const { return id_ ? FindObjectInstance(id_) : nullptr; }

template <class T>
T* Ref<T>::Get() const {
  return id_ ? dynamic_cast<T*>(FindComponentInstance(id_)) : nullptr;
}

}  // namespace sw
