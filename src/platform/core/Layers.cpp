#include "platform/core/Layers.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace sw {

std::array<std::string, Layers::kCount>& Layers::Names() {
  static std::array<std::string, kCount> names = {"Default"};
  return names;
}

int Layers::Index(std::string_view name) {
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kCount; ++i) {
    if (names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& Layers::Name(int index) {
  static const std::string none;
  if (index < 0 || index >= kCount) return none;
  return Names()[static_cast<size_t>(index)];
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto name : names) {
    int i = Index(name);
    if (i >= 0) mask |= 1u << i;
  }
  return mask;
}

void Layers::Load(const nlohmann::json& config) {
  const auto* list = config.is_object() && config.contains("layers") ? &config["layers"] : nullptr;
  if (!list || !list->is_array() || list->size() > kCount) {
    throw std::invalid_argument("\"layers\" must be an array of at most 32 names");
  }
  std::array<std::string, kCount> names{};
  for (size_t i = 0; i < list->size(); ++i) {
    if (!(*list)[i].is_string()) throw std::invalid_argument("layer " + std::to_string(i) + " is not a string");
    names[i] = (*list)[i].get<std::string>();
  }
  Names() = names;
}

void Layers::Reset() { Names() = {"Default"}; }

}  // namespace sw
