#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

// The range one saved field must keep. The load mends a value outside it to the default and
// the setter refuses it, so whatever a setter stores loads again unchanged.
template <class T>
struct GUserRule {
  const char* field;
  bool (*ok)(T);
  const char* why;
};

// A setter's check: true when `value` keeps the rule; otherwise logs the caller's mistake,
// naming the unit and the call, and the setter changes nothing.
bool GUserAllow(const GUserRule<int>& rule, int value, const char* unit, const char* setter);
bool GUserAllow(const GUserRule<float>& rule, float value, const char* unit, const char* setter);

// Reads the fields of a saved record one by one. An absent field keeps its default; a field
// of the wrong kind, or one a check refuses, is set back to its default and logged, and the
// record counts as repaired, so the unit saves the mended form. The rest is kept.
class GUserFieldReader {
 public:
  GUserFieldReader(const nlohmann::json& object, std::string unit) : object_(object), unit_(std::move(unit)) {}

  void Read(const char* name, bool& field);
  void Read(const char* name, int& field);
  void Read(const char* name, float& field);

  // Sets `field` back to `fallback` when `ok` is false.
  template <class T>
  void Check(const char* name, T& field, bool ok, const T& fallback, const char* why) {
    if (ok) return;
    field = fallback;
    Repair(name, why);
  }
  template <class T>
  void Check(const GUserRule<T>& rule, T& field, const T& fallback) {
    Check(rule.field, field, rule.ok(field), fallback, rule.why);
  }
  void Repair(const std::string& name, const std::string& why);

  const nlohmann::json* Find(const char* name) const;
  // A whole JSON number that fits an int; false for any other value.
  static bool WholeInt(const nlohmann::json& v, int& out);
  bool Repaired() const { return repaired_; }

 private:
  const nlohmann::json& object_;
  std::string unit_;
  bool repaired_ = false;
};

// A float as the JSON number of its shortest text (1.4f is written 1.4, not 1.399999...).
double SavedFloat(float value);
