#pragma once
#include <vector>

#include "bullet/BulletBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class ActionJump;
class ActionScale;

namespace sw {

class SortingGroup;

// The lantern's throw: it hops 3 units up the screen, breaks into a fire on the ground that
// grows for kGrowTime, then burns every monster of another camp within kBurnRadius at once and
// every DamageTime seconds (engine clock), DamageNumber times in all, and ends quietly.
// Launch Extra: an ExtraData. Template settings: _sortingGroup, _jump (the hop, on the root),
// _actionScale (the fire's growth), _nodeLantern, _nodeGroundFire, plus the bullet's.
class BU1011Lantern : public BulletBase {
 public:
  struct ExtraData {
    float DamageTime = 1;
    int DamageNumber = 1;
  };

  static constexpr float kJumpTime = 1;
  static constexpr float kJumpHeight = 1;
  static constexpr Vec2 kJumpBy{0, 3};
  static constexpr float kGrowTime = 0.3f;
  static constexpr float kGrowFrom = 0.1f;
  static constexpr float kBurnRadius = 1;
  // A burn interval below one frame would burn once and never again.
  static constexpr float kMinDamageTime = 1.0f / 60;

  static void Reflect(TypeBuilder<BU1011Lantern>& t);

  void Init(const Info& in) override;
  void Reset() override;

  const ExtraData& Extra() const { return _extraData; }
  int DamageNumber() const { return _damageNumber; }
  // On the ground and burning.
  bool IsBurning() const { return _isBurning; }

  Ref<SortingGroup> _sortingGroup;
  Ref<ActionJump> _jump;
  Ref<ActionScale> _actionScale;
  ObjectRef _nodeLantern;
  ObjectRef _nodeGroundFire;

 private:
  void Landed();
  void StartBurning();
  void Burn();
  void SetSortingOrder(int order);
  void ShowNodes(bool lantern, bool fire);

  ExtraData _extraData;
  int _damageNumber = 0;
  bool _isBurning = false;
  // Reused by every burn.
  std::vector<ActorBase*> _targets;
};

}  // namespace sw
