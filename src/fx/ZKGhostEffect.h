#pragma once
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "shell/ZKPool.h"

namespace sw {

class SpriteRenderer;

// An afterimage trail for the sprite renderer on the same object: every _spawnTimeval seconds of
// game time (at most once a frame) a ghost copy of the current sprite is left at the object's
// pose and fades out over _liveTime. Ghosts are pooled under an object of their own, made under
// the top-level ancestor when the effect is first enabled ("<parent>_<object>_Ghost").
class ZKGhostEffect : public Component {
 public:
  static void Reflect(TypeBuilder<ZKGhostEffect>& t);

  // Whether new ghosts are left; those already out fade either way.
  void SetEnable(bool enable) { _isEnable = enable; }
  bool IsEnable() const { return _isEnable; }
  // Every ghost back to the pool at once.
  void HideAllGhost();
  // Destroys the ghost object with every ghost; a later ghost makes a new one.
  void Clear();

  SceneObject* GhostParent() const { return _ghostParent.Get(); }
  // Ghosts out now, oldest first.
  const std::vector<SpriteRenderer*>& ActiveGhosts() const { return _activeGhosts; }
  float FadeSpeed() const { return _fadeSpeed; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate(float dt) override;
  // Nothing would fade the ghosts while the effect is off: they go with it.
  void OnDisable() override { HideAllGhost(); }
  void OnDestroy() override;

 private:
  void SetUp();
  void Spawn(float delta);
  void Fade(float delta);
  SpriteRenderer* NewGhost();

  SpriteRenderer* _target = nullptr;
  bool _isEnable = true;
  float _liveTime = 0.25f;
  float _spawnTimeval = 0.05f;
  float _spawnTimer = 0;
  Color _colorGhost{1, 1, 1, 0.5f};
  int _ghostSortingOrder = 0;
  int _poolInitNumber = 10;
  ObjectRef _ghostParent;
  ObjectRef _prefab;
  std::unique_ptr<ZKPool<SpriteRenderer>> _poolGhost;
  std::vector<SpriteRenderer*> _activeGhosts;
  float _fadeSpeed = 0;
  bool _isSetUp = false;
};

}  // namespace sw
