#pragma once
#include <string>

// Numbers kept in memory as scrambled decimal text (GEncrypt::EncryptMemory), so a memory
// scanner does not find the plain value. `Data` is the only state and is what a save holds:
// {"Data": "<scrambled text>"}. Every read parses and every write formats: read once per use.
class ZKInt {
 public:
  ZKInt() : ZKInt(0) {}
  explicit ZKInt(int value) { SetValue(value); }

  int Value() const;
  void SetValue(int value);
  // Both saturate at the int range instead of overflowing.
  void AddValue(int value);
  void SubValue(int value);

  // Reads stored text; false (and `out` untouched) when it is not a scrambled whole number.
  static bool TryParse(const std::string& data, int& out);

  std::string Data;
};

class ZKFloat {
 public:
  ZKFloat() : ZKFloat(0.f) {}
  explicit ZKFloat(float value) { SetValue(value); }

  float Value() const;
  void SetValue(float value);
  void AddValue(float value) { SetValue(Value() + value); }
  void SubValue(float value) { SetValue(Value() - value); }

  static bool TryParse(const std::string& data, float& out);

  std::string Data;
};
