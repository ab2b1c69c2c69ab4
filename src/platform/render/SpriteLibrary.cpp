#include "platform/render/SpriteLibrary.h"

#include <atomic>

#include "platform/core/Resources.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteAtlas.h"

namespace sw {
namespace {

// Process-wide, so no two libraries (nor one before and after Clear) share a generation.
std::atomic<uint64_t> g_nextGeneration{1};

}  // namespace

SpriteLibrary::SpriteLibrary(const Resources& resources)
    : resources_(resources), generation_(g_nextGeneration++) {}

SpriteLibrary::~SpriteLibrary() = default;

const SpriteAtlas* SpriteLibrary::Atlas(std::string_view path) {
  // One library per resource root, so the path alone is the key (looked up without a copy).
  auto it = atlases_.find(path);
  if (it == atlases_.end()) it = atlases_.emplace(std::string(path), SpriteAtlas::Load(resources_.Root(), path, resources_.WarnOnMissing())).first;
  return it->second.get();
}

const SpriteAtlas* SpriteLibrary::Loaded(std::string_view path) const {
  auto it = atlases_.find(path);
  return it == atlases_.end() ? nullptr : it->second.get();
}

const SpriteAtlas* SpriteLibrary::AddAtlas(std::string_view path, std::unique_ptr<SpriteAtlas> atlas) {
  auto it = atlases_.find(path);
  if (it == atlases_.end()) it = atlases_.emplace(std::string(path), nullptr).first;
  // A path asked for before it was added is remembered as missing: the new atlas fills it.
  if (!it->second) it->second = std::move(atlas);
  return it->second.get();
}

Sprite SpriteLibrary::Find(std::string_view name, std::string_view atlasPath) {
  const SpriteAtlas* atlas = Atlas(atlasPath);
  if (!atlas) return {};
  const SpriteFrame* frame = atlas->Find(name);
  if (!frame) {
    std::string key = std::string(atlasPath) + ":" + std::string(name);
    if (missingSprites_.insert(key).second) {
      Log::Warning("no sprite '" + std::string(name) + "' in the atlas " + std::string(atlasPath));
    }
    return {};
  }
  return {atlas, frame};
}

void SpriteLibrary::Clear() {
  atlases_.clear();
  missingSprites_.clear();
  generation_ = g_nextGeneration++;
}

}  // namespace sw
