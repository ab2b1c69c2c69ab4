/*
 * Turns a folder of SVG drawings into one padded atlas image and a JSON index of each sprite's
 * rectangle and settings. BuildAtlas gathers drawings and sidecars, rasterises and checks them,
 * and lets Pack place them only while the result is still Ok(). WriteAtlas then composes the
 * pixels and writes both files through temporary names. Failures travel as text: helpers return an
 * empty string for success, and BuildAtlas collects the messages so that one run can report
 * several bad files. WriteAtlas needs a packed result and the same options it was built with.
 */
#include "AtlasBuilder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "SkylinePacker.h"
#include "SvgMarkup.h"

namespace atlaspack {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Reads the file as raw bytes and leaves `out` alone when it cannot be opened. An empty file still
// counts as read; as a sidecar it is then refused as invalid JSON.
bool ReadFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

// lower_snake_case: a letter first, then letters, digits and single underscores.
bool IsSpriteName(const std::string& name) {
  if (name.empty() || !(name[0] >= 'a' && name[0] <= 'z')) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    // An underscore may neither end the name nor precede another one: "sword_2" passes, "sword_"
    // and "sword__2" do not.
    if (!ok || (c == '_' && (i + 1 == name.size() || name[i + 1] == '_'))) return false;
  }
  return true;
}

std::string TypeName(const Json& v) {
  // Tested before is_number(), which holds for integers too.
  if (v.is_number_integer()) return "an integer";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_boolean()) return "a boolean";
  if (v.is_array()) return "an array of " + std::to_string(v.size());
  if (v.is_object()) return "an object";
  return "null";
}

// Accepts 4 and 4.0 but not 4.5, so reading the value as an int drops no fraction.
bool IsWhole(const Json& v) {
  return v.is_number_integer() || (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>());
}

// Reads one sidecar; returns "" or "/field: what was expected".
std::string ReadSettings(const std::string& text, SpriteSettings& s) {
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::exception& e) {
    return std::string("invalid JSON: ") + e.what();
  }
  if (!doc.is_object()) return "/: expected an object of settings, got " + TypeName(doc);
  // A setting that is absent leaves its field as it was, and the first wrong one ends the reading.
  for (const auto& [key, v] : doc.items()) {
    std::string at = "/" + key + ": ";
    if (key == "pivot") {
      bool ok = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
      if (ok) {
        // Filled before the range is known. A refusal leaves the values set, which does not matter
        // because BuildAtlas drops that sprite.
        s.pivotX = v[0].get<double>();
        s.pivotY = v[1].get<double>();
        ok = s.pivotX >= 0 && s.pivotX <= 1 && s.pivotY >= 0 && s.pivotY <= 1;
      }
      if (!ok) return at + "expected [x, y] with both in 0..1, got " + v.dump();
    } else if (key == "border") {
      bool ok = v.is_array() && v.size() == 4 &&
                std::all_of(v.begin(), v.end(), [](const Json& e) { return IsWhole(e) && e.get<double>() >= 0; });
      if (!ok) return at + "expected [left, bottom, right, top] in whole pixels >= 0, got " + v.dump();
      // The order is left, bottom, right, top, and IndexText writes it back the same way.
      s.borderL = v[0].get<int>();
      s.borderB = v[1].get<int>();
      s.borderR = v[2].get<int>();
      s.borderT = v[3].get<int>();
    } else if (key == "pixelsPerUnit") {
      if (!v.is_number() || !(v.get<double>() > 0)) return at + "expected a number > 0, got " + v.dump();
      s.pixelsPerUnit = v.get<double>();
    } else if (key == "size") {
      bool ok = v.is_array() && v.size() == 2 &&
                std::all_of(v.begin(), v.end(), [](const Json& e) { return IsWhole(e) && e.get<double>() >= 1; });
      if (!ok) return at + "expected [width, height] in whole pixels >= 1, got " + v.dump();
      s.width = v[0].get<int>();
      s.height = v[1].get<int>();
    } else {
      // Refusing unknown keys turns a misspelt setting into an error instead of a silent default.
      return at + "unknown setting (known: pivot, border, pixelsPerUnit, size)";
    }
  }
  return "";
}

