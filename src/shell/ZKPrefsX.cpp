/*
 * Reads and writes saved settings through the running engine's store, looked up afresh on each
 * access so that no pointer to it is kept here. Writes pass through TryWrite, which turns a
 * missing store or an exception into a log line; reads go to the store directly. Array writes are
 * flattened by SetJoined into one string value, and array reads come back through GetSplit with a
 * parser for the element type. Text that does not parse raises FormatError, which reaches the
 * caller of the array getter.
 */
#include "shell/ZKPrefsX.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>

#include "platform/scene/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/PrefStore.h"

namespace {

sw::PrefStore* Store() {
  sw::Engine* engine = sw::Engine::TryGet();
  return engine ? engine->Prefs() : nullptr;
}

// Runs a write on the store; logs and reports false when there is none or it throws.
template <class Fn>
bool TryWrite(std::string_view key, Fn&& write) {
  // The key is used here only for the log messages; `write` carries its own copy or reference,
  // which is why whole-store operations can pass "*".
  sw::PrefStore* store = Store();
  if (!store) {
    sw::Log::Error("ZKPrefsX: no preference store for \"" + std::string(key) + "\"");
    return false;
  }
  try {
    write(*store);
    return true;
  } catch (const std::exception& e) {
    sw::Log::Error("ZKPrefsX: storing \"" + std::string(key) + "\" failed: " + e.what());
    return false;
  }
}

// Always yields at least one piece, and keeps empty ones: "1||2" gives "1", "" and "2", and an
// empty text gives one empty piece. The pieces are copies, so they may outlive `text`.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    pieces.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

[[noreturn]] void Bad(std::string_view key, std::string_view piece, const char* kind) {
  throw ZKPrefsX::FormatError("ZKPrefsX: \"" + std::string(key) + "\" holds \"" + std::string(piece) + "\", not " +
                              kind);
}

// The whole trimmed piece must be consumed: "12abc" stops at the "a" and is rejected, as is "12.5"
// for an integer. A value out of range, such as 3000000000 for an int32_t, fails through r.ec. The
// error quotes the piece untrimmed.
template <class T>
T ParseNumber(std::string_view key, std::string_view piece, const char* kind) {
  std::string_view s = Trim(piece);
  // std::from_chars does not accept a leading plus sign, so "+7" has to lose it first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  T value{};
  auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) Bad(key, piece, kind);
  return value;
}

bool ParseBool(std::string_view key, std::string_view piece) {
  std::string s(Trim(piece));
  // Lower-casing lets the "True" and "False" that SetBoolArray writes match below. The cast to
  // unsigned char is needed because std::tolower is undefined for negative values other than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (s == "true") return true;
  if (s == "false") return false;
  Bad(key, piece, "a boolean");
}

// Without a precision, std::to_chars writes the shortest text that parses back to the same float,
// whatever the locale: 0.1f becomes "0.1" and 1.0f becomes "1". The special values are spelled out
// to match what ParseFloat looks for.
std::string FloatText(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, r.ptr);
}

float ParseFloat(std::string_view key, std::string_view piece) {
  std::string_view s = Trim(piece);
  if (s == "NaN") return NAN;
  if (s == "Infinity") return INFINITY;
  if (s == "-Infinity") return -INFINITY;
  return ParseNumber<float>(key, piece, "a number");
}

// `text` turns one element into its string form. The result of TryWrite is passed on, so true
// means the store accepted the call without throwing; it does not mean that Save has run.
template <class T, class Text>
bool SetJoined(std::string_view key, const std::vector<T>& array, char separator, Text&& text) {
  // Returning before the write leaves any earlier value under the key in place, so storing an
  // empty array does not clear it; DeleteKey does that.
  if (array.empty()) return false;
  std::string joined;
  for (size_t i = 0; i < array.size(); ++i) {
    if (i) joined += separator;
    joined += text(array[i]);
  }
  return TryWrite(key, [&](sw::PrefStore& s) { s.SetString(key, joined); });
}

// One bad piece abandons the whole read: `parse` throws out of the loop and the elements already
// converted are lost. A key that holds an empty string still gives one empty piece, which the
// number and boolean parsers reject.
template <class T, class Parse>
std::vector<T> GetSplit(std::string_view key, char separator, Parse&& parse) {
  std::vector<T> out;
  sw::PrefStore* store = Store();
  if (!store || !store->HasKey(key)) return out;
  for (const std::string& piece : Split(store->GetString(key), separator)) out.push_back(parse(piece));
  return out;
}

}  // namespace

void ZKPrefsX::SetString(std::string_view key, std::string_view str) {
  TryWrite(key, [&](sw::PrefStore& s) { s.SetString(key, str); });
}

std::string ZKPrefsX::GetString(std::string_view key, std::string_view defaultValue) {
  sw::PrefStore* s = Store();
  return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}

void ZKPrefsX::SetInt(std::string_view key, int32_t n) {
  TryWrite(key, [&](sw::PrefStore& s) { s.SetInt(key, n); });
}

int32_t ZKPrefsX::GetInt(std::string_view key, int32_t defaultValue) {
  sw::PrefStore* s = Store();
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}

void ZKPrefsX::SetFloat(std::string_view key, float f) {
  TryWrite(key, [&](sw::PrefStore& s) { s.SetFloat(key, f); });
}

