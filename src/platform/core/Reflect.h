#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/FieldContext.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// How content values are read into component fields. Component headers need only
// platform/core/ReflectFwd.h; this header, with the full JSON library, belongs in the .cpp files
// that list reflected fields or read content. A .cpp that only registers a type includes
// platform/core/ComponentRegistry.h.

namespace sw {

struct RefAccess {
  static int& Id(ObjectRef& r) { return *reinterpret_cast<int*>(&r); }
  template <class T> static int& Id(Ref<T>& r) { return *reinterpret_cast<int*>(&r); }
};
static_assert(sizeof(ObjectRef) == sizeof(int));

// How a field of each type is read from content. Specialise for new field types.
template <class F, class>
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

}  // namespace sw
