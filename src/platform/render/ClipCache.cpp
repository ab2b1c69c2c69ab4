/*
 * Loads clips by path, parses each once and shares the result.
 */
#include "platform/render/ClipCache.h"

#include <nlohmann/json.hpp>

#include "platform/core/Resources.h"
#include "platform/render/ClipPlayer.h"

namespace sw {

std::shared_ptr<const Clip> ClipCache::Load(std::string_view path) {
  std::string resource = "Clips/" + std::string(path);
  // The root is part of the key, so equal paths under different roots stay apart.
  std::string key = resources_.Root().string() + "|" + resource;
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  auto doc = resources_.LoadJson(resource);
  // Misses are not cached; a later call looks again.
  if (!doc) return nullptr;
  auto located = resources_.Locate(resource);
  auto parsed = Clip::Parse(*doc, located ? located->string() : resource);
  if (parsed->name.empty()) {
    // Parsed clips are const, so a copy takes the file's name.
    auto named = std::make_shared<Clip>(*parsed);
    size_t slash = path.find_last_of('/');
    named->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    parsed = named;
  }
  clips_.emplace(key, parsed);
  return parsed;
}

}  // namespace sw
