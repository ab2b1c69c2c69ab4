/*
 * Builds the arena of a scene and answers questions about its walls and visible area. StartUp
 * waits for the player data, finds the current level's row, creates the map and, in battle, the
 * level node, and picks the music; a missing piece ends it with the reason kept in _startFailure.
 * CreateObstacle and CreateFinal add props under the manager's own object on request. The wall and
 * screen queries fall back on configured or design values, so they give an answer without a map or
 * camera.
 */
#include "level/EnvManager.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "actor/ActorBase.h"
#include "level/EnvMap.h"
#include "level/FinalCon.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GGameConfig.h"
#include "shell/GResource.h"
#include "shell/ZKSingletonLifetime.h"
#include "tables/GTableData.h"
#include "userdata/GUserData.h"

namespace sw {

void EnvManager::Reflect(TypeBuilder<EnvManager>& t) {
  t.Field("_isInBattle", &EnvManager::_isInBattle).Field("_cameraWorld", &EnvManager::_cameraWorld);
}

void EnvManager::OnSingletonCreate() {}

void EnvManager::OnSingletonDestroy() {
  // The writer's lambda holds this, so it has to be removed before the manager is gone; 0 means
  // none was added.
  if (_stateWriter != 0) GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
}

void EnvManager::OnEnable() {
  if (_started) return;
  _started = true;
  StartRoutine(StartUp());
}

void EnvManager::OnDisable() {
  // Switching off stops the start-up routine; the next enable starts it again.
  if (!_isInit) _started = false;
}

Routine EnvManager::StartUp() {
  co_await WaitUntil{[] {
    GUserData* data = GUserData::Running();
    return data != nullptr && data->IsInit();
  }};
  GUserData& data = *GUserData::Running();
  GEventManager& bus = GEventManager::Instance();
  bus.AddAction(GEventKey::BATTLE_FINISH, ZKAction(this, &EnvManager::OnBattleStop));
  bus.AddAction(GEventKey::BATTLE_GAMEOVER, ZKAction(this, &EnvManager::OnBattleStop));

  const int level = data.DBattle().Level();
  GTableData* tables = GTableData::Instance();
  if (!tables || !tables->DLevel().Contains(level)) {
    ReportError("EnvManager: the level table has no row for level " + std::to_string(level));
    FailStartUp();
    co_return;
  }
  const GTable::Level& row = tables->DLevel().Info(level);
  // A map that is already there is kept; AddMap runs just when there is none.
  if (!Map() && !AddMap(row.Map)) {
    FailStartUp();
    co_return;
  }
  // Outside battle the level's row serves for its map alone, and the main music plays instead of
  // the level's own.
  if (_isInBattle) {
    if (!AddLevelNode(row.LevelNode)) {
      FailStartUp();
      co_return;
    }
    data.DAudio().PlayBgm(row.BGM, true);
  } else {
    data.DAudio().PlayBgm(GTable::AudioID::BGM_MAIN, true);
  }
  // Reached when the map and, in battle, the level node stand, so a true _isInit means the arena
  // is complete.
  _isInit = true;
  // The lambda asks for the walls each time it runs, so the state shows the current map's values
  // rather than those of start-up.
  _stateWriter = GetEngine().AddStateWriter([this](nlohmann::json& fields) {
    fields["arena"] = {{"top", WallTop()}, {"bottom", WallBottom()}};
  });
}

void EnvManager::ReportError(std::string why) const {
  // Logged first, since the move below takes the text away. Failures of CreateObstacle and
  // CreateFinal replace _lastError too, which is why FailStartUp keeps its own copy.
  Log::Error(why);
  _lastError = std::move(why);
}

void EnvManager::FailStartUp() {
  // The reason is the error just logged.
  _startFailure = _lastError;
  // _startFailure is static and outlives the manager; without this a later engine in the same
  // process would inherit the old reason.
  ZKSingletonLifetime::AtEngineEnd([] { _startFailure.clear(); });
}

void EnvManager::OnBattleStop() { StopMove(); }

void EnvManager::StopMove() {
  if (EnvMap* map = Map()) map->StopMove();
}

EnvMap* EnvManager::Map() const { return _map.Get(); }

void EnvManager::SetMapMove(bool isMove) {
  EnvMap* map = Map();
  if (!map) return;
  if (isMove) {
    map->StartMove();
  } else {
    map->StopMove();
  }
}

bool EnvManager::AddMap(std::string_view path) {
  // Asked first, so the one line about it is the error below.
  const bool exists = GetEngine().GetResources().Exists(path);
  std::shared_ptr<GPrefab> prefab = exists ? GResource::Instance()->Load<GPrefab>(path) : nullptr;
  if (!prefab) {
    ReportError("EnvManager: the map template \"" + std::string(path) + "\" does not exist");
    return false;
  }
  // Built under a switched-off holder, so the map hears whether it is in battle before it builds.
  SceneObject& holder = GetEngine().CreateObject("MapHolder", &Object());
  holder.SetActive(false);
  SceneObject* made = prefab->Instantiate(&holder);
  EnvMap* map = made ? made->GetComponentInChildren<EnvMap>() : nullptr;
  if (!map) {
    ReportError("EnvManager: the map template \"" + std::string(path) + "\" carries no map (EnvMap)");
    // The instance is a child of the holder and goes with it.
    GetEngine().Destroy(&holder);
    return false;
  }
  _map = map;
  // Must come before SetParent below, which takes the map out from under the switched-off holder
  // and so lets it start.
  map->SetIsInBattle(_isInBattle);
  map->SetPosition({0, 0, 0});
  // Outside battle the shared wall speed is 0, whatever the map's own setting.
  if (GUserData* data = GUserData::Running()) data->DBattle().WallMoveSpeed = _isInBattle ? map->WallMoveSpeed() : 0.f;
  if (Camera* camera = WorldCamera()) camera->clearColor = map->ColorBackGround();
  made->SetParent(&Object());
  made->SetLocalPosition({0, 0});
  // Destroyed after the map has moved out, or it would take the map along.
  GetEngine().Destroy(&holder);
  return true;
}

bool EnvManager::AddLevelNode(std::string_view path) {
  const bool exists = GetEngine().GetResources().Exists(path);
  std::shared_ptr<GPrefab> prefab = exists ? GResource::Instance()->Load<GPrefab>(path) : nullptr;
  // No switched-off holder is needed here, as nothing has to be set on the node before it is
  // enabled.
  SceneObject* made = prefab ? prefab->Instantiate(&Object()) : nullptr;
  if (!made) {
    ReportError("EnvManager: the level node template \"" + std::string(path) + "\" does not exist");
    return false;
  }
  made->SetLocalPosition({0, 0});
  return true;
}

float EnvManager::WallTop() const {
  EnvMap* map = Map();
  return map ? map->WallTop() : GGameConfig::Instance().WallTop;
}

float EnvManager::WallBottom() const {
  EnvMap* map = Map();
  return map ? map->WallBottom() : GGameConfig::Instance().WallBottom;
}

// Loads a template once per id and makes a new instance from it on each successful call. Failed
// lookups are not cached, so a later call with the same id tries again. A null result has its
// reason logged.
ActorBase* EnvManager::CreateObstacle(int id) {
  auto it = _dic_ObstaclePrefab.find(id);
  if (it == _dic_ObstaclePrefab.end()) {
    GTableData* tables = GTableData::Instance();
    if (!tables || !tables->DObstacle().Contains(id)) {
      ReportError("EnvManager: the obstacle table has no row for obstacle " + std::to_string(id));
      return nullptr;
    }
    const std::string& path = tables->DObstacle().Info(id).Prefab;
    std::shared_ptr<GPrefab> prefab = GResource::Instance()->Load<GPrefab>(path);
    if (!prefab) {
      ReportError("EnvManager: obstacle " + std::to_string(id) + ": the template \"" + path + "\" does not exist");
      return nullptr;
    }
    // The first member of emplace's result points to the new entry, so a fresh load and a cached
    // one continue alike below.
    it = _dic_ObstaclePrefab.emplace(id, std::move(prefab)).first;
  }
  SceneObject* made = it->second->Instantiate(&Object());
  ActorBase* actor = made ? made->GetComponentInChildren<ActorBase>() : nullptr;
  if (!actor) {
    ReportError("EnvManager: obstacle " + std::to_string(id) + ": the template \"" + it->second->Path +
               "\" carries no actor");
    // Without this the useless instance would stay in the scene with no caller holding it.
    if (made) GetEngine().Destroy(made);
  }
  return actor;
}

// Takes the steps of CreateObstacle for the fixed FinalID but keeps no template of its own, asking
// the resource loader on each call. A missing template and one without a FinalCon share one error,
// and both return null.
FinalCon* EnvManager::CreateFinal(Vec3 pos) {
  GTableData* tables = GTableData::Instance();
  const int id = GTable::GTableObstacle::FinalID;
  if (!tables || !tables->DObstacle().Contains(id)) {
    ReportError("EnvManager: the obstacle table has no row for the final line (" + std::to_string(id) + ")");
    return nullptr;
  }
  const std::string& path = tables->DObstacle().Info(id).Prefab;
  std::shared_ptr<GPrefab> prefab = GResource::Instance()->Load<GPrefab>(path);
  SceneObject* made = prefab ? prefab->Instantiate(&Object()) : nullptr;
  FinalCon* line = made ? made->GetComponentInChildren<FinalCon>() : nullptr;
  if (!line) {
    ReportError("EnvManager: the final line template \"" + path + "\" is missing or carries no FinalCon");
    if (made) GetEngine().Destroy(made);
    return nullptr;
  }
  line->SetPosition(pos);
  return line;
}

// Tries the kept camera, then the object named by _cameraWorld, then the engine's main camera. The
// result is kept, so the search runs again just when the kept reference is empty. It may still be
// null, which the callers here test for.
Camera* EnvManager::WorldCamera() const {
  if (Camera* camera = _camera.Get()) return camera;
  Camera* found = nullptr;
  if (!_cameraWorld.empty()) {
    if (SceneObject* object = GetEngine().Find(_cameraWorld)) found = object->GetComponentInChildren<Camera>();
  }
  if (!found) found = GetEngine().Cameras().Main();
  _camera = found;
  return found;
}

// The absolute value keeps the height positive even if the viewport's y runs against the world's.
float EnvManager::ScreenWorldHeight() const { return std::abs(ScreenWorldSize().y); }

// Subtracts opposite viewport corners: world points (-4, -7) and (4, 7) give a size of (8, 14).
Vec2 EnvManager::ScreenWorldSize() const {
  Camera* camera = WorldCamera();
  if (!camera) return {Camera::kDesignWidth / 100, Camera::kDesignHeight / 100};
  return camera->ViewportToWorld({1, 1}) - camera->ViewportToWorld({0, 0});
}

Vec3 EnvManager::CameraPosition() const {
  Camera* camera = WorldCamera();
  return camera ? Vec3(camera->Object().Position()) : Vec3();
}

Vec2 EnvManager::ScreenCenterInWorld() const { return CameraPosition().xy(); }

// Returns the corner at viewport (0, 0) and the size. Without a camera the rectangle is centred on
// the origin, in line with CameraPosition: a size of (8, 14) gives the corner (-4, -7).
WorldRect EnvManager::ScreenRectInWorld() const {
  Camera* camera = WorldCamera();
  const Vec2 size = ScreenWorldSize();
  const Vec2 corner = camera ? camera->ViewportToWorld({0, 0}) : Vec2{-size.x / 2, -size.y / 2};
  return {corner.x, corner.y, size.x, size.y};
}

SW_REGISTER_COMPONENT(EnvManager);

}  // namespace sw
