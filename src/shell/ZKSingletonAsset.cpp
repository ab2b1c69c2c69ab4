/*
 * Fetches a JSON document through the engine's resources and hands it to a caller's function,
 * rethrowing nlohmann errors raised there as ContentError with the path.
 */
#include "shell/ZKSingletonAsset.h"

#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"

namespace sw {

void ZKReadAssetJson(Engine& engine, const std::string& path, const std::function<void(const nlohmann::json&)>& apply) {
  auto& resources = engine.GetResources();
  if (!resources.Exists(path)) return;
  auto json = resources.LoadJson(path);
  if (!json) return;
  try {
    apply(*json);
  } catch (const nlohmann::json::exception& e) {
    throw ContentError(path, "", e.what());
  }
}

}  // namespace sw
