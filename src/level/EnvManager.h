#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"
#include "shell/ZKSingletonInScene.h"

namespace sw {

class ActorBase;
class Camera;
class EnvMap;
class FinalCon;
struct GPrefab;

// A rectangle in world units: (x, y) its bottom-left corner.
struct WorldRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// The arena of a scene: loads the current level's map (and, in battle, its level node and
// music), stops the climb when the battle ends, makes obstacles and the final line, and answers
// where the frame and the camera are in world units. It lives in the hub too, where the map
// stands still.
//
// Start-up (a routine from the first enable): wait for the player data, listen to "BATTLE_END"
// and "BATTLE_GAMEOVER", load the level row's map, then in battle its level node and music (the
// hub music otherwise), then IsInit. A missing template or row stops start-up there: IsInit
// stays false, the reason is logged with the path (an error, so the trace has it too) and kept
// in StartFailure(), which stops the run: a battle with no arena is broken content.
//
// Template settings: _isInBattle, _cameraWorld (the path of the world camera's object among the
// scene's roots, "MainCamera" by default; the scene's main camera when there is none).
// While initialised it adds "arena": {"top", "bottom"} to the trace's state line.
class EnvManager : public ZKSingletonInScene<EnvManager> {
 public:
  static void Reflect(TypeBuilder<EnvManager>& t);

  bool IsInit() const { return _isInit; }
  bool IsInBattle() const { return _isInBattle; }
  // Read once, when the map is added.
  void SetIsInBattle(bool isInBattle) { _isInBattle = isInBattle; }
  // The live map; null before AddMap.
  EnvMap* Map() const;

  // true starts the frame's climb, false stops it.
  void SetMapMove(bool isMove);
  // Loads the map template as a child of the manager at the origin and sets the climb speed of
  // battle progress (the map's in battle, 0 in the hub) and the camera's clear colour. False,
  // with the reason logged, when the template is missing or carries no map.
  bool AddMap(std::string_view path);
  // Loads the level node template as a child of the manager at its origin.
  bool AddLevelNode(std::string_view path);

  // The frame's current top and bottom edges (world y); the configured ones before a map exists.
  float WallTop() const;
  float WallBottom() const;

  // A new actor made from the obstacle template of `id` as a child of the manager (the caller
  // places it); templates are loaded once per id. Null, logged, for an unknown id or template.
  ActorBase* CreateObstacle(int id);
  // A new final line at `pos`, from the template of the obstacle table's final id.
  FinalCon* CreateFinal(Vec3 pos);

  // The world camera's view, from its viewport corners (0, 0) and (1, 1).
  float ScreenWorldHeight() const;
  Vec2 ScreenWorldSize() const;
  Vec3 CameraPosition() const;
  Vec2 ScreenCenterInWorld() const;
  // From the world point of viewport corner (0, 0), sized to corner (1, 1).
  WorldRect ScreenRectInWorld() const;
  Camera* WorldCamera() const;

  // Why the last start-up of this engine's arena stopped; empty when none did.
  static const std::string& StartFailure() { return _startFailure; }

 protected:
  void OnSingletonCreate() override;
  void OnSingletonDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine StartUp();
  // Logs `why` as an error and keeps it as the last one.
  void ReportError(std::string why) const;
  void FailStartUp();
  void OnBattleStop();
  void StopMove();

  std::string _cameraWorld{"MainCamera"};
  bool _isInBattle = false;
  bool _isInit = false;
  bool _started = false;
  mutable Ref<Camera> _camera;
  Ref<EnvMap> _map;
  std::map<int, std::shared_ptr<GPrefab>> _dic_ObstaclePrefab;
  int _stateWriter = 0;
  mutable std::string _lastError;

  static inline std::string _startFailure;
};

}  // namespace sw
