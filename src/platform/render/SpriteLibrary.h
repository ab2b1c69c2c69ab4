#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace sw {

class SpriteAtlas;
struct SpriteFrame;

// A sprite: one frame of a loaded atlas. Both pointers live as long as the library keeps the atlas.
struct Sprite {
  const SpriteAtlas* atlas = nullptr;
  const SpriteFrame* frame = nullptr;
  explicit operator bool() const { return frame != nullptr; }
  bool operator==(const Sprite&) const = default;
};

// The atlases of the run, loaded once from the current engine's resource folder on first use
// and kept until Clear().
class SpriteLibrary {
 public:
  static constexpr std::string_view kDefaultAtlas = "Atlas/Main";

  // Null (with one warning) when the atlas is missing.
  static const SpriteAtlas* Atlas(std::string_view path = kDefaultAtlas);
  // An empty sprite when the atlas or the name is missing; warns once per missing name.
  static Sprite Find(std::string_view name, std::string_view atlasPath = kDefaultAtlas);
  // Forgets every atlas (tests that rewrite an atlas in place).
  static void Clear();
  // Changes whenever Clear() forgets atlases, so holders of per-atlas data can drop it.
  static uint64_t Generation();
};

}  // namespace sw
