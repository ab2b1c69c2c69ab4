/*
 * Builds sprite atlases, either from a JSON index with its PNG or from a picture already in
 * memory, and finds frames by name. Loading reads the index through one checking reader, which
 * throws with the place of a bad value, then sorts the frames, and only then decodes the image and
 * compares its size with the index. Find depends on that sort. A missing file gives null, while a
 * malformed one throws.
 */
#include "platform/render/SpriteAtlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace sw {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// The integer test comes first because is_number is also true for integers.
std::string TypeOf(const Json& v) {
  if (v.is_number_integer()) return "an integer";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_boolean()) return "a boolean";
  if (v.is_array()) return "an array";
  if (v.is_object()) return "an object";
  return "null";
}

// Reads the index fields with errors that name the file, the field and what it should hold.
struct IndexReader {
  std::string file;

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw SpriteAtlasError(file, where, what);
  }
  // The result refers into obj, so the parsed document must outlive it. The error place is the
  // parent's pointer plus the key, such as /sprites/3/pivot.
  const Json& Field(const Json& obj, const char* key, const std::string& where) const {
    auto it = obj.find(key);
    if (it == obj.end()) Fail(where + "/" + key, "missing");
    return *it;
  }
  // Refuses 2.0, which the parser stores as a float. The cap of 1 << 24 is checked before
  // narrowing, so the cast cannot overflow and the sum of two results still fits an int.
  int Int(const Json& v, const std::string& where, int min) const {
    if (!v.is_number_integer()) Fail(where, "expected an integer, got " + TypeOf(v));
    long long n = v.get<long long>();
    if (n < min || n > (1 << 24)) Fail(where, "expected an integer >= " + std::to_string(min) + ", got " + v.dump());
    return static_cast<int>(n);
  }
  float Number(const Json& v, const std::string& where) const {
    if (!v.is_number()) Fail(where, "expected a number, got " + TypeOf(v));
    double d = v.get<double>();
    if (!std::isfinite(d)) Fail(where, "expected a finite number");
    return static_cast<float>(d);
  }
  const Json& Array(const Json& v, const std::string& where, size_t size, const char* shape) const {
    if (!v.is_array() || v.size() != size) Fail(where, std::string("expected ") + shape + ", got " + v.dump());
    return v;
  }
};

