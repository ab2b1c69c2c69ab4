#pragma once
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "tables/GTableEnums.h"

namespace sw {

class BeadBase;
class RoleActor;

// The role's bead controller, on the role's base template. Runs at most one bead per bead
// identifier, each instantiated under its own node, and keeps the bead attributes they set
// combined: rebuilt from the attribute table's defaults over every running bead in the order
// they started, each value overlaid by its attribute's rule. A bead collected while one of its
// kind runs is used up without effect.
class BeadCon : public Component {
 public:
  // The attributes that changed; the role hands them to its looks, weapon and feet.
  std::function<void(const std::vector<GTable::AttributeID>&)> ActionAttributeUpdate;

  void Init(RoleActor* role);
  // Starts bead `id` from its table row's template, or tells the running one of that kind.
  // Null, with a logged error, when the table has no row for `id`, the row names no template or
  // the template has no bead on its root.
  BeadBase* AddBead(GTable::BeadID id);
  // Recomputes the combined attributes, then reports `att`.
  void EventAttributeChange(const std::vector<GTable::AttributeID>& att);
  // Forgets `bead` when it is the running bead of its kind.
  void EventBeadEnd(BeadBase* bead);
  // The combined value of `att`, or the attribute table's default when no running bead sets it.
  float GetAttribute(GTable::AttributeID att) const;

  // The running bead of `id`, or null.
  BeadBase* Bead(GTable::BeadID id) const;
  // The running beads, in the order they started.
  template <class F>
  void ForEachBead(F&& f) const {
    for (const auto& entry : _dic_beads) {
      if (BeadBase* bead = entry.second.Get()) f(*bead);
    }
  }
  size_t BeadCount() const { return _dic_beads.size(); }
  RoleActor* Role() const { return _role; }

  static void Reflect(TypeBuilder<BeadCon>& t);

 private:
  // Identifier to running bead, in start order.
  std::vector<std::pair<GTable::BeadID, Ref<BeadBase>>> _dic_beads;
  std::map<GTable::AttributeID, float> _attributes;
  RoleActor* _role = nullptr;
};

}  // namespace sw
