/*
 * Turns a label's string into glyph-atlas quads in three steps: parse the markup, lay the
 * characters out in the rectangle, then emit a quad for each visible glyph. Parsing and layout are
 * cached, each against a key of the inputs it used, so a changed field is noticed at the next
 * query. A fresh parse also drops the layout and both preferred sizes, which is why Parsed() has
 * to run before their keys are compared.
 */
#include "platform/ui/UiText.h"

#include "platform/core/Reflect.h"
#include "platform/text/Font.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace sw {
namespace {

// Horizontal shift per unit of height above the baseline for italic glyphs.
constexpr float kItalicSlant = 0.2f;

// These characters take a place in the layout but get no quad; 0x3000 is the ideographic space.
bool Blank(char32_t cp) { return cp == U' ' || cp == U'\n' || cp == U'\t' || cp == 0x3000; }

}  // namespace

void UiText::Reflect(TypeBuilder<UiText>& t) {
  UiGraphic::Reflect(t);
  t.Field("text", &UiText::text)
      .Field("fontSize", &UiText::fontSize)
      .Field("face", &UiText::face)
      .Field("bold", &UiText::bold)
      .Field("italic", &UiText::italic)
      .Field("align", &UiText::align)
      .Field("verticalAlign", &UiText::verticalAlign)
      .Field("wrap", &UiText::wrap)
      .Field("lineSpacing", &UiText::lineSpacing)
      .Field("richText", &UiText::richText)
      .Field("bestFit", &UiText::bestFit)
      .Field("minSize", &UiText::minSize)
      .Field("maxVisibleCharacters", &UiText::maxVisibleCharacters);
}

FontFace UiText::EffectiveFace() const {
  return face ? *face : FontLibrary::Get().DefaultFace();
}

TextLayoutSettings UiText::Settings() const {
  TextLayoutSettings s;
  s.face = EffectiveFace();
  s.wrap = wrap;
  s.align = align;
  s.verticalAlign = verticalAlign;
  s.lineSpacing = lineSpacing;
  s.bestFit = bestFit;
  s.minSize = minSize;
  return s;
}

// Text and font size are left out because Parsed() keys on them and clears the valid flags itself.
// Without a rectangle the area keeps its default.
UiText::LayoutKey UiText::CurrentLayoutKey() const {
  LayoutKey key;
  if (UiRect* rect = Rect()) key.area = rect->Rect();
  key.face = static_cast<int>(EffectiveFace());
  key.wrap = wrap;
  key.bestFit = bestFit;
  key.align = static_cast<int>(align);
  key.verticalAlign = static_cast<int>(verticalAlign);
  key.minSize = minSize;
  key.lineSpacing = lineSpacing;
  return key;
}

const RichText& UiText::Parsed() {
  ParseKey key{text, fontSize, bold, italic, richText};
  if (!parsed_ || !(key == parseKey_)) {
    parsedText_ = RichText::Parse(text, {fontSize, bold, italic}, richText);
    parseKey_ = std::move(key);
    parsed_ = true;
    laidOut_ = preferredWidthValid_ = preferredHeightValid_ = false;
  }
  return parsedText_;
}

const TextLayout& UiText::Layout() {
  const RichText& parsed = Parsed();
  LayoutKey key = CurrentLayoutKey();
  if (!laidOut_ || !(key == layoutKey_)) {
    layout_ = TextLayout::Build(parsed, key.area, fontSize, Settings());
    layoutKey_ = key;
    laidOut_ = true;
  }
  return layout_;
}

float UiText::PreferredWidth() {
  const RichText& parsed = Parsed();
  LayoutKey key = CurrentLayoutKey();
  if (!preferredWidthValid_ || !(key == preferredWidthKey_)) {
    TextLayoutSettings s = Settings();
    // Wrapping would cap the width at the rectangle, and best fit could measure at another size
    // than fontSize.
    s.wrap = false;
    s.bestFit = false;
    preferredWidth_ = TextLayout::Build(parsed, key.area, fontSize, s).width;
    preferredWidthKey_ = key;
    preferredWidthValid_ = true;
  }
  return preferredWidth_;
}

