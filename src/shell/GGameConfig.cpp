/*
 * Fills a GGameConfig from its JSON asset and answers which languages the game offers. from_json
 * goes field by field: languages and the layer mask have their own readers because they accept
 * several spellings, while plain values go through Read. A throw midway leaves the fields read
 * before it already changed.
 */
#include "shell/GGameConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Layers.h"
#include "platform/core/Reflect.h"

namespace sw {

bool GGameConfig::HasLanguage(SystemLanguage language) const {
  return std::any_of(Languages.begin(), Languages.end(),
                     [language](const LanguageInfo& l) { return l.Language == language; });
}

namespace {

// [{"Language": "English"}, ...]; a language is named, or numbered as the platform numbers it.
std::vector<LanguageInfo> ReadLanguages(const nlohmann::json& j) {
  const std::string file = GGameConfig::ResourcePath();
  FieldContext ctx(file, "/Languages", nullptr);
  if (!j.is_array()) ctx.Expected("a list of {\"Language\": name}", j);
  std::vector<LanguageInfo> languages(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    FieldContext at = ctx.At(i);
    auto language = j[i].find("Language");
    // find on a JSON value that is not an object also gives end(), so a bare string in the list
    // ends here as well.
    if (language == j[i].end()) at.Expected("an object with \"Language\"", j[i]);
    FieldReader<SystemLanguage>::Read(*language, languages[i].Language, at.At("Language"));
  }
  return languages;
}

// Gives one bit per layer. A number is taken as the finished mask; names are looked up and
// combined, so layers with indexes 3 and 5 give 8 | 32 = 40. An empty list gives 0.
uint32_t ReadLayerMask(const nlohmann::json& j) {
  if (j.is_number_unsigned() || j.is_number_integer()) return j.get<uint32_t>();
  if (!j.is_array()) throw std::invalid_argument("ActorLayer: expected a mask or a list of layer names");
  uint32_t mask = 0;
  for (const auto& name : j) {
    int index = Layers::Index(name.get<std::string>());
    if (index < 0) throw std::invalid_argument("ActorLayer: no layer named " + name.get<std::string>());
    mask |= 1u << index;
  }
  return mask;
}

template <class V>
void Read(const nlohmann::json& j, const char* key, V& field) {
  // A missing key leaves the field untouched, but a key that is present must convert to the
  // field's type.
  if (auto it = j.find(key); it != j.end()) it->get_to(field);
}

}  // namespace

void from_json(const nlohmann::json& j, GGameConfig& c) {
  // Replaces the whole list; nothing is merged with earlier languages.
  if (auto it = j.find("Languages"); it != j.end()) c.Languages = ReadLanguages(*it);
  Read(j, "AudioPath", c.AudioPath);
  Read(j, "AtlasPath", c.AtlasPath);
  if (auto it = j.find("ActorLayer"); it != j.end()) {
    try {
      c.ActorLayer = ReadLayerMask(*it);
    } catch (const std::invalid_argument& e) {
      // ReadLayerMask does not know where its value came from, so the asset path and field are
      // added here.
      throw ContentError(GGameConfig::ResourcePath(), "/ActorLayer", e.what());
    }
  }
  Read(j, "WallLeft", c.WallLeft);
  Read(j, "WallRight", c.WallRight);
  Read(j, "WallTop", c.WallTop);
  Read(j, "WallBottom", c.WallBottom);
  Read(j, "WallBottomOffset", c.WallBottomOffset);
  Read(j, "WallTopOffset", c.WallTopOffset);
  Read(j, "CameraTopOffset", c.CameraTopOffset);
  Read(j, "CameraBottomOffset", c.CameraBottomOffset);
}

}  // namespace sw
