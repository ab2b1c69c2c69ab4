#include "shell/GSpriteAtlas.h"

#include "shell/GGameConfig.h"
#include "shell/GResource.h"

namespace sw {

void GSpriteAtlas::OnCreate() {
  const std::string& path = GGameConfig::Instance().AtlasPath;
  if (path.empty()) return;
  if (GResource* resources = GResource::Instance()) _atlas_item = resources->Load<SpriteAtlas>(path);
}

const SpriteFrame* GSpriteAtlas::Sprite(std::string_view _key) { return GetSprite(_atlas_item.get(), _key); }

const SpriteFrame* GSpriteAtlas::GetSprite(const SpriteAtlas* _atlas, std::string_view _name) {
  if (auto it = _dic_sprites.find(_name); it != _dic_sprites.end()) return it->second;
  const SpriteFrame* frame = nullptr;
  if (_atlas) {
    ++lookups_;
    frame = _atlas->Find(_name);
  }
  _dic_sprites.emplace(std::string(_name), frame);
  return frame;
}

}  // namespace sw
