#pragma once
#include <memory>

#include "platform/scene/Engine.h"
#include "shell/ZKSingletonLifetime.h"

namespace sw {

// An app-wide scene object (a component) made on first access and kept across scene switches.
//
//   class GSceneManager : public ZKSingletonMono<GSceneManager> { ... };
//   GSceneManager::Instance()->LoadSceneAsync(GSceneKey::MainScene, false);
//
// First access of Instance(): if the cached instance has been destroyed, none (for the rest of
// this engine's life); otherwise the first live T among the loaded scenes is adopted as it is;
// failing that a new object named after T's full type name gets a T and is marked app-wide.
// The instance is cached before T's own OnCreate runs, so T may reach Instance() from there.
//
// T keeps every engine hook except OnDestroy, which the base needs: override OnSingletonDestroy
// instead. Only the destruction of the cached instance sets the destroyed flag; a stray second T
// going away changes nothing.
template <class T>
class ZKSingletonMono : public Component {
 public:
  static T* Instance() {
    if (_isDestroy) return nullptr;
    if (_instance) return _instance;
    Engine* engine = Engine::TryGet();
    if (!engine) return nullptr;
    if (T* found = engine->FindFirst<T>(); found && !found->IsDestroyRequested() &&
                                           !found->Object().IsDestroyRequested()) {
      Adopt(found);
      return _instance;
    }
    SceneObject& object = engine->CreateObject(ZKSingletonLifetime::FullTypeName(typeid(T)));
    object.MarkAppWide();
    auto owned = std::make_unique<T>();
    Adopt(owned.get());
    object.Attach(std::move(owned), true);
    return _instance;
  }
  static bool IsDestroy() { return _isDestroy; }
  // The instance Instance() made or adopted, while it lives; never makes or looks for one.
  static T* Existing() { return _instance; }

  // Does nothing; callers use it to make sure the instance exists.
  virtual void Initial() {}

 protected:
  // Called from the destruction hook, before the destroyed flag is set.
  virtual void OnSingletonDestroy() {}

 private:
  void OnDestroy() final {
    OnSingletonDestroy();
    if (_instance == this) {
      _instance = nullptr;
      _isDestroy = true;
    }
  }

  static void Adopt(T* instance) {
    _instance = instance;
    ZKSingletonLifetime::AtEngineEnd([] {
      _instance = nullptr;
      _isDestroy = false;
    });
  }

  static inline T* _instance = nullptr;
  static inline bool _isDestroy = false;
};

}  // namespace sw
