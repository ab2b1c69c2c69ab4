#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

// A hub building: a trigger zone the role walks into. It sits on the object that carries the
// building's 2D trigger collider, beside an ActorBase of type Building, so the registry knows
// the trigger and the role's contact handlers leave it alone. Only the role's body counts: the
// collider of the registered actor of type Role. The blade, the pick-up circle and anything
// else that reaches the trigger are ignored.
class BuildingBase : public sw::Component {
 public:
  static void Reflect(sw::TypeBuilder<BuildingBase>& t);

  // Virtual operations, in slot order; both do nothing here.
  // The role's body entered the trigger.
  virtual void DoRoleIn() {}
  // The role's body that entered has left it.
  virtual void DoRoleOut() {}

  // Shows or removes the building's own object (a bought offer, a called pet). Removing it while
  // the role is inside sends the leave first, so its panel and banner go with it.
  void SetShow(bool show);
  // Whether the role's body is inside the trigger now.
  bool IsRoleIn() const { return _roleColliderId != 0; }

  void OnTriggerEnter(const sw::ContactEvent& contact) override;
  void OnTriggerExit(const sw::ContactEvent& contact) override;

 protected:
  // The building's open sound (audio row UIOpen) through the player's sound setting.
  static void PlayOpenSound();
  // Warns when the object lacks the building's actor or its trigger.
  void OnCreate() override;
  // A switched-off building hears no exit: it forgets the role and hears a fresh entry.
  void OnDisable() override;

 private:
  // A leave while the application shuts down or the building's scene unloads is dropped:
  // nothing is left to react to it.
  bool IsLeaveDropped() const;
  void Leave();

  int _roleColliderId = 0;  // the role body's collider while it is inside
};