float ZKPrefsX::GetFloat(std::string_view key, float defaultValue) {
  sw::PrefStore* s = Store();
  return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

void ZKPrefsX::SetBool(std::string_view key, bool b) { SetInt(key, b ? 1 : 0); }

// The default travels as 1 or 0 through GetInt, so it comes back unchanged when that returns it.
bool ZKPrefsX::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) != 0; }

bool ZKPrefsX::HasKey(std::string_view key) {
  sw::PrefStore* s = Store();
  return s && s->HasKey(key);
}

void ZKPrefsX::DeleteKey(std::string_view key) {
  TryWrite(key, [&](sw::PrefStore& s) { s.DeleteKey(key); });
}

void ZKPrefsX::DeleteAll() {
  TryWrite("*", [](sw::PrefStore& s) { s.DeleteAll(); });
}

void ZKPrefsX::Save() {
  TryWrite("*", [](sw::PrefStore& s) { s.Save(); });
}

bool ZKPrefsX::SetIntArray(std::string_view key, const std::vector<int32_t>& array) {
  return SetJoined(key, array, kArraySeparator, [](int32_t v) { return std::to_string(v); });
}

bool ZKPrefsX::SetFloatArray(std::string_view key, const std::vector<float>& array) {
  return SetJoined(key, array, kArraySeparator, FloatText);
}

bool ZKPrefsX::SetBoolArray(std::string_view key, const std::vector<bool>& array) {
  return SetJoined(key, array, kArraySeparator, [](bool v) { return std::string(v ? "True" : "False"); });
}

std::vector<int32_t> ZKPrefsX::GetIntArray(std::string_view key) {
  return GetSplit<int32_t>(key, kArraySeparator,
                           [&](const std::string& p) { return ParseNumber<int32_t>(key, p, "an integer"); });
}

// The default covers an absent key or a missing store, not a malformed value, which still throws.
// A negative defaultSize is raised to 0 before the cast, since -1 as a size_t would ask for an
// enormous vector.
std::vector<int32_t> ZKPrefsX::GetIntArray(std::string_view key, int32_t defaultValue, int defaultSize) {
  if (!HasKey(key)) return std::vector<int32_t>(static_cast<size_t>(std::max(defaultSize, 0)), defaultValue);
  return GetIntArray(key);
}

std::vector<float> ZKPrefsX::GetFloatArray(std::string_view key) {
  return GetSplit<float>(key, kArraySeparator, [&](const std::string& p) { return ParseFloat(key, p); });
}

std::vector<float> ZKPrefsX::GetFloatArray(std::string_view key, float defaultValue, int defaultSize) {
  if (!HasKey(key)) return std::vector<float>(static_cast<size_t>(std::max(defaultSize, 0)), defaultValue);
  return GetFloatArray(key);
}

std::vector<bool> ZKPrefsX::GetBoolArray(std::string_view key) {
  return GetSplit<bool>(key, kArraySeparator, [&](const std::string& p) { return ParseBool(key, p); });
}

std::vector<bool> ZKPrefsX::GetBoolArray(std::string_view key, bool defaultValue, int defaultSize) {
  if (!HasKey(key)) return std::vector<bool>(static_cast<size_t>(std::max(defaultSize, 0)), defaultValue);
  return GetBoolArray(key);
}

// The vector (1, 0.5, -2) is stored as "1|0.5|-2".
bool ZKPrefsX::SetVector3(std::string_view key, sw::Vec3 v) { return SetFloatArray(key, {v.x, v.y, v.z}); }

sw::Vec3 ZKPrefsX::GetVector3(std::string_view key) {
  std::vector<float> f = GetFloatArray(key);
  // Elements past the third are ignored, and a piece that is not a number has already thrown by
  // this point.
  if (f.size() < 3) return {};
  return {f[0], f[1], f[2]};
}

bool ZKPrefsX::SetStringArray(std::string_view key, char separator, const std::vector<std::string>& array) {
  // The explicit return type hands back a reference; a deduced one would copy each string before
  // it is appended.
  return SetJoined(key, array, separator, [](const std::string& s) -> const std::string& { return s; });
}

bool ZKPrefsX::SetStringArray(std::string_view key, const std::vector<std::string>& array) {
  return SetStringArray(key, kStringSeparator, array);
}

// Pieces are returned as stored, without the trimming that numbers and booleans get. Elements must
// not contain the separator, as nothing escapes it: with ',' the single element "a,b" reads back
// as two.
std::vector<std::string> ZKPrefsX::GetStringArray(std::string_view key, char separator) {
  return GetSplit<std::string>(key, separator, [](const std::string& p) { return p; });
}

std::vector<std::string> ZKPrefsX::GetStringArray(std::string_view key) { return GetStringArray(key, kStringSeparator); }

std::vector<std::string> ZKPrefsX::GetStringArray(std::string_view key, char separator, std::string_view defaultValue,
                                                  int defaultSize) {
  if (!HasKey(key)) {
    return std::vector<std::string>(static_cast<size_t>(std::max(defaultSize, 0)), std::string(defaultValue));
  }
  return GetStringArray(key, separator);
}

std::vector<std::string> ZKPrefsX::GetStringArray(std::string_view key, std::string_view defaultValue, int defaultSize) {
  return GetStringArray(key, kStringSeparator, defaultValue, defaultSize);
}
