#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace atlaspack {

inline constexpr int kIndexVersion = 1;

struct PackOptions {
  std::filesystem::path input;   // folder searched for *.svg, subfolders included
  std::filesystem::path output;  // without extension: writes output.png and output.json
  int padding = 2;               // extruded edge pixels around every sprite
  int maxSize = 4096;            // largest atlas side
  double pixelsPerUnit = 100;    // world scale of a sprite without its own setting
};

// Settings a sidecar name.json may give a sprite.
struct SpriteSettings {
  double pivotX = 0.5, pivotY = 0.5;  // 0..1 from the bottom-left corner
  int borderL = 0, borderB = 0, borderR = 0, borderT = 0;
  double pixelsPerUnit = 0;           // 0: the pack's default
  int width = 0, height = 0;          // 0: the SVG's own size
};

struct Sprite {
  std::string name;
  std::filesystem::path svg;
  std::filesystem::path sidecar;  // empty when there is none
  SpriteSettings settings;
  int w = 0, h = 0;
  std::vector<std::uint32_t> pixels;  // RGBA bytes in memory order, straight alpha, w * h
  int x = 0, y = 0;                   // placed position in the atlas
};

struct PackResult {
  std::vector<std::string> errors;  // "file: what went wrong", one per problem
  int width = 0, height = 0;
  std::vector<Sprite> sprites;      // sorted by name
  bool Ok() const { return errors.empty(); }
};

// Finds, rasterises and packs the sprites; writes nothing.
PackResult BuildAtlas(const PackOptions& options);
// Writes the atlas image and index beside each other; returns "" or an error.
std::string WriteAtlas(const PackOptions& options, const PackResult& result);

}  // namespace atlaspack
