/*
 * Reads JSON values into enumeration, vector, colour and object reference fields, and builds the
 * messages for values that do not fit. Most readers store their result at once, but an object
 * reference is queued in the context's list and filled in later by a callback. Failures go through
 * the FieldContext, and the code after such a call relies on it not returning.
 */
#include "platform/core/Reflect.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace sw {

std::string JsonTypeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "a value of another kind";
  }
}

// Recurses to the root, whose base_ starts the text, then each level adds its own step. With base
// "f", key "a/b" and index 2 the result is "f/a~1b/2".
std::string FieldContext::Where() const {
  if (!parent_) return base_;
  std::string where = parent_->Where();
  where += '/';
  if (isIndex_) {
    where += std::to_string(index_);
  } else {
    // JSON pointer escapes: '~' and '/' inside a key.
    for (char c : key_) {
      if (c == '~') where += "~0";
      else if (c == '/') where += "~1";
      else where += c;
    }
  }
  return where;
}

long long ReadEnumValue(const Json& v, EnumNames names, const FieldContext& ctx) {
  const EnumValueName* found = nullptr;
  if (v.is_string()) {
    found = FindEnumName(names, v.get_ref<const std::string&>());
  } else if (v.is_number_integer()) {
    // Unsigned values past the signed range are no listed value either.
    if (!v.is_number_unsigned() || v.get<unsigned long long>() <= static_cast<unsigned long long>(LLONG_MAX)) {
      found = FindEnumValue(names, v.get<long long>());
    }
  }
  if (found) return found->value;
  // Strings and integers are quoted as written, while other kinds are only named, which keeps a
  // large array or object out of the message.
  std::string got = v.is_string() || v.is_number_integer() ? v.dump() : JsonTypeName(v);
  ctx.Fail("expected one of " + EnumNameList(names) + " (or its number), got " + got);
}

void FieldReader<Vec2>::Read(const Json& v, Vec2& out, const FieldContext& ctx) {
  if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
    out = {v[0].get<float>(), v[1].get<float>()};
  } else if (v.is_object() && v.contains("x") && v.contains("y") && v["x"].is_number() && v["y"].is_number()) {
    out = {v["x"].get<float>(), v["y"].get<float>()};
  } else {
    ctx.Expected("a vector [x, y]", v);
  }
}

void FieldReader<Color>::Read(const Json& v, Color& out, const FieldContext& ctx) {
  if (v.is_string()) {
    if (!Color::FromHex(v.get_ref<const std::string&>().c_str(), out)) {
      ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + v.get<std::string>() + "\"");
    }
    return;
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Alpha stays 1 when the array has three numbers. Components are taken as given, with no
    // clamping to 0..1.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      // The child context puts the element's index into the reported location.
      if (!v[i].is_number()) ctx.At(i).Expected("a number", v[i]);
      c[i] = v[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return;
  }
  ctx.Expected("a colour (\"#rrggbb\" or [r, g, b, a])", v);
}

void FieldReader<ObjectRef>::Read(const Json& v, ObjectRef& out, const FieldContext& ctx) {
  if (v.is_null()) {
    out = ObjectRef();
    return;
  }
  if (!v.is_string()) ctx.Expected("an object path (string)", v);
  // The callback writes through this address, so the field must stay alive and in place until the
  // queued references are resolved. Until then out keeps its earlier value. The empty string the
  // callback returns means no error.
  ObjectRef* target = &out;
  ctx.Refs()->push_back({v.get<std::string>(), ctx.Where(), [target](SceneObject& o) -> std::string {
                         *target = ObjectRef(&o);
                         return {};
                       }});
}

}  // namespace sw
