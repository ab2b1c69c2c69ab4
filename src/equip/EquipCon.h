#pragma once
#include <map>
#include <utility>
#include <vector>

#include "equip/EquipFactorValue.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "tables/GTableEnums.h"

namespace sw {

class EquipBase;
class RoleActor;

// The role's equipment controller, on the role's base template. Holds one piece per equipment
// identifier, instantiated under its own node, and forwards each raised factor to exactly the
// pieces that listen to it, in the order they were added. Attributes are always rebuilt from
// the defaults: clear, then every piece overlays its contribution.
class EquipCon : public Component {
 public:
  // Adds every piece owned in the run (in the order bought), then recomputes the attributes.
  void Init(RoleActor* role);
  // Instantiates the piece of `id` from its table row's template, initialises it and hooks it
  // to its factors; does not recompute the attributes. A second piece of one identifier
  // replaces the first in the piece list, while the first stays in the scene and in the
  // factor lists. Null, with a logged error, when the row names no template or the template
  // has no EquipBase on its root. A missing row throws: a fault of the data.
  EquipBase* AddEquip(GTable::EquipID id);
  // Calls DoFactor on every piece listening to `factor`, in add order; a factor nobody listens
  // to is dropped.
  // Takes the piece of `id` off the role: its node goes at the end of the frame, it hears no
  // factor more, and the attributes are recomputed. False when no piece of `id` is held. Not
  // from inside DoFactor.
  bool RemoveEquip(GTable::EquipID id);
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value = {});
  bool IsHasEquipFactor(GTable::EquipFactor factor) const;
  // A piece's activity changed: recompute everything. The piece itself is not used.
  void AttributeChange(EquipBase* equip);
  void DoAttribute();

  // The piece of `id`, or null.
  EquipBase* Equip(GTable::EquipID id) const;
  // The identifiers held, in the order first added.
  std::vector<GTable::EquipID> EquipIds() const;
  size_t EquipCount() const { return _dic_equips.size(); }
  RoleActor* Role() const { return _role; }

  static void Reflect(TypeBuilder<EquipCon>& t);

 private:
  // Identifier to piece, in insertion order (a replaced entry keeps its place).
  std::vector<std::pair<GTable::EquipID, Ref<EquipBase>>> _dic_equips;
  // Factor to its listeners in add order; an entry exists only while someone listens.
  std::map<GTable::EquipFactor, std::vector<Ref<EquipBase>>> _dic_factors;
  RoleActor* _role = nullptr;
};

}  // namespace sw
