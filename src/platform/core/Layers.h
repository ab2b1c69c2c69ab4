#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace sw {

// The 32 named object layers. Names come from the configuration ("Config/layers" in the
// resource folder: { "layers": ["Default", ...] }); unnamed layers have empty names. The run's
// names are Engine::Layers(); a new set holds only "Default" (layer 0).
class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 when no layer has that name.
  int Index(std::string_view name) const;
  const std::string& Name(int index) const;
  uint32_t Mask(std::initializer_list<std::string_view> names) const;
  // Replaces the names; throws ContentError naming `file` and the place on a malformed list.
  void Load(const nlohmann::json& config, const std::string& file = "Config/layers.json");

 private:
  std::array<std::string, kCount> names_ = {"Default"};
};

}  // namespace sw
