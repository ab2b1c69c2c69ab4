#pragma once
#include <atomic>
#include <mutex>

namespace sw {

// A plain app-wide object (not a scene object), made on the first call of Instance() with T's
// default constructor and kept until the process ends.
//
//   class GEventManager : public ZKSingleton<GEventManager> {
//     friend class ZKSingleton<GEventManager>;  // if the constructor is not public
//     GEventManager() = default;
//   };
//   GEventManager::Instance().PostEvent("COMBO_ADD", 3);
//
// Creation takes a lock per T (test, lock, test again, create), so a first access from another
// thread is safe; everything else about T is main-thread only. The instance is never freed:
// nothing running at exit can reach a dead one.
template <class T>
class ZKSingleton {
 public:
  static T& Instance() {
    T* p = instance.load(std::memory_order_acquire);
    if (p) return *p;
    std::lock_guard<std::mutex> guard(lockObj);
    p = instance.load(std::memory_order_relaxed);
    if (!p) {
      p = new T();
      instance.store(p, std::memory_order_release);
    }
    return *p;
  }

  // Does nothing; callers use it to make sure the instance exists.
  virtual void Initial() {}

  ZKSingleton(const ZKSingleton&) = delete;
  ZKSingleton& operator=(const ZKSingleton&) = delete;

 protected:
  ZKSingleton() = default;
  virtual ~ZKSingleton() = default;

 private:
  static inline std::atomic<T*> instance{nullptr};
  static inline std::mutex lockObj;
};

}  // namespace sw