// Rasterises one SVG into RGBA bytes; returns "" or what went wrong.
std::string Rasterise(Sprite& sprite) {
  std::string text;
  if (!ReadFile(sprite.svg, text)) return "cannot read the file";
  std::string markup = CheckSvgMarkup(text);
  if (!markup.empty()) return markup;

  // The stream only points into `text`, which therefore has to stay alive until the image is
  // loaded.
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return std::string("cannot open the data: ") + SDL_GetError();
  const SpriteSettings& s = sprite.settings;
  SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, s.width, s.height);
  // The loader does not close the stream, so it is closed here before the result is looked at, on
  // success and failure alike.
  SDL_RWclose(rw);
  if (!raw) return std::string("cannot rasterise: ") + IMG_GetError();
  // RGBA32 fixes the byte order in memory, red first and alpha last, on any machine. The
  // transparency test below and the surface made in WriteAtlas both count on it.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return std::string("cannot convert the image: ") + SDL_GetError();

  sprite.w = rgba->w;
  sprite.h = rgba->h;
  sprite.pixels.resize(static_cast<size_t>(sprite.w) * static_cast<size_t>(sprite.h));
  for (int row = 0; row < sprite.h; ++row) {
    // Surface rows may be longer than their pixels, so each row starts at a multiple of the pitch
    // and is copied on its own; sprite.pixels has no such gaps.
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(row) * rgba->pitch;
    std::copy_n(src, sprite.w * 4, reinterpret_cast<std::uint8_t*>(sprite.pixels.data() + row * sprite.w));
  }
  SDL_FreeSurface(rgba);

  // A uniform scale may round one side by a pixel; more means the aspect was changed.
  if (s.width > 0 && (std::abs(sprite.w - s.width) > 1 || std::abs(sprite.h - s.height) > 1)) {
    // If [64, 64] is asked for and the drawing comes out as 64 x 32, the height is off by 32 and
    // the size is refused; 64 x 63 would pass.
    return "size [" + std::to_string(s.width) + ", " + std::to_string(s.height) +
           "] does not keep the drawing's aspect (it rasterises as " + std::to_string(sprite.w) + " x " +
           std::to_string(sprite.h) + ")";
  }
  bool anyInk = std::any_of(sprite.pixels.begin(), sprite.pixels.end(), [](std::uint32_t p) {
    // Byte 3 is alpha. Looking at bytes instead of shifting the number keeps this independent of
    // endianness.
    return reinterpret_cast<const std::uint8_t*>(&p)[3] != 0;
  });
  if (!anyInk) return "rasterises to nothing: every pixel is transparent";
  return "";
}

// Gives 64 for 64, 128 for 65 and 1 for 0. The value must not be negative, since the cast would
// make it huge.
unsigned NextPowerOfTwo(int v) {
  unsigned p = 1;
  while (p < static_cast<unsigned>(v)) p <<= 1;
  return p;
}

// Packs every sprite; returns "" or why they do not fit.
std::string Pack(std::vector<Sprite>& sprites, const PackOptions& options, int& outW, int& outH) {
  const int pad = options.padding;
  // Indices are sorted instead of the sprites, because the list itself has to keep its name order
  // for the index.
  std::vector<size_t> order(sprites.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Tall first packs a skyline tightly; the name settles ties so the output is stable.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const Sprite& l = sprites[a];
    const Sprite& r = sprites[b];
    if (l.h != r.h) return l.h > r.h;
    if (l.w != r.w) return l.w > r.w;
    return l.name < r.name;
  });

  long long area = 0;
  int maxW = 1, maxH = 1;
  for (const Sprite& s : sprites) {
    // Widened before multiplying, so that the product and the sum are not limited to int.
    area += static_cast<long long>(s.w + 2 * pad) * (s.h + 2 * pad);
    maxW = std::max(maxW, s.w + 2 * pad);
    maxH = std::max(maxH, s.h + 2 * pad);
  }
  // Smallest powers of two that hold the widest and the tallest padded cell. Two 60 x 60 sprites
  // with padding 2 need 64 x 64 cells, so the search starts at 64 x 64.
  unsigned w = NextPowerOfTwo(maxW), h = NextPowerOfTwo(maxH);
  // Doubles the width when it is not above the height, else the height, which keeps the atlas
  // square or twice as wide while neither side is at its limit: 64 x 64, 128 x 64, 128 x 128. Two
  // 64 x 64 cells cover 8192 px, so one step to 128 x 64 is enough by area.
  auto grow = [&] {
    if (w <= h && w < static_cast<unsigned>(options.maxSize)) {
      w <<= 1;
    } else if (h < static_cast<unsigned>(options.maxSize)) {
      h <<= 1;
    } else {
      // Both sides have reached the limit. Going past it on purpose is what ends the search loop
      // below.
      w <<= 1;
    }
  };
  while (static_cast<long long>(w) * h < area) grow();

  // Enough area does not prove a fit, since cells can leave gaps. Each size is therefore tried
  // with an empty packer, and one sprite that finds no place moves the search to the next size;
  // positions from the failed try are overwritten.
  while (w <= static_cast<unsigned>(options.maxSize) && h <= static_cast<unsigned>(options.maxSize)) {
    SkylinePacker packer(static_cast<int>(w), static_cast<int>(h));
    bool all = true;
    for (size_t i : order) {
      Sprite& s = sprites[i];
      auto at = packer.Insert(s.w + 2 * pad, s.h + 2 * pad);
      if (!at) {
        all = false;
        break;
      }
      // The packer places the padded cell, while the sprite's position is that of its own first
      // pixel: a cell at (64, 0) with padding 2 gives (66, 2).
      s.x = at->x + pad;
      s.y = at->y + pad;
    }
    if (all) {
      outW = static_cast<int>(w);
      outH = static_cast<int>(h);
      return "";
    }
    grow();
  }
  std::string m = std::to_string(options.maxSize);
  return std::to_string(sprites.size()) + " sprites (" + std::to_string(area) +
         " px with padding) do not fit in the largest atlas, " + m + " x " + m +
         ": make sprites smaller or split the atlas";
}

