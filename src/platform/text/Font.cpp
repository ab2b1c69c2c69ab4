/*
 * Opens the UI fonts through SDL_ttf and turns code points into cached metrics and atlas bitmaps.
 * FontLibrary::Get finds or opens a Font for a face, size and weight; the Font measures a glyph on
 * first request and rasterises it only when Rendered asks. All fonts put their bitmaps into the
 * library's one atlas, so fonts and atlas have to be emptied together.
 */
#include "platform/text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/device/Device.h"
#include "platform/scene/Engine.h"

namespace sw {
namespace {

constexpr const char* kPackage = "fonts-noto-cjk";

// The fonts are the process's; the language is the run's.
SystemLanguage CurrentLanguage() {
  // Without a running engine the language comes from the environment, so fonts work before one
  // exists.
  Engine* engine = Engine::TryGet();
  return engine ? engine->Device().Language() : Device::EnvironmentLanguage();
}

std::filesystem::path FindFile(const char* name) {
  static const char* const kFolders[] = {
      "/usr/share/fonts/opentype/noto",
      "/usr/share/fonts/noto-cjk",
      "/usr/share/fonts/google-noto-cjk",
  };
  std::error_code ec;
  for (const char* folder : kFolders) {
    std::filesystem::path path = std::filesystem::path(folder) / name;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  // With no file found, the first folder's path is returned anyway, which gives the error messages
  // of Require and Get a path to show.
  return std::filesystem::path(kFolders[0]) / name;
}

}  // namespace

// --- Font ---

Font::Font(TTF_Font* ttf, FontFace face, int size, bool bold, TextGlyphAtlas& atlas)
    : ttf_(ttf), face_(face), size_(size), bold_(bold), atlas_(atlas) {
  ascent_ = TTF_FontAscent(ttf_);
  // SDL_ttf reports the descent as a negative number; it is stored positive.
  descent_ = -TTF_FontDescent(ttf_);
  lineSkip_ = TTF_FontLineSkip(ttf_);
}

Font::~Font() {
  if (ttf_) TTF_CloseFont(ttf_);
}

std::string Font::FamilyName() const {
  const char* name = TTF_FontFaceFamilyName(ttf_);
  return name ? name : "";
}

const Font::Glyph& Font::Metrics(char32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  // A failed lookup is cached as all zeros, so it is not retried and later counts as blank.
  if (TTF_GlyphMetrics32(ttf_, cp, &g.minX, &g.maxX, &g.minY, &g.maxY, &g.advance) != 0) g = {};
  return glyphs_.emplace(cp, g).first->second;
}

const Font::Glyph& Font::Rendered(char32_t cp) {
  // Makes sure the entry exists with its metrics before it is fetched for writing. References into
  // an unordered_map survive later insertions, so callers can hold several glyphs at once.
  Metrics(cp);
  Glyph& g = glyphs_[cp];
  if (g.rendered) return g;
  // Set before the work, so a glyph that fails to render is not tried again on each draw.
  g.rendered = true;
  if (g.maxX <= g.minX || g.maxY <= g.minY) return g;  // blank: nothing to draw
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(ttf_, cp, SDL_Color{255, 255, 255, 255});
  if (!raw) return g;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return g;
  SDL_LockSurface(s);
  // Crop to the inked pixels so the atlas holds no empty rows of line height.
  int left = s->w, right = -1, top = s->h, bottom = -1;
  std::vector<uint8_t> alpha(static_cast<size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      // ARGB8888 is a packed format: alpha is the top byte of the 32-bit value on either byte
      // order.
      uint8_t a = static_cast<uint8_t>(row[x] >> 24);
      alpha[static_cast<size_t>(y) * s->w + x] = a;
      if (a) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  SDL_UnlockSurface(s);
  if (right >= left) {
    g.slot = atlas_.Add(alpha.data() + static_cast<size_t>(top) * s->w + left, right - left + 1, bottom - top + 1, s->w);
    // The rendered surface starts at the pen (or at the ink, when the ink reaches left of the
    // pen) and its top row is one ascent above the baseline.
    g.offsetX = left + std::min(0, g.minX);
    // With an ascent of 30 and the first inked row at 8, the offset is -22: the bitmap's top lies
    // 22 pixels above the baseline.
    g.offsetY = top - ascent_;
  }
  SDL_FreeSurface(s);
  return g;
}

// --- FontLibrary ---

FontLibrary& FontLibrary::Get() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary()
    : regular_(FindFile("NotoSansCJK-Regular.ttc")), bold_(FindFile("NotoSansCJK-Bold.ttc")) {}

FontLibrary::~FontLibrary() {
  // Fonts must close before TTF_Quit; left to the member destructors, they would close after it.
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

FontFace FontLibrary::FaceForLanguage(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified: return FontFace::SimplifiedChinese;
    case SystemLanguage::ChineseTraditional: return FontFace::TraditionalChinese;
    case SystemLanguage::Korean: return FontFace::Korean;
    default: return FontFace::Japanese;
  }
}

FontFace FontLibrary::DefaultFace() const {
  return defaultFace_ ? *defaultFace_ : FaceForLanguage(CurrentLanguage());
}

void FontLibrary::Require() {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(regular_, ec)) {
    throw FontError("the UI font " + regular_.string() + " is missing: install " + kPackage);
  }
  // Opening one small font also proves that SDL_ttf starts and the collection can be read. The
  // bold file is not checked, since Get can do without it.
  Get(FontFace::Japanese, 16);
}

void FontLibrary::SetFontFiles(std::filesystem::path regular, std::filesystem::path bold) {
  // The cache key does not include the file, so fonts from the old files would otherwise still be
  // returned.
  Clear();
  regular_ = std::move(regular);
  bold_ = std::move(bold);
}

// Ends the life of every Font reference handed out and every atlas slot stored in their glyphs.
void FontLibrary::Clear() {
  fonts_.clear();
  atlas_.Clear();
}

Font& FontLibrary::Get(FontFace face, int pixelSize, bool bold) {
  // Clamped before the key is made, so requests for 600 and 512 share one font.
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  auto key = std::make_tuple(static_cast<int>(face), pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return *it->second;
  if (!ttfReady_) {
    if (TTF_Init() != 0) throw FontError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    ttfReady_ = true;
  }
  const int index = static_cast<int>(face);
  TTF_Font* ttf = nullptr;
  bool synthetic = false;
  std::error_code ec;
  // The face's enum value doubles as its index in the collection file. A bold file that is missing
  // or fails to open leads to the regular one with SDL_ttf's bold style.
  if (bold && std::filesystem::is_regular_file(bold_, ec)) ttf = TTF_OpenFontIndex(bold_.c_str(), pixelSize, index);
  if (!ttf) {
    ttf = TTF_OpenFontIndex(regular_.c_str(), pixelSize, index);
    synthetic = bold;
  }
  if (!ttf) {
    throw FontError("cannot open the UI font " + regular_.string() + " (" + TTF_GetError() + "): install " +
                    kPackage);
  }
  if (synthetic) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
  std::unique_ptr<Font> font(new Font(ttf, face, pixelSize, bold, atlas_));
  return *fonts_.emplace(key, std::move(font)).first->second;
}

}  // namespace sw
