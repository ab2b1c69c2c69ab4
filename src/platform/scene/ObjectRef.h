#pragma once

namespace sw {

class SceneObject;
class Component;

// Lookups by instance id; null for ids that never existed or whose owner is gone.
SceneObject* FindObjectInstance(int id);
Component* FindComponentInstance(int id);

// A reference to an object by instance id: yields null once the object is gone.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const SceneObject* object);
  SceneObject* Get() const;
  SceneObject* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  int Id() const { return id_; }
  bool operator==(const ObjectRef&) const = default;

 private:
  int id_ = 0;
};

// A reference to a component by instance id: yields null once it is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(const T* component) : id_(component ? component->InstanceId() : 0) {}
  T* Get() const;
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  int Id() const { return id_; }

 private:
  int id_ = 0;
};

}  // namespace sw
