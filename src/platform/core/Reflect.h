#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/EnumInfo.h"
#include "platform/scene/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/SceneObject.h"

namespace sw {

using Json = nlohmann::json;

// A content error: names the file, the place inside it (a JSON pointer) and what was expected.
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& where, const std::string& what)
      : std::runtime_error(file + ": " + (where.empty() ? "/" : where) + ": " + what),
        file_(file), where_(where) {}
  const std::string& File() const { return file_; }
  const std::string& Where() const { return where_; }

 private:
  std::string file_, where_;
};

std::string JsonTypeName(const Json& value);

// A reference written in content as a path, resolved once its whole object tree exists.
struct PendingRef {
  std::string path;
  std::string where;
  // Given the object the path names, writes the reference; returns an error text or "".
  std::function<std::string(SceneObject&)> bind;
};

// Where a value sits in a content file. The place is kept as a chain of keys and only spelled
// out as a JSON pointer when something goes wrong, so reading content stays cheap. A context
// from At() points at its parent: use it only while the parent lives.
class FieldContext {
 public:
  FieldContext(const std::string& file, std::string where, std::vector<PendingRef>* refs)
      : file_(&file), base_(std::move(where)), refs_(refs) {}

  FieldContext At(std::string_view key) const& { return FieldContext(this, key, 0, false); }
  FieldContext At(size_t index) const& { return FieldContext(this, {}, index, true); }
  // On a temporary the place is spelled out at once, so `ctx.At("a").At(1)` is safe to keep.
  FieldContext At(std::string_view key) && { return Materialized(FieldContext(this, key, 0, false)); }
  FieldContext At(size_t index) && { return Materialized(FieldContext(this, {}, index, true)); }
  FieldContext WithRefs(std::vector<PendingRef>* refs) const {
    FieldContext c = *this;
    c.refs_ = refs;
    return c;
  }

  const std::string& File() const { return *file_; }
  std::string Where() const;
  std::vector<PendingRef>* Refs() const { return refs_; }

  [[noreturn]] void Fail(const std::string& what) const { throw ContentError(*file_, Where(), what); }
  [[noreturn]] void Expected(std::string_view expected, const Json& got) const {
    Fail("expected " + std::string(expected) + ", got " + JsonTypeName(got));
  }

 private:
  FieldContext(const FieldContext* parent, std::string_view key, size_t index, bool isIndex)
      : file_(parent->file_), refs_(parent->refs_), parent_(parent), key_(key), index_(index), isIndex_(isIndex) {}

  static FieldContext Materialized(const FieldContext& child) {
    FieldContext c(*child.file_, child.Where(), child.refs_);
    return c;
  }

  const std::string* file_;
  std::string base_;
  std::vector<PendingRef>* refs_ = nullptr;
  const FieldContext* parent_ = nullptr;
  std::string_view key_;
  size_t index_ = 0;
  bool isIndex_ = false;
};

struct RefAccess {
  static int& Id(ObjectRef& r) { return *reinterpret_cast<int*>(&r); }
  template <class T> static int& Id(Ref<T>& r) { return *reinterpret_cast<int*>(&r); }
};
static_assert(sizeof(ObjectRef) == sizeof(int));

// How a field of each type is read from content. Specialise for new field types.
template <class F, class = void>
struct FieldReader {
  static void Read(const Json& v, F& out, const FieldContext& ctx) {
    try {
      out = v.get<F>();
    } catch (const Json::exception& e) {
      ctx.Fail(std::string("cannot read value: ") + e.what());
    }
  }
};

template <>
struct FieldReader<bool> {
  static void Read(const Json& v, bool& out, const FieldContext& ctx) {
    if (!v.is_boolean()) ctx.Expected("a boolean", v);
    out = v.get<bool>();
  }
};

template <class F>
struct FieldReader<F, std::enable_if_t<std::is_arithmetic_v<F> && !std::is_same_v<F, bool>>> {
  static void Read(const Json& v, F& out, const FieldContext& ctx) {
    if (!v.is_number()) ctx.Expected("a number", v);
    if constexpr (std::is_integral_v<F>) {
      if (!v.is_number_integer() && !v.is_number_unsigned()) ctx.Expected("an integer", v);
    }
    out = v.get<F>();
  }
};

// An enumeration value written as one of `names`, or as the number of one of them; anything else
// fails naming the accepted names.
long long ReadEnumValue(const Json& v, EnumNames names, const FieldContext& ctx);

template <class F>
struct FieldReader<F, std::enable_if_t<std::is_enum_v<F>>> {
  static_assert(NamedEnum<F>, "an enumeration field needs the names of its values: specialise sw::EnumInfo");
  static void Read(const Json& v, F& out, const FieldContext& ctx) {
    out = static_cast<F>(ReadEnumValue(v, EnumNamesOf<F>(), ctx));
  }
};

template <>
struct FieldReader<std::string> {
  static void Read(const Json& v, std::string& out, const FieldContext& ctx) {
    if (!v.is_string()) ctx.Expected("a string", v);
    out = v.get<std::string>();
  }
};

template <>
struct FieldReader<Vec2> {
  static void Read(const Json& v, Vec2& out, const FieldContext& ctx);
};

template <>
struct FieldReader<Color> {
  static void Read(const Json& v, Color& out, const FieldContext& ctx);
};

template <class E>
struct FieldReader<std::vector<E>> {
  static void Read(const Json& v, std::vector<E>& out, const FieldContext& ctx) {
    if (!v.is_array()) ctx.Expected("an array", v);
    out.clear();
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) FieldReader<E>::Read(v[i], out[i], ctx.At(i));
  }
};

// null leaves the value unset.
template <class E>
struct FieldReader<std::optional<E>> {
  static void Read(const Json& v, std::optional<E>& out, const FieldContext& ctx) {
    if (v.is_null()) {
      out.reset();
      return;
    }
    FieldReader<E>::Read(v, out.emplace(), ctx);
  }
};

template <>
struct FieldReader<ObjectRef> {
  static void Read(const Json& v, ObjectRef& out, const FieldContext& ctx);
};

template <class T>
struct FieldReader<Ref<T>> {
  static void Read(const Json& v, Ref<T>& out, const FieldContext& ctx) {
    if (v.is_null()) {
      out = Ref<T>();
      return;
    }
    if (!v.is_string()) ctx.Expected("an object path (string)", v);
    Ref<T>* target = &out;
    ctx.Refs()->push_back({v.get<std::string>(), ctx.Where(), [target](SceneObject& o) -> std::string {
                           T* c = o.GetComponent<T>();
                           if (!c) return "the object '" + o.Name() + "' has no component of the wanted type";
                           *target = Ref<T>(c);
                           return {};
                         }});
  }
};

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
