#pragma once
#include "monster/MonsterSkill.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "tables/GTableEnums.h"

namespace sw {

class SpriteRenderer;

// The bead carrier: it carries one bead drawn at random from the bead table, shows its icon and
// drops that bead when broken. With no bead in the table it shows no icon and drops nothing.
// Template settings: _icon (the sprite renderer that shows the bead).
class MonsterSkill201 : public MonsterSkill {
 public:
  void Init() override;
  void DoState() override;

  GTable::BeadID BeadID() const { return _beadID; }

  static void Reflect(TypeBuilder<MonsterSkill201>& t);

  Ref<SpriteRenderer> _icon;

 private:
  GTable::BeadID _beadID = GTable::BeadID::None;
};

}  // namespace sw
