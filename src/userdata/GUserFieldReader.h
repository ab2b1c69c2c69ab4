#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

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
  void Repair(const std::string& name, const std::string& why);

  const nlohmann::json* Find(const char* name) const;
  bool Repaired() const { return repaired_; }

 private:
  const nlohmann::json& object_;
  std::string unit_;
  bool repaired_ = false;
};

// A float as the JSON number of its shortest text (1.4f is written 1.4, not 1.399999...).
double SavedFloat(float value);