// Copies each sprite into the atlas and repeats its edge pixels through the padding, so
// filtering at a sprite's edge samples its own colours instead of a neighbour's.
std::vector<std::uint32_t> Compose(const PackResult& r, int pad) {
  std::vector<std::uint32_t> atlas(static_cast<size_t>(r.width) * static_cast<size_t>(r.height), 0);
  for (const Sprite& s : r.sprites) {
    for (int ty = -pad; ty < s.h + pad; ++ty) {
      // Rows outside the sprite take the nearest edge row. With padding 2 and height 3, ty runs
      // from -2 to 4 and sy gives 0, 0, 0, 1, 2, 2, 2.
      int sy = std::clamp(ty, 0, s.h - 1);
      for (int tx = -pad; tx < s.w + pad; ++tx) {
        int sx = std::clamp(tx, 0, s.w - 1);
        // Pack kept each sprite at least the padding away from the atlas edges, so these sums stay
        // inside as long as `pad` is the padding used for packing.
        atlas[static_cast<size_t>(s.y + ty) * r.width + (s.x + tx)] = s.pixels[static_cast<size_t>(sy) * s.w + sx];
      }
    }
  }
  return atlas;
}

std::string IndexText(const PackOptions& options, const PackResult& r) {
  // One sprite a line keeps the index readable and its diffs small.
  std::string out = "{\n";
  out += "  \"version\": " + std::to_string(kIndexVersion) + ",\n";
  // Dumped as JSON so that the quotes and any escapes in the file name come out right.
  out += "  \"image\": " + Json(options.output.filename().string() + ".png").dump() + ",\n";
  out += "  \"width\": " + std::to_string(r.width) + ",\n";
  out += "  \"height\": " + std::to_string(r.height) + ",\n";
  out += "  \"padding\": " + std::to_string(options.padding) + ",\n";
  out += "  \"sprites\": [";
  for (size_t i = 0; i < r.sprites.size(); ++i) {
    const Sprite& s = r.sprites[i];
    const SpriteSettings& st = s.settings;
    // The ordered JSON type keeps the fields in the order they are set here.
    Json e;
    e["name"] = s.name;
    e["x"] = s.x;
    e["y"] = s.y;
    e["w"] = s.w;
    e["h"] = s.h;
    e["pivot"] = Json::array({st.pivotX, st.pivotY});
    e["border"] = Json::array({st.borderL, st.borderB, st.borderR, st.borderT});
    // A sprite value that is not above 0 means none was set, and the atlas-wide one is written
    // instead.
    e["pixelsPerUnit"] = st.pixelsPerUnit > 0 ? st.pixelsPerUnit : options.pixelsPerUnit;
    out += (i ? ",\n    " : "\n    ") + e.dump();
  }
  out += "\n  ]\n}\n";
  return out;
}

}  // namespace

