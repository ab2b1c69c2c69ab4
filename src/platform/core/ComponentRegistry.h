#pragma once
#include <functional>
#include <map>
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

// Component types that content may name. A type lists its template settings in a static
// `Reflect(TypeBuilder<T>&)`; a base's settings are listed by calling the base's Reflect too.
class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  static bool Register(std::string name) {
    auto type = std::make_unique<ComponentType>();
    type->name = std::move(name);
    type->create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
      TypeBuilder<T> builder(*type);
      T::Reflect(builder);
    }
    Instance().Add(std::type_index(typeid(T)), std::move(type));
    return true;
  }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  std::vector<std::string> Names() const;

 private:
  void Add(std::type_index index, std::unique_ptr<ComponentType> type);
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::map<std::type_index, const ComponentType*> byType_;
};

#define SW_CONCAT_INNER(a, b) a##b
#define SW_CONCAT(a, b) SW_CONCAT_INNER(a, b)
// Registers a component type under a name content can use; place it in the type's .cpp file.
#define SW_REGISTER_COMPONENT_AS(Type, Name) \
  [[maybe_unused]] static const bool SW_CONCAT(sw_registered_, __COUNTER__) = ::sw::ComponentRegistry::Register<Type>(Name)
#define SW_REGISTER_COMPONENT(Type) SW_REGISTER_COMPONENT_AS(Type, #Type)

}  // namespace sw
