#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace sw {

// The 32 named object layers. Names come from the configuration ("Config/layers" in the
// resource folder: { "layers": ["Default", ...] }); unnamed layers have empty names.
class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 when no layer has that name.
  static int Index(std::string_view name);
  static const std::string& Name(int index);
  static uint32_t Mask(std::initializer_list<std::string_view> names);
  // Replaces the names; throws ContentError naming `file` and the place on a malformed list.
  static void Load(const nlohmann::json& config, const std::string& file = "Config/layers.json");
  static void Reset();

 private:
  static std::array<std::string, kCount>& Names();
};

}  // namespace sw
