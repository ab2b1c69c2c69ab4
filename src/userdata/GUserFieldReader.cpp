/*
 * Turns fields of a saved JSON record into typed values and refuses values that break a rule. Each
 * Read finds the field, tests its JSON kind and range, and assigns only when both fit, so a failed
 * read leaves the caller's default in place. Failures go through Repair, which logs them and marks
 * the record as repaired. GUserAllow applies the same kind of rule to values coming from setters,
 * and SavedFloat prepares floats for writing.
 */
#include "userdata/GUserFieldReader.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

// The pointer refers into the record itself, so it is valid only while that record lives
// unchanged. Null means the field is absent.
const nlohmann::json* GUserFieldReader::Find(const char* name) const {
  auto it = object_.find(name);
  return it == object_.end() ? nullptr : &*it;
}

// Only flags and logs; the field's value is left to the caller, which must set the fallback itself
// if it has already assigned something.
void GUserFieldReader::Repair(const std::string& name, const std::string& why) {
  repaired_ = true;
  sw::Log::Warning("player data " + unit_ + ": field " + name + " " + why + "; using its default");
}

void GUserFieldReader::Read(const char* name, bool& field) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  if (!v->is_boolean()) return Repair(name, "is not true or false");
  field = v->get<bool>();
}

bool GUserFieldReader::WholeInt(const nlohmann::json& v, int& out) {
  if (!v.is_number_integer()) return false;
  // Unsigned values are compared as uint64_t because a huge one read as int64_t could turn
  // negative and seem to fit. 3000000000 is above 2147483647, so it is refused and `out` stays
  // untouched.
  const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= INT32_MAX
                                           : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
  if (fits) out = v.get<int>();
  return fits;
}

void GUserFieldReader::Read(const char* name, int& field) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  if (!v->is_number_integer()) return Repair(name, "is not a whole number");
  if (!WholeInt(*v, field)) return Repair(name, "is out of range");
}

void GUserFieldReader::Read(const char* name, float& field) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  // Whole numbers are accepted too, so a saved 1 reads as 1.0f.
  if (!v->is_number()) return Repair(name, "is not a number");
  const double d = v->get<double>();
  // The range is tested in double before narrowing: 1e39 is a finite double but too large for a
  // float.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return Repair(name, "is not a finite float");
  field = static_cast<float>(d);
}

namespace {

std::string NumberText(int v) { return std::to_string(v); }

std::string NumberText(float v) {
  char buffer[32];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, ptr) : "?";
}

template <class T>
bool Allow(const GUserRule<T>& rule, T value, const char* unit, const char* setter) {
  if (rule.ok(value)) return true;
  sw::Log::Error("player data " + std::string(unit) + ": " + setter + " refused: " + rule.field + " " +
                 NumberText(value) + " " + rule.why);
  return false;
}

}  // namespace

bool GUserAllow(const GUserRule<int>& rule, int value, const char* unit, const char* setter) {
  return Allow(rule, value, unit, setter);
}

bool GUserAllow(const GUserRule<float>& rule, float value, const char* unit, const char* setter) {
  return Allow(rule, value, unit, setter);
}

double SavedFloat(float value) {
  char buffer[32];
  // The last byte is held back for the terminator that strtod needs. Converting 1.4f straight to
  // double would give about 1.39999998; going through the text "1.4" gives the double that prints
  // as 1.4.
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
  if (ec != std::errc()) return value;
  *ptr = '\0';
  return std::strtod(buffer, nullptr);
}