PackResult BuildAtlas(const PackOptions& options) {
  PackResult result;
  // Records the problem and lets the caller go on, so later files are still checked.
  auto fail = [&](const fs::path& file, const std::string& what) {
    result.errors.push_back(file.string() + ": " + what);
  };

  std::error_code ec;
  if (!fs::is_directory(options.input, ec)) {
    fail(options.input, "not a folder");
    return result;
  }
  std::vector<fs::path> svgs, sidecars;
  // Errors land in `ec` and end the walk; what was found until then is still checked, and the
  // error itself is reported below.
  for (fs::recursive_directory_iterator it(options.input, ec), end; it != end && !ec; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const fs::path& p = it->path();
    if (p.extension() == ".svg") svgs.push_back(p);
    if (p.extension() == ".json") sidecars.push_back(p);
  }
  if (ec) fail(options.input, "cannot list the folder: " + ec.message());
  // Folder order is unspecified. Sorting makes the messages stable and settles which of two equal
  // names counts as the first.
  std::sort(svgs.begin(), svgs.end());
  std::sort(sidecars.begin(), sidecars.end());
  if (svgs.empty()) {
    fail(options.input, "no .svg sprites found");
    return result;
  }

  std::map<std::string, fs::path> byName;
  std::set<fs::path> claimed;
  for (const fs::path& svg : svgs) {
    Sprite s;
    s.name = svg.stem().string();
    s.svg = svg;
    if (!IsSpriteName(s.name)) {
      fail(svg, "sprite name '" + s.name + "' is not lower_snake_case (a-z, 0-9, single underscores)");
      continue;
    }
    // Names must be unique across all subfolders, because the index identifies a sprite by its
    // name alone. The map keeps the first path for the message.
    auto [it, fresh] = byName.emplace(s.name, svg);
    if (!fresh) {
      fail(svg, "sprite name '" + s.name + "' is already used by " + it->second.string());
      continue;
    }
    fs::path sidecar = fs::path(svg).replace_extension(".json");
    if (fs::exists(sidecar)) {
      // Claimed before it is read, so a sidecar with an error is not reported again as belonging
      // to no sprite.
      claimed.insert(sidecar);
      s.sidecar = sidecar;
      std::string text;
      if (!ReadFile(sidecar, text)) {
        fail(sidecar, "cannot read the file");
        continue;
      }
      std::string err = ReadSettings(text, s.settings);
      if (!err.empty()) {
        fail(sidecar, err);
        continue;
      }
    }
    std::string err = Rasterise(s);
    if (!err.empty()) {
      fail(svg, err);
      continue;
    }
    // Padding is taken off both sides: a maximum of 2048 with padding 2 leaves 2044 px for the
    // sprite.
    const int limit = options.maxSize - 2 * options.padding;
    if (s.w > limit || s.h > limit) {
      fail(svg, std::to_string(s.w) + " x " + std::to_string(s.h) + " px is larger than the largest atlas allows (" +
                    std::to_string(limit) + " px a side with padding)");
      continue;
    }
    const SpriteSettings& st = s.settings;
    // Opposite borders may meet but not overlap: 10 + 10 fits a width of 20, 11 + 10 does not.
    // This has to wait for Rasterise, which sets the real size.
    if (st.borderL + st.borderR > s.w || st.borderB + st.borderT > s.h) {
      fail(s.sidecar, "/border: [" + std::to_string(st.borderL) + ", " + std::to_string(st.borderB) + ", " +
                          std::to_string(st.borderR) + ", " + std::to_string(st.borderT) +
                          "] is larger than the sprite, " + std::to_string(s.w) + " x " + std::to_string(s.h) + " px");
      continue;
    }
    result.sprites.push_back(std::move(s));
  }
  for (const fs::path& sidecar : sidecars) {
    if (!claimed.count(sidecar)) {
      fail(sidecar, "settings for no sprite: expected " + fs::path(sidecar).replace_extension(".svg").filename().string() +
                        " beside it");
    }
  }
  // Packing starts only after every file has been looked at, so a bad sprite stops the atlas
  // instead of being left out of it.
  if (!result.Ok()) return result;

  // Path order depends on the folders. Sorting by name keeps the index order the same when a
  // drawing moves to another one.
  std::sort(result.sprites.begin(), result.sprites.end(),
            [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
  std::string err = Pack(result.sprites, options, result.width, result.height);
  if (!err.empty()) fail(options.input, err);
  return result;
}

std::string WriteAtlas(const PackOptions& options, const PackResult& result) {
  std::error_code ec;
  fs::create_directories(options.output.parent_path(), ec);
  if (ec) return options.output.parent_path().string() + ": cannot create the folder: " + ec.message();

  // The extension is appended, not replaced, so an output named "ui.v2" gives "ui.v2.png" and
  // keeps its ".v2".
  fs::path png = fs::path(options.output).concat(".png");
  fs::path index = fs::path(options.output).concat(".json");
  fs::path pngTmp = fs::path(png).concat(".tmp");
  fs::path indexTmp = fs::path(index).concat(".tmp");

  std::vector<std::uint32_t> pixels = Compose(result, options.padding);
  // The surface borrows the pixel buffer without copying it, so `pixels` must outlive it; freeing
  // the surface leaves the buffer alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), result.width, result.height, 32,
                                                            result.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return png.string() + ": cannot make the image: " + SDL_GetError();
  int saved = IMG_SavePNG(surface, pngTmp.string().c_str());
  SDL_FreeSurface(surface);
  if (saved != 0) return png.string() + ": cannot write: " + IMG_GetError();

  {
    // The enclosing block closes the stream before the file is renamed.
    std::ofstream out(indexTmp, std::ios::binary | std::ios::trunc);
    out << IndexText(options, result);
    if (!out) return index.string() + ": cannot write";
  }
  // Both files appear together, so a failed run never leaves a new image with an old index.
  fs::rename(pngTmp, png, ec);
  if (!ec) fs::rename(indexTmp, index, ec);
  if (ec) return options.output.string() + ": cannot move the written files into place: " + ec.message();
  return "";
}

}  // namespace atlaspack
