/*
 * Leaves fading copies of a sprite along its way. SetUp builds a holder object, an inactive prefab
 * and a pool; each update then may take a ghost from the pool into _activeGhosts, and fades those
 * out until they go back. _isSetUp guards all of this: Clear, or an update that finds the holder
 * gone, resets it, and a later update builds everything afresh.
 */
#include "fx/ZKGhostEffect.h"

#include <algorithm>

#include "fx/TweenClock.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"

namespace sw {

void ZKGhostEffect::Reflect(TypeBuilder<ZKGhostEffect>& t) {
  t.Field("_isEnable", &ZKGhostEffect::_isEnable)
      .Field("_liveTime", &ZKGhostEffect::_liveTime)
      .Field("_spawnTimeval", &ZKGhostEffect::_spawnTimeval)
      .Field("_colorGhost", &ZKGhostEffect::_colorGhost)
      .Field("_ghostSortingOrder", &ZKGhostEffect::_ghostSortingOrder)
      .Field("_poolInitNumber", &ZKGhostEffect::_poolInitNumber);
}

SW_REGISTER_COMPONENT(ZKGhostEffect);

void ZKGhostEffect::OnCreate() {
  _target = Object().GetComponent<SpriteRenderer>();
  if (!_target) Log::Warning("ZKGhostEffect on '" + Object().Name() + "': no sprite renderer on the object, no ghosts");
}

void ZKGhostEffect::OnEnable() {
  if (!_isSetUp) SetUp();
}

// Runs when the effect is enabled, or from OnUpdate after the holder was lost or cleared. The fade
// speed is fixed here: an alpha of 0.5 over 0.25 seconds gives 2 per second.
void ZKGhostEffect::SetUp() {
  if (!_target) return;
  _isSetUp = true;
  // A ghost that lives no time is gone the frame it is left; never a division by zero.
  _fadeSpeed = _liveTime > 0 ? Finite(_colorGhost.a / _liveTime) : 0;

  SceneObject& self = Object();
  SceneObject* top = &self;
  while (top->Parent()) top = top->Parent();
  // Ghosts stay where they were left: they go under the top-level ancestor, or beside the
  // object when it is the top level itself.
  SceneObject* holder = top == &self ? nullptr : top;
  const std::string prefix = self.Parent() ? self.Parent()->Name() + "_" : std::string();
  SceneObject& parent = GetEngine().CreateObject(prefix + self.Name() + "_Ghost", holder);
  _ghostParent = ObjectRef(&parent);

  SceneObject& prefab = GetEngine().CreateObject("ghost", &parent);
  prefab.SetLayer(self.Layer());
  auto& look = prefab.AddComponent<SpriteRenderer>();
  look.sortingLayer = _target->sortingLayer;
  look.sortingOrder = _ghostSortingOrder;
  look.color = _colorGhost;
  // The prefab is never shown; it only holds the layer, sorting and colour that NewGhost copies.
  prefab.SetActive(false);
  _prefab = ObjectRef(&prefab);

  _poolGhost = std::make_unique<ZKPool<SpriteRenderer>>();
  // NewGhost reads _ghostParent and _prefab, so both are set before the pool is asked to fill
  // itself.
  _poolGhost->FuncNew = [this] { return NewGhost(); };
  _poolGhost->ActionReset = [](SpriteRenderer* ghost) { ghost->Object().SetActive(false); };
  _poolGhost->InitItems(std::max(0, _poolInitNumber));
  _activeGhosts.clear();
  _activeGhosts.reserve(static_cast<size_t>(std::max(1, _poolInitNumber)));
}

SpriteRenderer* ZKGhostEffect::NewGhost() {
  SceneObject* parent = _ghostParent.Get();
  SceneObject* prefab = _prefab.Get();
  // With the holder or prefab gone there is nothing to build from; Spawn copes with the null by
  // leaving no ghost.
  if (!parent || !prefab) return nullptr;
  const auto* look = prefab->GetComponent<SpriteRenderer>();
  SceneObject& ghost = GetEngine().CreateObject("ghost", parent);
  ghost.SetLayer(prefab->Layer());
  auto& renderer = ghost.AddComponent<SpriteRenderer>();
  renderer.sortingLayer = look->sortingLayer;
  renderer.sortingOrder = look->sortingOrder;
  renderer.color = look->color;
  return &renderer;
}

void ZKGhostEffect::OnUpdate(float) {
  if (!_isSetUp) {
    if (_target) SetUp();
    if (!_isSetUp) return;
  }
  SceneObject* parent = _ghostParent.Get();
  if (!parent || parent->IsDestroyRequested()) {
    // Someone took the ghosts away (a Clear, a teardown): start a new holder next time.
    _activeGhosts.clear();
    // The ghosts go with their holder, so the list and pool are dropped without handing any ghost
    // back.
    _poolGhost.reset();
    _isSetUp = false;
    return;
  }
  const float delta = TweenClock::Delta(*this);
  // Spawning comes first, so a new ghost already loses one frame of alpha in this update.
  if (_isEnable) Spawn(delta);
  Fade(delta);
}

void ZKGhostEffect::Spawn(float delta) {
  if (_spawnTimer < _spawnTimeval) {
    _spawnTimer += delta;
    return;
  }
  // Subtracting the interval instead of zeroing the timer carries the surplus over: 0.06 with an
  // interval of 0.05 leaves 0.01. The clamp keeps a negative interval from adding time.
  _spawnTimer -= std::max(0.0f, _spawnTimeval);
  SpriteRenderer* ghost = _poolGhost->GetItem();
  if (!ghost) return;
  SceneObject& self = Object();
  SceneObject& g = ghost->Object();
  // A pooled ghost still has the pose, sprite and spent alpha of its last use, so all of them are
  // set anew before it is made active.
  g.SetPosition(self.Position());
  g.SetRotation(self.Rotation());
  g.SetLocalScale(self.LocalScale());
  ghost->SetSprite(_target->GetSprite());
  ghost->flipX = _target->flipX;
  ghost->flipY = _target->flipY;
  ghost->color = _colorGhost;
  g.SetActive(true);
  _activeGhosts.push_back(ghost);
}

void ZKGhostEffect::Fade(float delta) {
  size_t kept = 0;
  // Compacts the list in place: kept never runs ahead of the ghost being read, so the survivors
  // keep their order. A ghost whose alpha runs out in this pass goes back to the pool in the next
  // one.
  for (SpriteRenderer* ghost : _activeGhosts) {
    if (ghost->color.a <= 0) {
      _poolGhost->ResetItem(ghost);
      continue;
    }
    ghost->color.a = _liveTime > 0 ? ghost->color.a - _fadeSpeed * delta : 0;
    _activeGhosts[kept++] = ghost;
  }
  _activeGhosts.resize(kept);
}

void ZKGhostEffect::HideAllGhost() {
  if (_poolGhost) {
    for (SpriteRenderer* ghost : _activeGhosts) _poolGhost->ResetItem(ghost);
  }
  _activeGhosts.clear();
}

void ZKGhostEffect::Clear() {
  // The list and pool refer to ghosts under the holder, so they are let go before it is destroyed.
  _activeGhosts.clear();
  _poolGhost.reset();
  _isSetUp = false;
  SceneObject* parent = _ghostParent.Get();
  if (parent && !parent->IsDestroyRequested()) GetEngine().Destroy(parent);
  _ghostParent = ObjectRef();
  _prefab = ObjectRef();
}

void ZKGhostEffect::OnDestroy() {
  // The trail goes with its effect: nothing would fade the ghosts left behind.
  Clear();
}

}  // namespace sw
