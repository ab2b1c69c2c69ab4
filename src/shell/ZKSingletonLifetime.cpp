#include "shell/ZKSingletonLifetime.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/scene/Engine.h"

namespace sw {
namespace {

// The engine frees its systems after its objects, so these resets see a world with no objects.
class LifetimeSystem final : public EngineSystem {
 public:
  ~LifetimeSystem() override {
    // A reset may queue nothing new (the engine is going), so a plain loop is enough.
    for (auto& reset : resets) reset();
  }
  std::vector<std::function<void()>> resets;
};

}  // namespace

void ZKSingletonLifetime::AtEngineEnd(std::function<void()> reset) {
  Engine* engine = Engine::TryGet();
  if (!engine) return;
  auto* system = engine->GetSystem<LifetimeSystem>();
  if (!system) system = &engine->AddSystem<LifetimeSystem>();
  system->resets.push_back(std::move(reset));
}

std::string ZKSingletonLifetime::FullTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ZKSingletonLifetime::ShortTypeName(const std::type_info& type) {
  std::string full = FullTypeName(type);
  // Drop template arguments first so "a::B<c::D>" gives "B".
  size_t angle = full.find('<');
  std::string head = angle == std::string::npos ? full : full.substr(0, angle);
  size_t colon = head.rfind("::");
  return colon == std::string::npos ? head : head.substr(colon + 2);
}

}  // namespace sw
