#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/UiGraphic.h"

namespace sw {

// A rich-text label over its rectangle (see RichText for the tags). Text is drawn as quads from
// the glyph atlas; a new string is laid out again from cached glyph metrics, never rendered as a
// whole, so text that changes every frame stays cheap.
class UiText : public UiGraphic {
 public:
  std::string text;
  int fontSize = 36;
  // Unset (null in content): the library's default face, the device language's.
  std::optional<FontFace> face;
  bool bold = false;
  bool italic = false;
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wrap = true;
  float lineSpacing = 1;
  bool richText = true;
  bool bestFit = false;
  int minSize = 10;
  // Characters after this many are laid out but not drawn; -1 draws all (typewriter reveals).
  int maxVisibleCharacters = -1;

  static void Reflect(TypeBuilder<UiText>& t);

  FontFace EffectiveFace() const;

  // The layout for the current text and rectangle (rebuilt when either changed).
  const TextLayout& Layout();
  const RichText& Parsed();
  // Laid-out characters, markup excluded (spaces and line breaks count).
  int CharacterCount() { return static_cast<int>(Parsed().chars.size()); }
  // Width of the widest line without wrapping; height of the text wrapped at the rectangle's
  // width, both at the set font size.
  float PreferredWidth();
  float PreferredHeight();
  // Size of the text as laid out (after best fit).
  float RenderWidth() { return Layout().width; }
  float RenderHeight() { return Layout().height; }
  void ForceMeshUpdate() { Layout(); }

  // The id of the link under a point of the local space, or "" when there is none.
  std::string LinkAt(Vec2 local);
  // The same for a design-screen point.
  std::string LinkAtScreen(Vec2 screen);

  const Texture* MeshTexture(int slot, Renderer& renderer) override;

 protected:
  void PopulateMesh(std::vector<UiVertex>& out) override;

 private:
  struct ParseKey {
    std::string text;
    int fontSize = 0;
    bool bold = false, italic = false, rich = true;
    bool operator==(const ParseKey&) const = default;
  };
  struct LayoutKey {
    UiArea area;
    int face = 0;
    bool wrap = true, bestFit = false;
    int align = 0, verticalAlign = 0, minSize = 0;
    float lineSpacing = 1;
    bool operator==(const LayoutKey&) const = default;
  };
  TextLayoutSettings Settings() const;
  LayoutKey CurrentLayoutKey() const;

  ParseKey parseKey_;
  bool parsed_ = false;
  RichText parsedText_;
  LayoutKey layoutKey_;
  bool laidOut_ = false;
  TextLayout layout_;
  // Preferred sizes, cached against the layout they were measured for.
  float preferredWidth_ = 0, preferredHeight_ = 0;
  LayoutKey preferredWidthKey_, preferredHeightKey_;
  bool preferredWidthValid_ = false, preferredHeightValid_ = false;
};

}  // namespace sw
