#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/scene/Engine.h"
#include "shell/ZKSingletonLifetime.h"

namespace sw {

// Hands the asset at `path` to `apply`; does nothing when there is none. A malformed document,
// or a JSON error thrown by `apply`, becomes a ContentError naming the path.
void ZKReadAssetJson(Engine& engine, const std::string& path, const std::function<void(const nlohmann::json&)>& apply);

// A data asset read on first access from the resource path "ConfigAsset/" + T's short type name
// (a JSON document, applied to a default T with an ADL `from_json(const nlohmann::json&, T&)`);
// with no such asset a default T stands in. Kept until the engine that read it ends.
//
//   struct GGameConfig : ZKSingletonAsset<GGameConfig> { float WallLeft = -5; ... };
//   void from_json(const nlohmann::json& j, GGameConfig& c);
//   float left = GGameConfig::Instance().WallLeft;
//
// A present but malformed asset throws ContentError naming the file. Without an engine (no
// resources) Instance() yields the defaults, uncached.
template <class T>
class ZKSingletonAsset {
 public:
  static T& Instance() {
    if (_instance) return *_instance;
    Engine* engine = Engine::TryGet();
    if (!engine) {
      static T defaults;
      defaults = T();
      return defaults;
    }
    _instance = Read(*engine);
    ZKSingletonLifetime::AtEngineEnd([] { _instance.reset(); });
    return *_instance;
  }

  static std::string ResourcePath() { return "ConfigAsset/" + ZKSingletonLifetime::ShortTypeName(typeid(T)); }

 private:
  static std::unique_ptr<T> Read(Engine& engine) {
    auto asset = std::make_unique<T>();
    ZKReadAssetJson(engine, ResourcePath(), [&](const nlohmann::json& j) { from_json(j, *asset); });
    return asset;
  }

  static inline std::unique_ptr<T> _instance;
};

}  // namespace sw