// Turns one sprite entry into a frame; at is the entry's JSON pointer and prefixes each error
// place. Both atlas sizes must be at least 1, as the texture coordinates are divided by them.
SpriteFrame ReadFrame(const IndexReader& r, const Json& e, const std::string& at, int atlasW, int atlasH) {
  if (!e.is_object()) r.Fail(at, "expected a sprite object, got " + TypeOf(e));
  SpriteFrame f;
  const Json& name = r.Field(e, "name", at);
  if (!name.is_string() || name.get<std::string>().empty()) r.Fail(at + "/name", "expected a non-empty string");
  f.name = name.get<std::string>();
  f.x = r.Int(r.Field(e, "x", at), at + "/x", 0);
  f.y = r.Int(r.Field(e, "y", at), at + "/y", 0);
  f.w = r.Int(r.Field(e, "w", at), at + "/w", 1);
  f.h = r.Int(r.Field(e, "h", at), at + "/h", 1);
  // Touching the edge is allowed: x 192 with w 64 fits an atlas 256 wide, x 193 does not.
  if (f.x + f.w > atlasW || f.y + f.h > atlasH) {
    r.Fail(at, "rect " + std::to_string(f.w) + " x " + std::to_string(f.h) + " at (" + std::to_string(f.x) + ", " +
                   std::to_string(f.y) + ") lies outside the " + std::to_string(atlasW) + " x " +
                   std::to_string(atlasH) + " atlas");
  }
  const Json& pivot = r.Array(r.Field(e, "pivot", at), at + "/pivot", 2, "[x, y]");
  f.pivot = {r.Number(pivot[0], at + "/pivot/0"), r.Number(pivot[1], at + "/pivot/1")};
  const Json& border = r.Array(r.Field(e, "border", at), at + "/border", 4, "[left, bottom, right, top]");
  f.borderL = r.Int(border[0], at + "/border/0", 0);
  f.borderB = r.Int(border[1], at + "/border/1", 0);
  f.borderR = r.Int(border[2], at + "/border/2", 0);
  f.borderT = r.Int(border[3], at + "/border/3", 0);
  if (f.borderL + f.borderR > f.w || f.borderB + f.borderT > f.h) r.Fail(at + "/border", "larger than the sprite");
  f.pixelsPerUnit = r.Number(r.Field(e, "pixelsPerUnit", at), at + "/pixelsPerUnit");
  if (!(f.pixelsPerUnit > 0)) r.Fail(at + "/pixelsPerUnit", "expected a number > 0");
  // Casting first avoids an integer division, which would drop the fraction. In a 256 x 128 atlas,
  // a 64 x 32 rect at (64, 32) gets uvMin (0.25, 0.25) and uvMax (0.5, 0.5).
  f.uvMin = {static_cast<float>(f.x) / atlasW, static_cast<float>(f.y) / atlasH};
  f.uvMax = {static_cast<float>(f.x + f.w) / atlasW, static_cast<float>(f.y + f.h) / atlasH};
  return f;
}

}  // namespace

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(const fs::path& resourceRoot, std::string_view resourcePath,
                                               bool warnIfMissing) {
  // A resource path is relative to the root even when written with a leading slash.
  while (!resourcePath.empty() && resourcePath.front() == '/') resourcePath.remove_prefix(1);
  fs::path base = resourceRoot / fs::path(std::string(resourcePath));
  // concat appends the suffix instead of replacing an extension, so a path with a dot in its last
  // part keeps its whole name.
  fs::path indexPath = fs::path(base).concat(".json");
  fs::path imagePath = fs::path(base).concat(".png");
  std::error_code ec;
  for (const fs::path& p : {indexPath, imagePath}) {
    if (!fs::is_regular_file(p, ec)) {
      if (warnIfMissing) Log::Warning("sprite atlas '" + std::string(resourcePath) + "' not found: no " + p.string());
      return nullptr;
    }
  }

  IndexReader r{indexPath.string()};
  Json doc;
  {
    std::ifstream in(indexPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    try {
      doc = Json::parse(text.str());
    } catch (const Json::exception& e) {
      r.Fail("", std::string("invalid JSON: ") + e.what());
    }
  }
  if (!doc.is_object()) r.Fail("", "expected an object, got " + TypeOf(doc));
  int version = r.Int(r.Field(doc, "version", ""), "/version", 0);
  if (version != kIndexVersion) {
    r.Fail("/version", "expected " + std::to_string(kIndexVersion) + ", got " + std::to_string(version));
  }
  std::unique_ptr<SpriteAtlas> atlas(new SpriteAtlas());
  atlas->resourcePath_ = std::string(resourcePath);
  atlas->width_ = r.Int(r.Field(doc, "width", ""), "/width", 1);
  atlas->height_ = r.Int(r.Field(doc, "height", ""), "/height", 1);
  const Json& sprites = r.Field(doc, "sprites", "");
  if (!sprites.is_array()) r.Fail("/sprites", "expected an array, got " + TypeOf(sprites));
  atlas->frames_.reserve(sprites.size());
  for (size_t i = 0; i < sprites.size(); ++i) {
    atlas->frames_.push_back(ReadFrame(r, sprites[i], "/sprites/" + std::to_string(i), atlas->width_, atlas->height_));
  }
  // Find does a binary search, so this order is required. It also puts equal names side by side,
  // so comparing neighbours is enough to catch duplicates.
  std::sort(atlas->frames_.begin(), atlas->frames_.end(),
            [](const SpriteFrame& a, const SpriteFrame& b) { return a.name < b.name; });
  for (size_t i = 1; i < atlas->frames_.size(); ++i) {
    if (atlas->frames_[i].name == atlas->frames_[i - 1].name) {
      r.Fail("/sprites", "the name '" + atlas->frames_[i].name + "' appears twice");
    }
  }

  SDL_Surface* loaded = IMG_Load(imagePath.string().c_str());
  if (!loaded) throw SpriteAtlasError(imagePath.string(), "", std::string("cannot read the image: ") + IMG_GetError());
  // The converted surface goes straight into the atlas, so a throw below frees it through the
  // destructor.
  atlas->surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!atlas->surface_) {
    throw SpriteAtlasError(imagePath.string(), "", std::string("cannot convert the image: ") + SDL_GetError());
  }
  // The texture coordinates were computed from the index size, so an image of another size would
  // show the wrong pixels.
  if (atlas->surface_->w != atlas->width_ || atlas->surface_->h != atlas->height_) {
    throw SpriteAtlasError(imagePath.string(), "",
                           "the image is " + std::to_string(atlas->surface_->w) + " x " +
                               std::to_string(atlas->surface_->h) + " but its index says " +
                               std::to_string(atlas->width_) + " x " + std::to_string(atlas->height_));
  }
  return atlas;
}

// The caller keeps ownership of picture, as the atlas holds a converted copy. Failures return null
// instead of throwing as Load does for a malformed atlas.
std::unique_ptr<SpriteAtlas> SpriteAtlas::FromPicture(std::string resourcePath, SDL_Surface* picture, SpriteFrame frame) {
  if (!picture || picture->w <= 0 || picture->h <= 0) {
    Log::Warning("picture atlas '" + resourcePath + "': no picture");
    return nullptr;
  }
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  if (!copy) {
    Log::Warning("picture atlas '" + resourcePath + "': cannot convert the picture: " + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SpriteAtlas> atlas(new SpriteAtlas());
  atlas->resourcePath_ = std::move(resourcePath);
  atlas->width_ = copy->w;
  atlas->height_ = copy->h;
  atlas->surface_ = copy;
  frame.x = frame.y = 0;
  frame.w = copy->w;
  frame.h = copy->h;
  frame.borderL = frame.borderB = frame.borderR = frame.borderT = 0;
  // Written as a negated test so that NaN also falls back to 100.
  if (!(frame.pixelsPerUnit > 0)) frame.pixelsPerUnit = 100;
  frame.uvMin = {0, 0};
  frame.uvMax = {1, 1};
  atlas->frames_.push_back(std::move(frame));
  return atlas;
}

// surface_ is still null when Load throws before the image is converted. Resetting the texture may
// run its deleter, so the renderer that made it must still exist here.
SpriteAtlas::~SpriteAtlas() {
  texture_.reset();
  if (surface_) SDL_FreeSurface(surface_);
}

// Searches for the first name not less than the one asked for. That may be the end or a later
// name, hence the equality test: with frames a and c, asking for b lands on c and gives nullptr.
const SpriteFrame* SpriteAtlas::Find(std::string_view name) const {
  auto it = std::lower_bound(frames_.begin(), frames_.end(), name,
                             [](const SpriteFrame& f, std::string_view n) { return f.name < n; });
  return it != frames_.end() && it->name == name ? &*it : nullptr;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> names;
  names.reserve(frames_.size());
  for (const SpriteFrame& f : frames_) names.push_back(f.name);
  return names;
}

}  // namespace sw
