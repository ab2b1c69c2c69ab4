#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/core/EnumInfo.h"
#include "platform/device/Device.h"
#include "platform/text/TextGlyphAtlas.h"

typedef struct _TTF_Font TTF_Font;

namespace sw {

// The faces of the Noto CJK collection, numbered by their index in the file. Each covers Latin,
// Cyrillic and every CJK script; the face picks the regional glyph forms of shared ideographs.
enum class FontFace {
  Japanese = 0,
  Korean = 1,
  SimplifiedChinese = 2,
  TraditionalChinese = 3,
};

template <>
struct EnumInfo<FontFace> {
  using E = FontFace;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Japanese), SW_ENUM_ENTRY(E, Korean),
                                      SW_ENUM_ENTRY(E, SimplifiedChinese), SW_ENUM_ENTRY(E, TraditionalChinese)};
};

// The font files cannot be opened.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One face at one pixel size and weight, with its glyph metrics and rendered glyphs cached.
// Sizes are in pixels, which are canvas units for UI text.
class Font {
 public:
  struct Glyph {
    int advance = 0;
    // Ink box relative to the pen on the baseline, y up.
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    // Once rendered: where the bitmap lies in the glyph atlas, and its top-left corner
    // relative to the pen on the baseline (x right, y down).
    bool rendered = false;
    TextGlyphAtlas::Slot slot;
    int offsetX = 0, offsetY = 0;
  };

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  FontFace Face() const { return face_; }
  int PixelSize() const { return size_; }
  bool Bold() const { return bold_; }
  // Above the baseline, below it (positive), and the distance between baselines.
  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; }
  int LineSkip() const { return lineSkip_; }
  // The face's family name as the file gives it ("Noto Sans CJK JP").
  std::string FamilyName() const;

  // Metrics of a code point (a missing glyph measures as the font's fallback box).
  const Glyph& Metrics(char32_t cp);
  // Metrics plus a bitmap in the atlas.
  const Glyph& Rendered(char32_t cp);

 private:
  friend class FontLibrary;
  Font(TTF_Font* ttf, FontFace face, int size, bool bold, TextGlyphAtlas& atlas);

  TTF_Font* ttf_;
  FontFace face_;
  int size_;
  bool bold_;
  int ascent_ = 0, descent_ = 0, lineSkip_ = 0;
  TextGlyphAtlas& atlas_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

// The fonts of the run: the Noto Sans CJK collection (package fonts-noto-cjk), regular and
// bold, opened per (face, size, weight) on first use, and the glyph atlas they draw from.
class FontLibrary {
 public:
  static constexpr int kMinSize = 1;
  static constexpr int kMaxSize = 512;

  static FontLibrary& Get();

  // The face that shows a language's script as its readers expect; Japanese for languages
  // written in Latin or Cyrillic letters.
  static FontFace FaceForLanguage(SystemLanguage language);
  // Throws FontError, naming the package to install, when the regular font file is missing.
  void Require();
  // Files in use; SetFontFiles replaces them (closing every open font).
  const std::filesystem::path& RegularFile() const { return regular_; }
  const std::filesystem::path& BoldFile() const { return bold_; }
  void SetFontFiles(std::filesystem::path regular, std::filesystem::path bold);

  // The face labels use unless they name one: the device language's until set.
  FontFace DefaultFace() const;
  void SetDefaultFace(std::optional<FontFace> face) { defaultFace_ = face; }

  // Sizes are clamped to kMinSize..kMaxSize. Bold falls back to a synthetic bold of the regular
  // file when the bold file is missing. Throws FontError when the regular file cannot be opened.
  Font& Get(FontFace face, int pixelSize, bool bold = false);
  TextGlyphAtlas& Atlas() { return atlas_; }
  // Closes every font and empties the atlas.
  void Clear();

 private:
  FontLibrary();
  ~FontLibrary();
  std::filesystem::path regular_, bold_;
  std::optional<FontFace> defaultFace_;
  std::map<std::tuple<int, int, bool>, std::unique_ptr<Font>> fonts_;
  TextGlyphAtlas atlas_;
  bool ttfReady_ = false;
};

}  // namespace sw
