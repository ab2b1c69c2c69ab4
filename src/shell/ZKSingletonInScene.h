#pragma once
#include "platform/scene/Engine.h"

namespace sw {

// A scene object placed in a scene and registered while its scene lives.
//
//   class RoleManager : public ZKSingletonInScene<RoleManager> { ... };
//   if (auto* roles = RoleManager::Instance()) roles->Stop();
//
// When created: if a T is already registered, the new object (the whole scene object that carries
// it) is switched off and destroyed at once, and none of its T hooks run; otherwise it registers.
// When destroyed: the registration is cleared if it is this one. Instance() only reads the
// registration; it never creates anything.
//
// T keeps every engine hook except OnCreate and OnDestroy, which the base needs: override
// OnSingletonCreate (the registered instance only) and OnSingletonDestroy instead.
template <class T>
class ZKSingletonInScene : public Component {
 public:
  static T* Instance() { return instance; }
  static bool IsInitialized() { return instance != nullptr; }

 protected:
  virtual void OnSingletonCreate() {}
  virtual void OnSingletonDestroy() {}

 private:
  void OnCreate() final {
    if (instance && instance != this) {
      duplicate_ = true;
      Object().SetActive(false);
      GetEngine().Destroy(&Object());
      return;
    }
    instance = static_cast<T*>(this);
    OnSingletonCreate();
  }
  void OnDestroy() final {
    if (duplicate_) return;
    OnSingletonDestroy();
    if (instance == this) instance = nullptr;
  }

  bool duplicate_ = false;
  static inline T* instance = nullptr;
};

}  // namespace sw
