/*
 * Builds a map from its templates and keeps its tiles cycling while the frame climbs. The frame is
 * set up first because the side walls and the floor are laid out from the edges it reports. In
 * battle the frame calls back into CheckMove, which reads the top edge once and hands it to the
 * walls and the floor. _mapItems stays sorted from lowest to highest, so recycling needs to look
 * only at its two ends.
 */
#include "level/EnvMap.h"

#include <algorithm>

#include "level/EnvMapItem.h"
#include "level/EnvWallHorizontal.h"
#include "level/EnvWallVertical.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "shell/GGameConfig.h"
#include "shell/GResource.h"

namespace sw {

void EnvMap::OnEnable() {
  // The flag is set before Build, so enabling the map again keeps the tiles it has instead of
  // adding a second set.
  if (_isBuilt) return;
  _isBuilt = true;
  Build();
}

void EnvMap::Build() {
  InitVerticalWall();
  InitHorizontalWall();
  InitMapItem();
}

EnvWallVertical* EnvMap::WallVertical() const { return _wallVertical.Get(); }

std::vector<EnvWallHorizontal*> EnvMap::WallHorizontals() const {
  std::vector<EnvWallHorizontal*> out;
  for (const auto& ref : _wallHorizontals) {
    if (EnvWallHorizontal* wall = ref.Get()) out.push_back(wall);
  }
  return out;
}

bool EnvMap::InitFrame() {
  EnvWallVertical* frame = _wallVertical.Get();
  if (!frame) return false;
  // Outside battle the frame gets speed 0 and no callback, and false keeps InitVerticalWall from
  // starting it.
  if (!_isInBattle) {
    frame->Init(0);
    return false;
  }
  frame->Init(_wallMoveSpeed);
  frame->ActionMove = [this] { CheckMove(); };
  return true;
}

void EnvMap::InitVerticalWall() {
  if (InitFrame()) StartMove();
}

void EnvMap::StartMove() {
  if (EnvWallVertical* frame = _wallVertical.Get()) frame->StartMove();
}

void EnvMap::StopMove() {
  if (EnvWallVertical* frame = _wallVertical.Get()) frame->StopMove();
}

void EnvMap::CheckMove() {
  const float top = WallTop();
  for (const auto& ref : _wallHorizontals) {
    if (EnvWallHorizontal* wall = ref.Get()) wall->CheckMove(top);
  }
  CheckItemMove(top);
}

std::vector<std::shared_ptr<GPrefab>> EnvMap::LoadPrefabs(const std::vector<std::string>& paths) const {
  std::vector<std::shared_ptr<GPrefab>> prefabs;
  for (const std::string& path : paths) {
    // A missing template leaves no null entry behind, so callers can use each result unchecked.
    if (auto prefab = GResource::Instance()->Load<GPrefab>(path)) {
      prefabs.push_back(std::move(prefab));
    } else {
      Log::Error("EnvMap " + Object().Name() + ": the tile template \"" + path + "\" does not exist");
    }
  }
  return prefabs;
}

void EnvMap::InitHorizontalWall() {
  if (_wallPrefabs.empty()) {
    Log::Error("EnvMap " + Object().Name() + ": _wallPrefabs is empty, so the map has no side walls");
    return;
  }
  const auto prefabs = LoadPrefabs(_wallPrefabs);
  const float top = WallTop();
  const float bottom = WallBottom();
  for (const auto& ref : _wallHorizontals) {
    if (EnvWallHorizontal* wall = ref.Get()) wall->InitData(prefabs, top, bottom);
  }
}

void EnvMap::InitMapItem() {
  if (_mapItemsPrefabs.empty()) {
    Log::Error("EnvMap " + Object().Name() + ": _mapItemsPrefabs is empty, so the map has no floor");
    return;
  }
  // y is the bottom edge of the next tile: starting from -10, tiles of height 4 and 6 get the
  // centres -8 and -3, and y ends at 0.
  float y = WallBottom() - GGameConfig::Instance().WallBottomOffset;
  _mapItems.reserve(_mapItemsPrefabs.size());
  for (const auto& prefab : LoadPrefabs(_mapItemsPrefabs)) {
    EnvMapItem* item = prefab->Instantiate<EnvMapItem>(&Object());
    if (!item) {
      Log::Error("EnvMap " + Object().Name() + ": the template \"" + prefab->Path + "\" carries no floor tile");
      // y has not moved yet, so the next tile closes up and leaves no gap.
      continue;
    }
    y += item->Height / 2;
    item->SetPosition({0, y, 0});
    _mapItems.push_back(item);
    y += item->Height / 2;
  }
}

float EnvMap::WallTop() const {
  EnvWallVertical* frame = _wallVertical.Get();
  return frame ? frame->WallTop() : GGameConfig::Instance().WallTop;
}

float EnvMap::WallBottom() const {
  EnvWallVertical* frame = _wallVertical.Get();
  return frame ? frame->WallBottom() : GGameConfig::Instance().WallBottom;
}

void EnvMap::SetPosition(Vec3 pos) { Object().SetPosition(pos.xy()); }

void EnvMap::CheckItemMove(float top) {
  // With a single tile, highest and lowest would be the same one and it would be stacked on
  // itself.
  if (_mapItems.size() < 2) return;
  EnvMapItem* highest = _mapItems.back();
  if (!(top > highest->PositionY())) return;
  EnvMapItem* lowest = _mapItems.front();
  // Three tiles of height 10 at 0, 10 and 20 with top at 21: the lowest goes to 20 + 5 + 5 = 30,
  // and the rotation restores the order 10, 20, 30. One call moves one tile at most.
  lowest->SetPositionY(highest->PositionY() + highest->Height / 2 + lowest->Height / 2);
  std::rotate(_mapItems.begin(), _mapItems.begin() + 1, _mapItems.end());
}

void EnvMap::TestSetMapItemPosition() {
  float y = -9.6f;
  for (EnvMapItem* item : Object().GetComponentsInChildren<EnvMapItem>()) {
    item->SetPosition({0, y + item->Height / 2, 0});
    y += item->Height;
  }
}

SW_REGISTER_COMPONENT(EnvMap);

}  // namespace sw
