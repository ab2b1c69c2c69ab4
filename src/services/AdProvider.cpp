/*
 * Chooses the ad service by exact, case-sensitive name; the caller owns the result, which is not
 * null even for an unknown name.
 */
#include "services/AdProvider.h"

#include "platform/core/Log.h"
#include "services/DemoAdProvider.h"
#include "services/NoAdProvider.h"

namespace sw {

std::unique_ptr<AdProvider> AdProvider::Create(const std::string& name) {
  if (name == "demo") return std::make_unique<DemoAdProvider>();
  if (name != "none") Log::Warning("unknown ad provider \"" + name + "\"; running without ads");
  return std::make_unique<NoAdProvider>();
}

}  // namespace sw
