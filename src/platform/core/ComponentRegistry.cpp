/*
 * Keeps the component types content can name in two maps over the same descriptors: byName_ owns
 * each one and byType_ points at it. The registration templates build a descriptor and hand it to
 * Add, which makes its checks before touching either map, so a refused type leaves the registry as
 * it was.
 */
#include "platform/core/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

namespace sw {

const ComponentType::Field* ComponentType::FindField(std::string_view field) const {
  for (const auto& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence free as the deleter; if demangling fails, the
  // raw type name is returned instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

ComponentRegistry& ComponentRegistry::Instance() {
  // Built on first use, since registrations run from static initializers in several source files
  // with no fixed order between them.
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Add(std::type_index index, std::unique_ptr<ComponentType> type) {
  for (auto f = type->fields.begin(); f != type->fields.end(); ++f) {
    if (f->name == "type") {
      throw BadComponentSetting(type->cppType + " has a setting named \"type\", which a template uses for the "
                                "component's name: content could never set it");
    }
    // Each field is compared with those before it: in a, b, a the third matches the first and
    // throws.
    for (auto g = type->fields.begin(); g != f; ++g) {
      if (g->name == f->name) throw BadComponentSetting(type->cppType + " lists the setting \"" + f->name + "\" twice");
    }
  }
  if (auto it = byName_.find(type->name); it != byName_.end()) {
    throw DuplicateComponentType("component type \"" + type->name + "\" is registered twice: by " +
                                 it->second->cppType + " and by " + type->cppType);
  }
  if (auto it = byType_.find(index); it != byType_.end()) {
    throw DuplicateComponentType(type->cppType + " is registered twice: as \"" + it->second->name + "\" and as \"" +
                                 type->name + "\"");
  }
  // The raw pointer must be taken first, because the next line moves `type` away.
  byType_.emplace(index, type.get());
  byName_.emplace(type->name, std::move(type));
}

void ComponentRegistry::FailAtStartup(const char* reason) noexcept {
  std::fprintf(stderr, "fatal: %s\n", reason);
  std::fflush(stderr);
  // _Exit runs no static destructors or atexit handlers, which matters before main, when other
  // statics may not be built yet.
  std::_Exit(1);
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
