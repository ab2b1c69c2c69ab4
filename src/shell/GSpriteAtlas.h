#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteLibrary.h"
#include "shell/ZKSingletonMono.h"

namespace sw {

// Icons by name from the game's one sprite atlas (GGameConfig.AtlasPath, loaded when the lookup
// is made; none when the path is empty). Answers are cached, a missing name as none, until the
// scene switch calls Clear().
//   renderer.SetSprite(GSpriteAtlas::Instance()->Sprite("ui_button"));
class GSpriteAtlas : public ZKSingletonMono<GSpriteAtlas> {
 public:
  // Empty when the atlas has no such sprite, or there is no atlas.
  sw::Sprite Sprite(std::string_view _key);
  sw::Sprite GetSprite(const SpriteAtlas* _atlas, std::string_view _name);
  void Clear() { _dic_sprites.clear(); }

  const SpriteAtlas* Atlas() const { return _atlas_item.get(); }
  // How many times the atlas itself was asked (each name once per scene).
  size_t AtlasLookups() const { return lookups_; }

 protected:
  void OnCreate() override;

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::shared_ptr<const SpriteAtlas> _atlas_item;
  std::unordered_map<std::string, sw::Sprite, NameHash, std::equal_to<>> _dic_sprites;
  size_t lookups_ = 0;
};

}  // namespace sw
