#include "platform/core/ComponentRegistry.h"

namespace sw {

const ComponentType::Field* ComponentType::FindField(std::string_view field) const {
  for (const auto& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Add(std::type_index index, std::unique_ptr<ComponentType> type) {
  const ComponentType* raw = type.get();
  byName_[type->name] = std::move(type);
  byType_[index] = raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, type] : byName_) names.push_back(name);
  return names;
}

}  // namespace sw