float UiText::PreferredHeight() {
  const RichText& parsed = Parsed();
  LayoutKey key = CurrentLayoutKey();
  if (!preferredHeightValid_ || !(key == preferredHeightKey_)) {
    TextLayoutSettings s = Settings();
    s.bestFit = false;
    preferredHeight_ = TextLayout::Build(parsed, key.area, fontSize, s).height;
    preferredHeightKey_ = key;
    preferredHeightValid_ = true;
  }
  return preferredHeight_;
}

std::string UiText::LinkAt(Vec2 local) {
  int link = Layout().LinkAt(local);
  // Layout() has already brought the parse up to date, so the index and the links belong to the
  // same text.
  return link >= 0 ? Parsed().links[link] : std::string();
}

std::string UiText::LinkAtScreen(Vec2 screen) {
  UiRect* rect = Rect();
  Vec2 local;
  if (!rect || !rect->ScreenToLocal(screen, local)) return {};
  return LinkAt(local);
}

const Texture* UiText::MeshTexture(int slot, Renderer& renderer) {
  return FontLibrary::Get().Atlas().PageTexture(slot, renderer);
}

void UiText::PopulateMesh(std::vector<UiVertex>& out) {
  const TextLayout& layout = Layout();
  // Layout() has just refreshed parsedText_, and index i means the same character in both lists.
  const RichText& parsed = parsedText_;
  const int count = static_cast<int>(parsed.chars.size());
  // With 10 characters, -1 and 25 both draw 10, 4 draws 4 and 0 draws none. Blanks use up the
  // count too.
  const int visible = maxVisibleCharacters < 0 ? count : std::min(count, maxVisibleCharacters);
  const FontFace fontFace = EffectiveFace();
  const Color base = color;
  const float page = static_cast<float>(TextGlyphAtlas::kPageSize);
  for (int i = 0; i < visible; ++i) {
    const RichChar& c = parsed.chars[i];
    if (Blank(c.cp)) continue;
    const TextLayout::Char& placed = layout.chars[i];
    // The size comes from the layout, not from fontSize, so the glyph matches the size it was
    // placed at.
    const Font::Glyph& g = FontLibrary::Get().Get(fontFace, placed.size, c.bold).Rendered(c.cp);
    if (g.slot.page < 0 || g.slot.w == 0) continue;
    const float x0 = placed.pen.x + g.offsetX, x1 = x0 + g.slot.w;
    // Here y grows upwards: pen.y 100, offsetY -20 and height 25 give a top of 120 and a bottom of
    // 95.
    const float y1 = placed.pen.y - g.offsetY, y0 = y1 - g.slot.h;
    // The shift is zero at the baseline: an edge 20 above it moves right by 4, one 5 below moves
    // left by 1.
    const float slantTop = c.italic ? (y1 - placed.pen.y) * kItalicSlant : 0;
    const float slantBottom = c.italic ? (y0 - placed.pen.y) * kItalicSlant : 0;
    const float u0 = g.slot.x / page, u1 = (g.slot.x + g.slot.w) / page;
    const float v0 = g.slot.y / page, v1 = (g.slot.y + g.slot.h) / page;
    Color tag = c.color.ToColor();
    // Tag and label colours multiply, alpha included: 0.5 over 0.5 draws at 0.25.
    UiColor32 col = UiColor32::From({tag.r * base.r, tag.g * base.g, tag.b * base.b, tag.a * base.a});
    const int p = g.slot.page;
    AddUiQuad(out, {{{x0 + slantTop, y1}, {u0, v0}, col, p},
                    {{x1 + slantTop, y1}, {u1, v0}, col, p},
                    {{x1 + slantBottom, y0}, {u1, v1}, col, p},
                    {{x0 + slantBottom, y0}, {u0, v1}, col, p}});
  }
}

SW_REGISTER_COMPONENT(UiText);

}  // namespace sw
