#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bullet/BulletBase.h"
#include "equip/EquipFactorValue.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "tables/GTableBase.h"
#include "tables/GTableEnums.h"

namespace sw {

class RoleActor;
class SceneObject;

// What the trace's "state" line tells of a piece: its running count toward its next act, and
// whether it is busy (an act under way: a shot, a burst, a ball, a run) or active (its lasting
// effect holds: an attribute overlay applies, a sword is ready to bat).
struct EquipTraceState {
  int Counter = 0;
  bool Busy = false;
  bool Active = false;
};

// Base of every piece of equipment: a component on the root of the piece's template. The
// controller instantiates it, calls Init(role), and then forwards only the factors the piece
// lists in Factors. A piece that changes the battle attributes overlays its amount in
// CalculateAttribute while it is active, and calls ActionAttributeChange whenever its activity
// changes, so the controller recomputes every attribute from the defaults.
class EquipBase : public Component {
 public:
  // Set by the controller; a missing callback is skipped.
  std::function<void(EquipBase*)> ActionAttributeChange;

  // The piece's identifier in the equipment table; constant. None in the base.
  virtual GTable::EquipID ID() const;
  // A fresh list of the factors the piece listens to; empty in the base.
  virtual std::vector<GTable::EquipFactor> Factors() const;
  // Places the piece, reads its parameters and resets its counters.
  virtual void Init(RoleActor* role);
  // Called only for a factor of Factors, with that factor's value.
  virtual void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value);
  // Overlays the piece's contribution onto the battle attributes while it is active.
  virtual void CalculateAttribute();
  // The piece's counter and flags for the "state" line; all zero and false in the base.
  virtual EquipTraceState TraceState() const;

  // Re-parents the piece's node, keeping its local transform.
  void SetParent(SceneObject* node);
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 position);

  RoleActor* Role() const { return _role; }

  // Writes the "equip" trace line of one act of this piece: {"id", "act", "bullet"}, the bullet
  // being the id of the bullet it launched or batted (0 for none). Acts (stable names): "ready"
  // (set up on the role), "fire" (launched a bullet), "bat" (sent an enemy bullet back),
  // "block" (an enemy bullet puffed out on the weapon), "strike" (its own blow: a burst, a nose,
  // a brick), "start" and "end" (a busy or active spell begins or ends), "drop" (dropped
  // pickups), "bite". Nothing is built while no trace is open.
  void TraceAct(std::string_view act, GTable::BulletID bullet = GTable::BulletID::None) const;

  // Launches one of the piece's bullets: `info` of row `id`, made friendly, traced as "fire" when
  // it flies. Null without a bullet manager or when the bullet's pool cannot give one.
  BulletBase* FireBullet(GTable::BulletID id, BulletBase::Info info) const;

 protected:
  // The Param text of this piece's row in the equipment table; the place for errors (the
  // table, the row and the column) in `where`. A missing row throws: a fault of the data.
  std::string ParamText(std::string& where) const;
  // The piece's parameter row read into a record with a Visit member; a bad row or field throws,
  // naming it. `where`, when given, gets the place for the piece's own warnings.
  template <class R>
  R ReadParam(std::string* where = nullptr) const {
    std::string place;
    const std::string text = ParamText(place);
    R record = GTable::ParseParam<R>(text, place);
    if (where) *where = std::move(place);
    return record;
  }
  // One step toward an act every `every` steps: true, and the count starts again, on the step
  // that reaches it.
  static bool CountTo(int& counter, int every) {
    if (++counter < every) return false;
    counter = 0;
    return true;
  }
  // Calls ActionAttributeChange when set.
  void NotifyAttributeChange();

  RoleActor* _role = nullptr;
};

}  // namespace sw
