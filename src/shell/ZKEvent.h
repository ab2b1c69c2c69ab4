#pragma once
#include <any>
#include <array>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/core/Math.h"

namespace sw {

// The argument of a post: nothing, or one value whose type is fixed per event (int, float,
// bool, string, Vec2 or a small record). Listeners unpack it with As<V>(), which throws
// std::bad_any_cast when the poster passed another type.
class ZKEventArg {
 public:
  ZKEventArg() = default;
  ZKEventArg(std::nullptr_t) {}
  ZKEventArg(const char* text) : ZKEventArg(std::string(text)) {}
  template <class V>
    requires(!std::is_same_v<std::decay_t<V>, ZKEventArg> && !std::is_same_v<std::decay_t<V>, std::nullptr_t> &&
             !std::is_array_v<std::remove_reference_t<V>>)
  ZKEventArg(V&& value) : value_(std::forward<V>(value)), toJson_(&WriteJson<std::decay_t<V>>) {}

  bool HasValue() const { return value_.has_value(); }
  template <class V> const V& As() const { return std::any_cast<const V&>(value_); }
  template <class V> const V* TryAs() const { return std::any_cast<V>(&value_); }

  // How the argument reads in the trace: null for none, numbers, booleans, strings, [x, y]
  // for vectors, the record's own JSON when it has a to_json, else its type name.
  nlohmann::json ToJson() const { return toJson_ ? toJson_(value_) : nlohmann::json(); }

 private:
  template <class V>
  static nlohmann::json WriteJson(const std::any& value) {
    const V& v = std::any_cast<const V&>(value);
    if constexpr (std::is_same_v<V, Vec2>) {
      return nlohmann::json::array({v.x, v.y});
    } else if constexpr (std::is_same_v<V, Vec3>) {
      return nlohmann::json::array({v.x, v.y, v.z});
    } else if constexpr (std::is_constructible_v<nlohmann::json, const V&>) {
      return nlohmann::json(v);
    } else {
      return nlohmann::json(value.type().name());
    }
  }

  std::any value_;
  nlohmann::json (*toJson_)(const std::any&) = nullptr;
};

// A listener: an owner and one of its methods. Two listeners built separately from the same
// owner and the same method are equal, which is how a handler removes itself:
//   GEventManager::Instance().DeleteAction(GEventKey::USER_DATA_INIT, ZKAction(this, &UIText::OnDataInit));
// When the owner is a component, the listener goes quiet once that component is destroyed.
class ZKAction {
 public:
  ZKAction() = default;
  template <class T>
  ZKAction(T* owner, void (T::*handler)(const ZKEventArg&)) {
    Bind(owner, handler, &CallWithArg<T>);
  }
  template <class T>
  ZKAction(T* owner, void (T::*handler)()) {
    Bind(owner, handler, &CallPlain<T>);
  }
  explicit ZKAction(void (*handler)(const ZKEventArg&)) : invoke_(&CallFree) {
    std::memcpy(handler_.data(), &handler, sizeof handler);
  }

  explicit operator bool() const { return invoke_ != nullptr; }
  // False once the owning component is gone (never for other owners).
  bool IsAlive() const;
  void operator()(const ZKEventArg& data) const { invoke_(*this, data); }
  const void* Owner() const { return owner_; }

  // The component id keeps a new owner that reuses a dead one's address apart from it.
  bool operator==(const ZKAction& o) const {
    return owner_ == o.owner_ && ownerComponentId_ == o.ownerComponentId_ && invoke_ == o.invoke_ &&
           handler_ == o.handler_;
  }

 private:
  // A member function pointer is two words in the ABI we build with.
  using HandlerBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  using Invoker = void (*)(const ZKAction&, const ZKEventArg&);

  template <class T, class M>
  void Bind(T* owner, M handler, Invoker invoke) {
    static_assert(sizeof(M) <= sizeof(HandlerBytes));
    owner_ = owner;
    if constexpr (std::is_base_of_v<Component, T>) {
      ownerComponent_ = owner;
      ownerComponentId_ = owner ? owner->InstanceId() : 0;
    }
    std::memcpy(handler_.data(), &handler, sizeof handler);
    invoke_ = invoke;
  }
  template <class T>
  static void CallWithArg(const ZKAction& a, const ZKEventArg& data) {
    void (T::*handler)(const ZKEventArg&);
    std::memcpy(&handler, a.handler_.data(), sizeof handler);
    (static_cast<T*>(const_cast<void*>(a.owner_))->*handler)(data);
  }
  template <class T>
  static void CallPlain(const ZKAction& a, const ZKEventArg&) {
    void (T::*handler)();
    std::memcpy(&handler, a.handler_.data(), sizeof handler);
    (static_cast<T*>(const_cast<void*>(a.owner_))->*handler)();
  }
  static void CallFree(const ZKAction& a, const ZKEventArg& data);

  const void* owner_ = nullptr;
  const Component* ownerComponent_ = nullptr;
  int ownerComponentId_ = 0;
  HandlerBytes handler_{};
  Invoker invoke_ = nullptr;
};

// One event's listeners, each at most once, in registration order. A post calls them newest
// first, fetching each by index from the live list: a listener removing itself leaves the rest
// of the delivery intact, and one added during a delivery is first called by the next post.
class ZKEvent {
 public:
  void Register(const ZKAction& ac);
  void Delete(const ZKAction& ac);
  void Clear();
  void Invoke(const ZKEventArg& data);

  const std::vector<ZKAction>& Actions() const { return actions; }

 private:
  void DropDead();

  std::vector<ZKAction> actions;
  int delivering_ = 0;
  bool sawDead_ = false;
};

}  // namespace sw
