/*
 * Packs glyph coverage bitmaps into square pages and hands the pages out as textures. Add writes
 * into a page's CPU surface and widens its range of dirty rows; PageTexture later creates the
 * texture or uploads just that range. The surfaces are the master copy, so textures can be dropped
 * and rebuilt at any time without moving a slot.
 */
#include "platform/text/TextGlyphAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/render/Renderer.h"

namespace sw {
namespace {

// Clear pixels between glyphs, so linear filtering never bleeds a neighbour in.
constexpr int kGap = 1;

}  // namespace

TextGlyphAtlas::~TextGlyphAtlas() { Clear(); }

void TextGlyphAtlas::Clear() {
  for (Page& page : pages_) {
    if (page.surface) SDL_FreeSurface(page.surface);
  }
  pages_.clear();
  glyphCount_ = 0;
}

// Slots and surfaces stay valid; the next PageTexture call for a page uploads it whole again.
void TextGlyphAtlas::DropTextures() {
  for (Page& page : pages_) {
    page.texture.reset();
    page.owner = nullptr;
  }
}

TextGlyphAtlas::Page& TextGlyphAtlas::NewPage() {
  Page page;
  page.surface = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (page.surface) {
    // White everywhere, coverage in alpha: a tinted quad then shows the vertex colour.
    auto* pixels = static_cast<uint8_t*>(page.surface->pixels);
    for (int y = 0; y < kPageSize; ++y) {
      uint8_t* row = pixels + y * page.surface->pitch;
      for (int x = 0; x < kPageSize; ++x) {
        row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
        row[x * 4 + 3] = 0;
      }
    }
  }
  page.shelfX = page.shelfY = kGap;
  page.dirtyTop = 0;
  page.dirtyBottom = kPageSize;
  // The page is added even when its surface could not be created; Add and PageTexture both check
  // for that. Growing the list can move the pages, so earlier Page references are no longer valid.
  pages_.push_back(page);
  return pages_.back();
}

TextGlyphAtlas::Slot TextGlyphAtlas::Add(const uint8_t* alpha, int width, int height, int pitch) {
  // A bitmap larger than a page is cut to fit, leaving the gap on both sides.
  width = std::clamp(width, 0, kPageSize - 2 * kGap);
  height = std::clamp(height, 0, kPageSize - 2 * kGap);
  if (pages_.empty()) NewPage();
  Page* page = &pages_.back();
  // Glyphs fill rows from left to right. With a gap of 1, a glyph 10 wide at x 1 puts the next at
  // 12; a shelf at y 1 whose tallest glyph is 20 puts the next shelf at 22.
  if (page->shelfX + width + kGap > kPageSize) {  // next shelf
    page->shelfX = kGap;
    page->shelfY += page->shelfHeight + kGap;
    page->shelfHeight = 0;
  }
  // Only the last page takes new glyphs; space left on earlier ones is not revisited.
  if (page->shelfY + height + kGap > kPageSize) page = &NewPage();
  Slot slot{static_cast<int>(pages_.size()) - 1, page->shelfX, page->shelfY, width, height};
  ++glyphCount_;
  page->shelfX += width + kGap;
  page->shelfHeight = std::max(page->shelfHeight, height);
  if (!page->surface || width == 0 || height == 0) return slot;

  auto* pixels = static_cast<uint8_t*>(page->surface->pixels);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = pixels + (slot.y + y) * page->surface->pitch + slot.x * 4;
    const uint8_t* src = alpha + y * pitch;
    // Only alpha is written, since NewPage already made the colour white. RGBA32 names byte order,
    // so alpha is the fourth byte on every platform.
    for (int x = 0; x < width; ++x) row[x * 4 + 3] = src[x];
  }
  // An empty range is replaced, not merged: after 0..0, a glyph on rows 22 to 41 must give 22..42,
  // not 0..42.
  if (page->dirtyTop >= page->dirtyBottom) {
    page->dirtyTop = slot.y;
    page->dirtyBottom = slot.y + height;
  } else {
    page->dirtyTop = std::min(page->dirtyTop, slot.y);
    page->dirtyBottom = std::max(page->dirtyBottom, slot.y + height);
  }
  return slot;
}

SDL_Surface* TextGlyphAtlas::PageSurface(int page) const {
  return page >= 0 && page < PageCount() ? pages_[page].surface : nullptr;
}

// Call it after the glyphs of a draw have been added, and again for each draw: a later call may
// replace the texture behind the returned pointer.
const Texture* TextGlyphAtlas::PageTexture(int index, Renderer& renderer) {
  if (index < 0 || index >= PageCount()) return nullptr;
  Page& page = pages_[index];
  if (!page.surface) return nullptr;
  // A texture belongs to the renderer that made it, so another renderer gets a new one.
  if (page.texture && page.owner != &renderer) page.texture.reset();
  if (!page.texture) {
    page.texture = renderer.CreateTexture(page.surface);
    page.owner = &renderer;
    // Creation uploaded the whole page, so no rows are left to update.
    page.dirtyTop = page.dirtyBottom = 0;
    return page.texture.get();
  }
  if (page.dirtyTop < page.dirtyBottom) {
    // Update only the rows that changed, converted to the texture's own format.
    SDL_Texture* handle = page.texture->Handle();
    Uint32 format = 0;
    SDL_QueryTexture(handle, &format, nullptr, nullptr, nullptr);
    SDL_Rect rows{0, page.dirtyTop, kPageSize, page.dirtyBottom - page.dirtyTop};
    const auto* src = static_cast<const uint8_t*>(page.surface->pixels) + rows.y * page.surface->pitch;
    // The row update handles four-byte formats only; for others the texture is rebuilt from the
    // surface.
    if (SDL_BYTESPERPIXEL(format) != 4) {
      page.texture = renderer.CreateTexture(page.surface);
    } else if (format == SDL_PIXELFORMAT_RGBA32) {
      SDL_UpdateTexture(handle, &rows, src, page.surface->pitch);
    } else {
      std::vector<uint8_t> converted(static_cast<size_t>(rows.w) * rows.h * 4);
      if (SDL_ConvertPixels(rows.w, rows.h, SDL_PIXELFORMAT_RGBA32, src, page.surface->pitch, format,
                            converted.data(), rows.w * 4) == 0) {
        SDL_UpdateTexture(handle, &rows, converted.data(), rows.w * 4);
      } else {
        page.texture = renderer.CreateTexture(page.surface);
      }
    }
    page.dirtyTop = page.dirtyBottom = 0;
  }
  return page.texture.get();
}

}  // namespace sw
