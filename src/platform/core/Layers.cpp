/*
 * Keeps one process-wide table of layer names, which the lookups read and Load or Reset replaces
 * whole. A layer's index is its position in the table and also its bit in a mask.
 */
#include "platform/core/Layers.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include "platform/core/Reflect.h"

namespace sw {

std::array<std::string, Layers::kCount>& Layers::Names() {
  static std::array<std::string, kCount> names = {"Default"};
  return names;
}

int Layers::Index(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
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
    // Unknown names add no bit. Layers 0 and 3 give 1 | 8 = 9.
    if (i >= 0) mask |= 1u << i;
  }
  return mask;
}

void Layers::Load(const nlohmann::json& config, const std::string& file) {
  const auto* list = config.is_object() && config.contains("layers") ? &config["layers"] : nullptr;
  if (!list || !list->is_array() || list->size() > kCount) {
    throw ContentError(file, "/layers", "expected an array of at most 32 names");
  }
  // Filled apart from the live table, so a bad entry throws with the old names still in place;
  // entries past the list stay empty.
  std::array<std::string, kCount> names{};
  for (size_t i = 0; i < list->size(); ++i) {
    if (!(*list)[i].is_string()) {
      throw ContentError(file, "/layers/" + std::to_string(i), "expected a layer name, got " + JsonTypeName((*list)[i]));
    }
    names[i] = (*list)[i].get<std::string>();
  }
  Names() = names;
}

void Layers::Reset() { Names() = {"Default"}; }

}  // namespace sw
