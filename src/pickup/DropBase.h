#pragma once
#include <any>
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "tables/GTableEnums.h"

class ActionJump;
class ActionMove;

namespace sw {

class SceneObject;

// Base of every drop: the component on the root of a drop's template. A drop is spilled by
// Init, lies or flies, and calls ActionEnd at most once per spawn when it has been collected;
// the manager's handler hides it and takes it back to its pool. Drops are not actors.
// Template settings: DropID.
class DropBase : public Component {
 public:
  // The kind the template is listed under in the drop table.
  GTable::DropID DropID = GTable::DropID::None;
  // Set by the manager on every spawn: returns the drop to the pool it came from.
  std::function<void(DropBase*)> ActionEnd;

  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    t.Field("DropID", &DropBase::DropID);
  }

  // Places the drop at `position` and starts its spill; a new spawn begins here.
  virtual void Init(Vec3 position);
  // Spawner data (an empty value when there is none); each kind reads its own boxed type.
  virtual void InitExtraData(const std::any& data);
  // Hides the drop and stops everything it was doing: a pooled drop never moves on its own.
  virtual void Reset();
  virtual void SetScale(float scale);
  virtual void SetColor(Color c);
  // True while on its way to a collector.
  virtual bool IsPickUp() const;
  // True while lying collectable.
  virtual bool IsCanPickUp() const;
  // Sends the drop to `target`.
  virtual void PickUp(SceneObject* target);

  void SetShow(bool isShow);
  void SetPosition(Vec3 position);
  Vec3 Position() const;

 protected:
  // Runs ActionEnd, once per spawn; later calls do nothing.
  void End();
  // This frame's game-clock delta: 0 while the game is paused.
  float GameDelta() const;
  // True when `target` belongs to a role that has died: a dead role collects nothing.
  static bool IsDeadRole(const SceneObject* target);
  // Plays a sound through the player data, when it runs.
  static void PlaySound(GTable::AudioID id);
  // The two-leg spill of hearts and beads: in world space from where the drop is to a spot in
  // the 1.5 x 1.2 ellipse around it, over 0.7 then 0.3 of `dropTime`, while `hop` bounces its
  // node 2 then 1 high above `rest`; `landed` runs as the second hop ends. Either tween may be
  // missing: the drop then goes straight to that leg's end.
  void SpillInTwoLegs(ActionMove* move, ActionJump* hop, Vec2 rest, float dropTime, std::function<void()> landed);

 private:
  void SpillLegTwo();

  bool _isSpawned = false;
  struct Spill {
    ActionMove* move = nullptr;
    ActionJump* hop = nullptr;
    Vec2 rest, mid, target;
    float time = 1;
    std::function<void()> landed;
  } _spill;
};

}  // namespace sw
