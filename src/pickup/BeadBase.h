#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "tables/GTableEnums.h"

namespace sw {

class RoleActor;
class SceneObject;

// Base of every bead: the component on the root of a bead's template. The controller
// instantiates it under itself, hooks both callbacks and calls Init(role); each kind fills its
// attributes and time and then calls the base Init, which announces the attributes and the
// countdown. The bead counts on the game clock (a paused game holds it) and ends itself.
class BeadBase : public Component {
 public:
  // The attributes that changed (the keys of a bead starting or ending); set by the controller.
  std::function<void(const std::vector<GTable::AttributeID>&)> ActionAttribute;
  // The bead is done; set by the controller, which forgets it.
  std::function<void(BeadBase*)> ActionEnd;
  // The bead attributes this bead sets while it runs.
  std::map<GTable::AttributeID, float> DicAttributes;
  // Running and counting.
  bool IsInit = false;
  float CDCurrent = 0;  // seconds elapsed
  float CDTotal = 0;    // seconds the bead lasts

  // Virtual operations, in slot order.
  // The bead's identifier in the bead table; None in the base.
  virtual GTable::BeadID ID() const;
  // Announces the attributes (when there are any), posts the countdown, starts counting.
  virtual void Init(RoleActor* role);
  // Another bead of this kind was collected while this one runs: it is used up without effect.
  virtual void DoNew();
  // Stops counting, leaves the controller, withdraws the attributes, ends the kind's effect and
  // destroys the bead's object. Once per bead.
  virtual void DoEnd();
  // The kind's own ending; nothing in the base.
  virtual void DoEndEvent();

  void SetParent(SceneObject* node);
  Vec3 LocalScale() const;
  void SetLocalScale(Vec3 scale);
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 position);
  // Posts "UI_BEAD_CD_UPDATE" with the bead, its elapsed and its full time.
  void UpdateUICD();
  // Seconds left, never below 0.
  float Left() const;

 protected:
  void OnUpdate(float dt) override;

  // The Param text of this bead's row in the bead table; the place for errors (the table, the
  // row and the column) in `where`.
  std::string ParamText(std::string& where) const;
  // `time` as a duration: a value that is not a finite number of seconds >= 0 is logged at
  // `where` and gives 0, so the bead ends at once rather than never.
  static float CheckTime(float time, const std::string& where);
  // `value` as a multiplier: a value that is not finite is logged at `where` and gives `fallback`.
  static float CheckFactor(float value, float fallback, const std::string& where, const char* key);
  // The attribute table's default for `att`.
  static float DefaultAttribute(GTable::AttributeID att);
  // Starts a bead that sets the one attribute `att` to its row's `value` (column `key`) for
  // `time` seconds: both checked at `where`, then the base Init.
  void InitWithAttribute(RoleActor* role, GTable::AttributeID att, float value, const char* key, float time,
                         const std::string& where);

 private:
  std::vector<GTable::AttributeID> Keys() const;
  bool _isEnded = false;
};

}  // namespace sw
