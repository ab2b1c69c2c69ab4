#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Surface;
struct SDL_Texture;

namespace sw {

// One sprite of an atlas.
// Two frames of reference: the rect (x, y, w, h) is in atlas pixels with the origin at the
// image's top-left and y down, as SDL addresses the surface; pivot, border and UvAt are
// sprite-local with the origin at the sprite's bottom-left and y up, as in the world.
struct SpriteFrame {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
  // Fractions of the size from the bottom-left corner; (0.5, 0.5) is the centre.
  Vec2 pivot{0.5f, 0.5f};
  // Nine-slice insets in sprite pixels; all zero means the sprite is not sliced.
  int borderL = 0, borderB = 0, borderR = 0, borderT = 0;
  float pixelsPerUnit = 100;
  // Texture coordinates (0..1, v down) of the rect's top-left and bottom-right corners.
  Vec2 uvMin, uvMax;

  Vec2 SizeWorld() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
  // The bottom-left and top-right corners relative to the pivot, in world units.
  Vec2 MinWorld() const { return {-pivot.x * SizeWorld().x, -pivot.y * SizeWorld().y}; }
  Vec2 MaxWorld() const { return {(1 - pivot.x) * SizeWorld().x, (1 - pivot.y) * SizeWorld().y}; }
  bool IsSliced() const { return borderL || borderB || borderR || borderT; }
  // Texture coordinate of a sprite-local point given as fractions of the size (0, 0 = bottom-left).
  Vec2 UvAt(float fx, float fy) const {
    return {uvMin.x + (uvMax.x - uvMin.x) * fx, uvMax.y + (uvMin.y - uvMax.y) * fy};
  }
  // The same for a point in sprite pixels from the bottom-left corner, e.g. a nine-slice border line.
  Vec2 UvAtPixel(float px, float py) const { return UvAt(px / static_cast<float>(w), py / static_cast<float>(h)); }
};

// A malformed atlas: names the file, the place inside it (a JSON pointer) and what was expected.
class SpriteAtlasError : public std::runtime_error {
 public:
  SpriteAtlasError(const std::string& file, const std::string& where, const std::string& what)
      : std::runtime_error(file + ": " + (where.empty() ? "/" : where) + ": " + what) {}
};

// A packed sprite atlas: the index of named frames and the image, in memory as a surface.
// Needs no renderer; the renderer makes its texture from Surface() and keeps it in the texture
// slot, so the texture lives exactly as long as the atlas.
class SpriteAtlas {
 public:
  static constexpr int kIndexVersion = 1;

  // Reads <root>/<path>.json and <root>/<path>.png ("Atlas/Main"). Returns nullptr, with a
  // warning when `warnIfMissing`, when either file is missing; throws SpriteAtlasError when one
  // is malformed.
  static std::unique_ptr<SpriteAtlas> Load(const std::filesystem::path& resourceRoot, std::string_view resourcePath,
                                           bool warnIfMissing = true);
  // An atlas of one picture made at run time (a downloaded icon): a copy of the image and one
  // frame over all of it, with the name, pivot and pixels per unit of `frame`. Null (with a
  // warning) for an empty or unconvertible picture.
  static std::unique_ptr<SpriteAtlas> FromPicture(std::string resourcePath, SDL_Surface* picture, SpriteFrame frame);

  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  const std::string& ResourcePath() const { return resourcePath_; }
  // nullptr when the atlas has no sprite of that name. The pointer lives as long as the atlas.
  const SpriteFrame* Find(std::string_view name) const;
  // Every frame, sorted by name.
  const std::vector<SpriteFrame>& Frames() const { return frames_; }
  std::vector<std::string> Names() const;
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The atlas image: SDL_PIXELFORMAT_RGBA32, straight (not premultiplied) alpha, owned by the atlas.
  SDL_Surface* Surface() const { return surface_; }

  // The renderer's texture of this atlas, with the deleter it chose (SDL_DestroyTexture).
  // Reset it before destroying the renderer that made it.
  void SetTexture(std::shared_ptr<SDL_Texture> texture) { texture_ = std::move(texture); }
  SDL_Texture* Texture() const { return texture_.get(); }

 private:
  SpriteAtlas() = default;

  std::string resourcePath_;
  std::vector<SpriteFrame> frames_;
  int width_ = 0, height_ = 0;
  SDL_Surface* surface_ = nullptr;
  std::shared_ptr<SDL_Texture> texture_;
};

}  // namespace sw
