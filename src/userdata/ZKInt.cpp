/*
 * Turns numbers into scrambled text and back for ZKInt and ZKFloat. Scrambled formats and then
 * encodes, ParsePlain decodes and then parses, and EncryptMemory serves both directions.
 */
#include "userdata/ZKInt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "shell/GEncrypt.h"

namespace {

template <class T>
bool ParsePlain(const std::string& data, T& out) {
  std::string plain;
  try {
    plain = GEncrypt::EncryptMemory(std::string_view(data));
  } catch (const GCodecError&) {
    return false;
  }
  T value{};
  const char* end = plain.data() + plain.size();
  auto [ptr, ec] = std::from_chars(plain.data(), end, value);
  // The whole text must be the number: "12x", an empty text or a value outside the range of T is
  // refused before out is written.
  if (plain.empty() || ec != std::errc() || ptr != end) return false;
  out = value;
  return true;
}

template <class T>
std::string Scrambled(T value) {
  char buffer[48];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return GEncrypt::EncryptMemory(std::string_view(buffer, ec == std::errc() ? ptr - buffer : 0));
}

}  // namespace

bool ZKInt::TryParse(const std::string& data, int& out) { return ParsePlain(data, out); }

int ZKInt::Value() const {
  // Stays 0 when Data does not parse, so a damaged text reads as 0.
  int v = 0;
  ParsePlain(Data, v);
  return v;
}

void ZKInt::SetValue(int value) { Data = Scrambled(value); }

void ZKInt::AddValue(int value) {
  // Summed in 64 bits, where two ints cannot overflow, then clamped: 2147483647 plus 1 stays
  // 2147483647.
  int64_t sum = static_cast<int64_t>(Value()) + value;
  SetValue(static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
}

void ZKInt::SubValue(int value) {
  int64_t difference = static_cast<int64_t>(Value()) - value;
  SetValue(static_cast<int>(std::clamp<int64_t>(difference, INT32_MIN, INT32_MAX)));
}

bool ZKFloat::TryParse(const std::string& data, float& out) { return ParsePlain(data, out); }

float ZKFloat::Value() const {
  float v = 0;
  ParsePlain(Data, v);
  return v;
}

// Shortest text that reads back to the same float, so values survive a save unchanged.
void ZKFloat::SetValue(float value) { Data = Scrambled(value); }
