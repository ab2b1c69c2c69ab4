/*
 * Turns JSON text into calls on a field visitor, so that a record's Visit fills its own fields.
 * ForEachItem parses a whole table, checks its outer shape and hands the callback a new reader for
 * each record; ReadObject does the same for a single object. The reader looks each field up by
 * name, checks its kind and range, and reports a mismatch as sw::ContentError with the path to the
 * value.
 */
#include "tables/GTableBase.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Reflect.h"

namespace GTable {
namespace {

using Json = nlohmann::json;

// Keeps references to the object and the file name, so both must outlive the reader; only the path
// is its own copy.
class JsonReader final : public GTableFieldVisitor {
 public:
  JsonReader(const Json& object, const std::string& file, std::string where)
      : object_(object), file_(file), where_(std::move(where)) {}

  using GTableFieldVisitor::Field;

  void Field(const char* name, int& value) override {
    if (const Json* v = Find(name)) value = ReadInt(*v, At(name));
  }
  void Field(const char* name, float& value) override {
    if (const Json* v = Find(name)) value = ReadFloat(*v, At(name));
  }
  // Reached through the base class's enumeration template, which passes the current value as an
  // integer and casts the result back.
  void EnumField(const char* name, int& value, sw::EnumNames names) override {
    if (const Json* v = Find(name)) {
      value = static_cast<int>(sw::ReadEnumValue(*v, names, sw::FieldContext(file_, At(name), nullptr)));
    }
  }
  void Field(const char* name, bool& value) override {
    if (const Json* v = Find(name)) {
      if (!v->is_boolean()) Fail(At(name), "expected a boolean", *v);
      value = v->get<bool>();
    }
  }
  void Field(const char* name, std::string& value) override {
    if (const Json* v = Find(name)) {
      if (!v->is_string()) Fail(At(name), "expected a string", *v);
      value = v->get<std::string>();
    }
  }
  void Field(const char* name, std::vector<int>& value) override {
    if (const Json* v = Find(name)) {
      std::string where = At(name);
      if (!v->is_array()) Fail(where, "expected a list of integers", *v);
      // The list in the file replaces the default elements instead of being appended to them.
      value.clear();
      for (size_t i = 0; i < v->size(); ++i) value.push_back(ReadInt((*v)[i], where + "/" + std::to_string(i)));
    }
  }
  void Field(const char* name, std::vector<float>& value) override {
    if (const Json* v = Find(name)) {
      std::string where = At(name);
      if (!v->is_array()) Fail(where, "expected a list of numbers", *v);
      value.clear();
      for (size_t i = 0; i < v->size(); ++i) value.push_back(ReadFloat((*v)[i], where + "/" + std::to_string(i)));
    }
  }

 private:
  // Null means the member is absent and the caller leaves the field alone. A member written as
  // JSON null is found, so the kind checks of the plain fields and lists reject it.
  const Json* Find(const char* name) const {
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
  }
  std::string At(const char* name) const { return where_ + "/" + name; }

  [[noreturn]] void Fail(const std::string& where, const std::string& what, const Json& got) const {
    throw sw::ContentError(file_, where, what + ", got " + sw::JsonTypeName(got) + " " + got.dump());
  }
  int ReadInt(const Json& v, const std::string& where) const {
    // The check goes by how the number is written: 3 passes, while 3.0 is parsed as floating point
    // and fails.
    if (!v.is_number_integer()) Fail(where, "expected an integer", v);
    // The parser stores non-negative integers as unsigned, so these are compared as uint64_t; read
    // as int64_t, a value of 2^63 or more would turn negative and slip under the upper limit.
    // Without the range check, 4294967297 would be narrowed to 1.
    if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                               : (v.get<int64_t>() < std::numeric_limits<int>::min() ||
                                  v.get<int64_t>() > std::numeric_limits<int>::max())) {
      Fail(where, "expected a 32-bit integer", v);
    }
    return static_cast<int>(v.get<int64_t>());
  }
  float ReadFloat(const Json& v, const std::string& where) const {
    if (!v.is_number()) Fail(where, "expected a number", v);
    double d = v.get<double>();
    // Tested after narrowing, because 1e39 is finite as a double but exceeds the float range.
    if (!std::isfinite(static_cast<float>(d))) Fail(where, "expected a number in the float range", v);
    return static_cast<float>(d);
  }

  const Json& object_;
  const std::string& file_;
  std::string where_;
};

// Rethrows the parser's exceptions as sw::ContentError, so callers see one error type for bad
// syntax and bad fields.
Json Parse(std::string_view json, const std::string& file, const std::string& where) {
  try {
    return Json::parse(json);
  } catch (const Json::exception& e) {
    throw sw::ContentError(file, where, std::string("not JSON: ") + e.what());
  }
}

}  // namespace

void ForEachItem(std::string_view json, const std::string& tableKey,
                 const std::function<void(GTableFieldVisitor&)>& row) {
  const std::string file = "Table/" + tableKey;
  // The readers point into this document, so it has to live until the last row callback returns.
  Json doc = Parse(json, file, "");
  if (!doc.is_object()) throw sw::ContentError(file, "", "expected an object with an \"Items\" list");
  // The is_string test comes first because get<std::string> throws on any other kind.
  if (auto name = doc.find("Table"); name != doc.end() && !(name->is_string() && name->get<std::string>() == tableKey)) {
    throw sw::ContentError(file, "/Table", "holds the table " + name->dump() + ", not \"" + tableKey + "\"");
  }
  auto items = doc.find("Items");
  if (items == doc.end() || !items->is_array()) throw sw::ContentError(file, "/Items", "expected a list of records");
  for (size_t i = 0; i < items->size(); ++i) {
    const Json& object = (*items)[i];
    std::string where = "/Items/" + std::to_string(i);
    if (!object.is_object()) throw sw::ContentError(file, where, "expected a record object, got " + sw::JsonTypeName(object));
    // The reader lasts for one iteration, so the callback must not keep a reference to it.
    JsonReader reader(object, file, where);
    row(reader);
  }
}

void ReadObject(std::string_view json, const std::string& where, const std::function<void(GTableFieldVisitor&)>& fields) {
  Json doc = Parse(json, where, "");
  if (!doc.is_object()) throw sw::ContentError(where, "", "expected a JSON object, got " + sw::JsonTypeName(doc));
  // Here `where` takes the place of the file name and the path starts empty, so a field's path is
  // just "/Name".
  JsonReader reader(doc, where, "");
  fields(reader);
}

}  // namespace GTable
