#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "shell/ZKSingletonAsset.h"

namespace sw {

struct LanguageInfo {
  SystemLanguage Language = SystemLanguage::English;
};

// The game configuration, read from "ConfigAsset/GGameConfig". Walls and camera offsets are in
// world units; an absent asset gives these defaults and no languages.
class GGameConfig : public ZKSingletonAsset<GGameConfig> {
 public:
  // The languages the game offers; the player's language follows the device only into these.
  std::vector<LanguageInfo> Languages;
  // Resource folder of every audio clip.
  std::string AudioPath;
  // Resource path of the sprite atlas; empty loads none.
  std::string AtlasPath;
  // Physics layers that hold actors. In the asset: a mask, or a list of layer names.
  uint32_t ActorLayer = 0;
  float WallLeft = -5;
  float WallRight = 5;
  float WallTop = 9.6f;
  float WallBottom = -9.6f;
  // How far below the wall bottom the map tiles and side walls start.
  float WallBottomOffset = 5;
  // How far above the wall top the side walls reach.
  float WallTopOffset = 3;
  // How far the following camera may go above the wall top and below the wall bottom.
  float CameraTopOffset = 2;
  float CameraBottomOffset = 5;

  bool HasLanguage(SystemLanguage language) const;
};

// Absent fields keep their defaults; wrong types and unknown layer names throw.
void from_json(const nlohmann::json& j, GGameConfig& config);

}  // namespace sw
