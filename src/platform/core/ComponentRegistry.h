#pragma once
#include <functional>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

namespace sw {

// A type content may name: how to make one and how to read each of its reflected fields.
struct ComponentType {
  std::string name;
  std::string cppType;  // the C++ type, readable, for messages
  std::function<std::unique_ptr<Component>()> create;
  struct Field {
    std::string name;
    std::function<void(Component&, const Json&, const FieldContext&)> read;
  };
  std::vector<Field> fields;
  const Field* FindField(std::string_view field) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}
  template <class F, class Owner>
  TypeBuilder& Field(std::string name, F Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    type_.fields.push_back({std::move(name), [member](Component& c, const Json& v, const FieldContext& ctx) {
                              FieldReader<F>::Read(v, static_cast<T&>(c).*member, ctx);
                            }});
    return *this;
  }

 private:
  ComponentType& type_;
};

// The C++ name of a type as written in source ("sw::UiButton").
std::string ReadableTypeName(const std::type_info& type);

// A second registration under a name already taken, or of a C++ type already registered.
class DuplicateComponentType : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A type whose settings content could not set: one named "type" (the key that names the
// component in a template) or one name listed twice.
class BadComponentSetting : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Component types that content may name. A type lists its template settings in a static
// `Reflect(TypeBuilder<T>&)`; a base's settings are listed by calling the base's Reflect too.
// A name and a C++ type are registered once: a second registration of either is refused and
// the first one stays.
class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  // Throws DuplicateComponentType naming the name and both C++ types, or BadComponentSetting.
  template <class T>
  static bool Register(std::string name) {
    auto type = std::make_unique<ComponentType>();
    type->name = std::move(name);
    type->cppType = ReadableTypeName(typeid(T));
    type->create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
      TypeBuilder<T> builder(*type);
      T::Reflect(builder);
    }
    Instance().Add(std::type_index(typeid(T)), std::move(type));
    return true;
  }
  // Register for static registration: a refusal ends the program before main with the reason on
  // stderr and status 1, since a build with two types under one name must not run.
  template <class T>
  static bool RegisterAtStartup(std::string name) noexcept {
    try {
      return Register<T>(std::move(name));
    } catch (const std::exception& e) {
      FailAtStartup(e.what());
    }
  }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  std::vector<std::string> Names() const;

 private:
  void Add(std::type_index index, std::unique_ptr<ComponentType> type);
  [[noreturn]] static void FailAtStartup(const char* reason) noexcept;
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::map<std::type_index, const ComponentType*> byType_;
};

#define SW_CONCAT_INNER(a, b) a##b
#define SW_CONCAT(a, b) SW_CONCAT_INNER(a, b)
// Registers a component type under a name content can use; place it in the type's .cpp file.
#define SW_REGISTER_COMPONENT_AS(Type, Name) \
  [[maybe_unused]] static const bool SW_CONCAT(sw_registered_, __COUNTER__) = ::sw::ComponentRegistry::RegisterAtStartup<Type>(Name)
#define SW_REGISTER_COMPONENT(Type) SW_REGISTER_COMPONENT_AS(Type, #Type)

}  // namespace sw
