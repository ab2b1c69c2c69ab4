/*
 * Looks sprites up by name through a map in front of the one atlas, which is loaded at creation.
 * Without a path or resource system that atlas stays null, and Sprite() gives an empty sprite for
 * a name not yet cached.
 */
#include "shell/GSpriteAtlas.h"

#include "shell/GGameConfig.h"
#include "shell/GResource.h"

namespace sw {

void GSpriteAtlas::OnCreate() {
  const std::string& path = GGameConfig::Instance().AtlasPath;
  if (path.empty()) return;
  if (GResource* resources = GResource::Instance()) _atlas_item = resources->Load<const SpriteAtlas>(path);
}

sw::Sprite GSpriteAtlas::Sprite(std::string_view _key) { return GetSprite(_atlas_item.get(), _key); }

sw::Sprite GSpriteAtlas::GetSprite(const SpriteAtlas* _atlas, std::string_view _name) {
  if (auto it = _dic_sprites.find(_name); it != _dic_sprites.end()) return it->second;
  sw::Sprite found;
  if (_atlas) {
    ++lookups_;
    if (const SpriteFrame* frame = _atlas->Find(_name)) found = {_atlas, frame};
  }
  _dic_sprites.emplace(std::string(_name), found);
  return found;
}

}  // namespace sw
