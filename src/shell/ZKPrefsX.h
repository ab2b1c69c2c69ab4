#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

// The game's facade over the engine's preference store (Engine::Prefs()). Integer, float and
// boolean arrays are stored as one string joined with '|'; string arrays with a separator of
// their own ('\n' by default). Without a store, getters give their defaults and setters log.
class ZKPrefsX {
 public:
  // A stored array piece that does not convert to the element type.
  class FormatError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  static constexpr char kArraySeparator = '|';
  static constexpr char kStringSeparator = '\n';

  static void SetString(std::string_view key, std::string_view str);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int32_t n);
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static void SetFloat(std::string_view key, float f);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  // Stored as the integer 1 or 0; any non-zero integer reads as true.
  static void SetBool(std::string_view key, bool b);
  static bool GetBool(std::string_view key, bool defaultValue = false);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();

  // An empty array stores nothing and yields false; a failing store is logged and yields false.
  static bool SetIntArray(std::string_view key, const std::vector<int32_t>& array);
  static bool SetFloatArray(std::string_view key, const std::vector<float>& array);
  static bool SetBoolArray(std::string_view key, const std::vector<bool>& array);
  // An absent key gives an empty array (or defaultSize copies of defaultValue); a piece that
  // does not convert, an empty one included, throws FormatError.
  static std::vector<int32_t> GetIntArray(std::string_view key);
  static std::vector<int32_t> GetIntArray(std::string_view key, int32_t defaultValue, int defaultSize);
  static std::vector<float> GetFloatArray(std::string_view key);
  static std::vector<float> GetFloatArray(std::string_view key, float defaultValue, int defaultSize);
  static std::vector<bool> GetBoolArray(std::string_view key);
  static std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue, int defaultSize);

  // Stored as the float array [x, y, z]; fewer than three stored elements read as zero.
  static bool SetVector3(std::string_view key, sw::Vec3 v);
  static sw::Vec3 GetVector3(std::string_view key);

  static bool SetStringArray(std::string_view key, char separator, const std::vector<std::string>& array);
  static bool SetStringArray(std::string_view key, const std::vector<std::string>& array);
  static std::vector<std::string> GetStringArray(std::string_view key, char separator);
  static std::vector<std::string> GetStringArray(std::string_view key);
  static std::vector<std::string> GetStringArray(std::string_view key, char separator, std::string_view defaultValue,
                                                 int defaultSize);
  static std::vector<std::string> GetStringArray(std::string_view key, std::string_view defaultValue, int defaultSize);
};
