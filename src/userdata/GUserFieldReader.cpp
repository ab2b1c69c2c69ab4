#include "userdata/GUserFieldReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/Log.h"

const nlohmann::json* GUserFieldReader::Find(const char* name) const {
  auto it = object_.find(name);
  return it == object_.end() ? nullptr : &*it;
}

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

void GUserFieldReader::Read(const char* name, int& field) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  if (v->is_number_integer()) {
    long long n = v->get<long long>();
    if (v->is_number_unsigned() && v->get<unsigned long long>() > 0x7fffffffULL) n = -1LL << 40;
    if (n >= INT32_MIN && n <= INT32_MAX) {
      field = static_cast<int>(n);
      return;
    }
    return Repair(name, "is out of range");
  }
  return Repair(name, "is not a whole number");
}

void GUserFieldReader::Read(const char* name, float& field) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  if (!v->is_number()) return Repair(name, "is not a number");
  float f = v->get<float>();
  if (!std::isfinite(f)) return Repair(name, "is not finite");
  field = f;
}

double SavedFloat(float value) {
  char buffer[32];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
  if (ec != std::errc()) return value;
  *ptr = '\0';
  return std::strtod(buffer, nullptr);
}
