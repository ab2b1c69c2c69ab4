#pragma once
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;

namespace sw {

class Renderer;
class Texture;

// Rendered glyphs of every font, packed into pages of white pixels whose alpha is the glyph's
// coverage, so text draws as textured quads tinted by vertex colour. Glyphs are added once and
// stay; a page's texture is updated with the glyphs added since it was last drawn.
class TextGlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;

  struct Slot {
    int page = -1;
    int x = 0, y = 0, w = 0, h = 0;  // pixels of the page, origin top-left
  };

  TextGlyphAtlas() = default;
  ~TextGlyphAtlas();
  TextGlyphAtlas(const TextGlyphAtlas&) = delete;
  TextGlyphAtlas& operator=(const TextGlyphAtlas&) = delete;

  // Copies a coverage bitmap (one byte per pixel) into a free place, opening a page when the
  // current one is full. Bitmaps larger than a page are cut to it.
  Slot Add(const uint8_t* alpha, int width, int height, int pitch);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Bitmaps added so far.
  int GlyphCount() const { return glyphCount_; }
  // The page image (SDL_PIXELFORMAT_RGBA32), owned by the atlas.
  SDL_Surface* PageSurface(int page) const;
  // The page's texture on this renderer, brought up to date; null without a renderer.
  const Texture* PageTexture(int page, Renderer& renderer);
  // Forgets every texture (their renderer is going away); the pages stay.
  void DropTextures();
  // Forgets everything.
  void Clear();

 private:
  struct Page {
    SDL_Surface* surface = nullptr;
    std::shared_ptr<Texture> texture;
    const Renderer* owner = nullptr;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    // Rows touched since the texture was last updated.
    int dirtyTop = 0, dirtyBottom = 0;
  };
  Page& NewPage();
  std::vector<Page> pages_;
  int glyphCount_ = 0;
};

}  // namespace sw
