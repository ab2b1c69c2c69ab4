#include "platform/render/SpriteLibrary.h"

#include <map>
#include <memory>
#include <set>

#include "platform/scene/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteAtlas.h"

namespace sw {
namespace {

struct Library {
  // Keyed by resource root, then atlas path (looked up without building a key); a missing atlas
  // is remembered as null.
  std::map<std::string, std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>>, std::less<>> atlases;
  std::set<std::string, std::less<>> missingSprites;
  uint64_t generation = 1;
};

Library& Lib() {
  static Library library;
  return library;
}

}  // namespace

const SpriteAtlas* SpriteLibrary::Atlas(std::string_view path) {
  Engine* engine = Engine::TryGet();
  if (!engine) return nullptr;
  const auto& root = engine->GetResources().Root();
  Library& lib = Lib();
  auto byRoot = lib.atlases.find(root.native());
  if (byRoot == lib.atlases.end()) byRoot = lib.atlases.emplace(root.native(), decltype(byRoot->second){}).first;
  auto& byPath = byRoot->second;
  auto it = byPath.find(path);
  if (it == byPath.end()) it = byPath.emplace(std::string(path), SpriteAtlas::Load(root, path)).first;
  return it->second.get();
}

Sprite SpriteLibrary::Find(std::string_view name, std::string_view atlasPath) {
  const SpriteAtlas* atlas = Atlas(atlasPath);
  if (!atlas) return {};
  const SpriteFrame* frame = atlas->Find(name);
  if (!frame) {
    std::string key = std::string(atlasPath) + ":" + std::string(name);
    if (Lib().missingSprites.insert(key).second) {
      Log::Warning("no sprite '" + std::string(name) + "' in the atlas " + std::string(atlasPath));
    }
    return {};
  }
  return {atlas, frame};
}

void SpriteLibrary::Clear() {
  Lib().atlases.clear();
  Lib().missingSprites.clear();
  ++Lib().generation;
}

uint64_t SpriteLibrary::Generation() { return Lib().generation; }

}  // namespace sw
