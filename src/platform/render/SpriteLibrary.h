#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace sw {

class Resources;
class SpriteAtlas;
struct SpriteFrame;

// A sprite: one frame of a loaded atlas. Both pointers live as long as the library keeps the atlas.
struct Sprite {
  const SpriteAtlas* atlas = nullptr;
  const SpriteFrame* frame = nullptr;
  explicit operator bool() const { return frame != nullptr; }
  bool operator==(const Sprite&) const = default;
};

// The atlases of the run (Engine::Sprites()), loaded from the engine's resource folder on first
// use and kept until Clear() or the engine goes.
class SpriteLibrary {
 public:
  static constexpr std::string_view kDefaultAtlas = "Atlas/Main";

  explicit SpriteLibrary(const Resources& resources);
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // Null (with one warning) when the atlas is missing.
  const SpriteAtlas* Atlas(std::string_view path = kDefaultAtlas);
  // An empty sprite when the atlas or the name is missing; warns once per missing name.
  Sprite Find(std::string_view name, std::string_view atlasPath = kDefaultAtlas);
  // An atlas already loaded or added under `path`; never reads a file.
  const SpriteAtlas* Loaded(std::string_view path) const;
  // Keeps an atlas made at run time (SpriteAtlas::FromPicture) under `path`, so Find reaches its
  // frames. An atlas already there stays (sprites may point into it) and is returned instead.
  const SpriteAtlas* AddAtlas(std::string_view path, std::unique_ptr<SpriteAtlas> atlas);
  // Forgets every atlas (tests that rewrite an atlas in place).
  void Clear();
  // Changes whenever atlases are forgotten, and differs between libraries, so holders of
  // per-atlas data (a renderer's textures) can tell theirs may name a freed atlas.
  uint64_t Generation() const { return generation_; }

 private:
  const Resources& resources_;
  // Keyed by atlas path; a missing atlas is remembered as null.
  std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases_;
  std::set<std::string, std::less<>> missingSprites_;
  uint64_t generation_;
};

}  // namespace sw
