#pragma once
#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/core/Math.h"

namespace sw {

// How an event argument is written into the trace, without the full JSON header: each writer
// sets `out` to one kind of value.
namespace zkevent_json {
void Bool(nlohmann::json& out, bool v);
void Int(nlohmann::json& out, long long v);
void UInt(nlohmann::json& out, unsigned long long v);
void Float(nlohmann::json& out, double v);
void String(nlohmann::json& out, std::string_view v);
void Floats(nlohmann::json& out, std::initializer_list<double> v);
// An array of `count` values; `item` writes the value at an index.
void Array(nlohmann::json& out, size_t count, const std::function<void(nlohmann::json&, size_t)>& item);
void TypeName(nlohmann::json& out, const std::type_info& type);
}  // namespace zkevent_json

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
  ZKEventArg(V&& value) : value_(std::forward<V>(value)), toJson_(&WriteAny<std::decay_t<V>>) {}

  bool HasValue() const { return value_.has_value(); }
  template <class V> const V& As() const { return std::any_cast<const V&>(value_); }
  template <class V> const V* TryAs() const { return std::any_cast<V>(&value_); }

  // How the argument reads in the trace: null for none, numbers, booleans, strings, [x, y]
  // for vectors, arrays of those, the record's own JSON when it has a to_json, else its type name.
  nlohmann::json ToJson() const;

 private:
  template <class V>
  static void WriteAny(const std::any& value, nlohmann::json& out) {
    Write(std::any_cast<const V&>(value), out);
  }
  template <class V>
  static void Write(const V& v, nlohmann::json& out) {
    if constexpr (std::is_same_v<V, bool>) {
      zkevent_json::Bool(out, v);
    } else if constexpr (std::is_enum_v<V>) {
      Write(static_cast<std::underlying_type_t<V>>(v), out);
    } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
      zkevent_json::Int(out, v);
    } else if constexpr (std::is_integral_v<V>) {
      zkevent_json::UInt(out, v);
    } else if constexpr (std::is_floating_point_v<V>) {
      zkevent_json::Float(out, v);
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
      zkevent_json::String(out, v);
    } else if constexpr (std::is_same_v<V, Vec2>) {
      zkevent_json::Floats(out, {v.x, v.y});
    } else if constexpr (std::is_same_v<V, Vec3>) {
      zkevent_json::Floats(out, {v.x, v.y, v.z});
    } else if constexpr (requires(nlohmann::json& j) { to_json(j, v); }) {
      to_json(out, v);
    } else if constexpr (requires { v.data()[0]; v.size(); typename V::value_type; }) {
      zkevent_json::Array(out, v.size(), [&v](nlohmann::json& item, size_t i) { Write(v.data()[i], item); });
    } else {
      zkevent_json::TypeName(out, typeid(V));
    }
  }

  std::any value_;
  void (*toJson_)(const std::any&, nlohmann::json&) = nullptr;
};

// What a plain object (not a component) derives from to listen on the bus: the handle knows
// when its owner is gone, so the bus never calls into a deleted owner. A copy is a new owner.
class ZKEventHandle {
 public:
  ZKEventHandle() : alive_(std::make_shared<char>()) {}
  ZKEventHandle(const ZKEventHandle&) : ZKEventHandle() {}
  ZKEventHandle& operator=(const ZKEventHandle&) { return *this; }

 private:
  friend class ZKAction;
  std::shared_ptr<char> alive_;
};

// Owners the bus can check: a component (by its instance id) or a ZKEventHandle.
template <class T>
concept ZKEventOwner = std::is_base_of_v<Component, T> || std::is_base_of_v<ZKEventHandle, T>;

// A listener: an owner and one of its methods. Two listeners built separately from the same
// owner and the same method are equal, which is how a handler removes itself:
//   GEventManager::Instance().DeleteAction(GEventKey::USER_DATA_INIT, ZKAction(this, &UIText::OnDataInit));
// The listener goes quiet once its owner is gone; an owner the bus cannot check does not compile.
class ZKAction {
 public:
  ZKAction() = default;
  template <ZKEventOwner T>
  ZKAction(T* owner, void (T::*handler)(const ZKEventArg&)) {
    Bind(owner, handler, &CallWithArg<T>);
  }
  template <ZKEventOwner T>
  ZKAction(T* owner, void (T::*handler)()) {
    Bind(owner, handler, &CallPlain<T>);
  }
  explicit ZKAction(void (*handler)(const ZKEventArg&)) : invoke_(&CallFree) {
    std::memcpy(handler_.data(), &handler, sizeof handler);
  }

  explicit operator bool() const { return invoke_ != nullptr; }
  // False once the owner is gone (never for a free function).
  bool IsAlive() const;
  void operator()(const ZKEventArg& data) const { invoke_(*this, data); }
  const void* Owner() const { return owner_; }

  // The component id and the handle keep a new owner that reuses a dead one's address apart.
  bool operator==(const ZKAction& o) const {
    return owner_ == o.owner_ && ownerComponentId_ == o.ownerComponentId_ && handleKey_ == o.handleKey_ &&
           invoke_ == o.invoke_ && handler_ == o.handler_;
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
    } else {
      const ZKEventHandle* handle = owner;
      if (handle) {
        handle_ = handle->alive_;
        handleKey_ = handle->alive_.get();
      }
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
  std::weak_ptr<char> handle_;
  const void* handleKey_ = nullptr;
  HandlerBytes handler_{};
  Invoker invoke_ = nullptr;
};

// One event's listeners, each at most once, in registration order. A post calls them newest
// first, each listener present when the post began at most once: a listener removed meanwhile
// (by itself or another) is skipped, and one added during a delivery is first called by the
// next post.
class ZKEvent {
 public:
  void Register(const ZKAction& ac);
  void Delete(const ZKAction& ac);
  void Clear();
  void Invoke(const ZKEventArg& data);

  // Listeners whose owner still exists.
  int LiveCount() const;

 private:
  // Serials grow in registration order, so a delivery walks strictly down them.
  struct Entry {
    ZKAction action;
    uint64_t serial = 0;
  };
  void DropDead();

  std::vector<Entry> actions;
  uint64_t nextSerial_ = 0;
  int delivering_ = 0;
  bool sawDead_ = false;
};

}  // namespace sw
