#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "tables/GTableEnums.h"

class ZKText;

namespace sw {
class ActorBase;
}
namespace sw::gallery {

// Launches every bullet kind of the bullet table in turn, labelled by its
// id (`_label`), from its usual launcher: the monster that fires it (set out at `monsterAt`;
// 1101 shoots on its own, 103 and 1202 are struck down to loose theirs), the piece of equipment
// that fires it (put on the role and its factors raised one a frame until the bullet flies), or
// a plain launcher of its camp at `plainAt` aimed at the role when neither exists. A turn lasts
// `turn` seconds once the kind has flown, `maxTurn` at most (a launcher that never fires). A kind whose
// template has not been made yet is named in the log and the show steps on after `missingStep`
// seconds. Every turn writes a "gallery" trace line {"event": "bullet", "id", "launcher":
// "monster"|"equip"|"plain"|"missing"}, and {"event": "flown", "id"} once one of the kind is
// seen in flight. The role never falls here.
// Template settings: _label, stoneRange (the hammer falls on a stone this near the role),
// turn, maxTurn, missingStep, monsterAt, plainAt.
class GalleryBulletShow : public Component {
 public:
  Ref<ZKText> _label;
  float stoneRange = 6;
  float turn = 4;
  float maxTurn = 10;
  float missingStep = 1;
  Vec2 monsterAt{0, 3.5f};
  Vec2 plainAt{0, 5};

  // The kind on show now (None before the first turn).
  GTable::BulletID Current() const { return current_; }

  static void Reflect(TypeBuilder<GalleryBulletShow>& t);

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  enum class Launcher { None, Monster, Equip, Plain, Missing };
  void Next();
  void EndTurn();
  void Launch();
  void RaiseEquip();
  bool Flying() const;

  std::vector<GTable::BulletID> order_;
  std::vector<ActorBase*> stones_;
  size_t index_ = 0;
  GTable::BulletID current_ = GTable::BulletID::None;
  Launcher launcher_ = Launcher::None;
  GTable::EquipID equip_ = GTable::EquipID::None;
  int monsterId_ = 0;  // the launching monster's object id
  int raises_ = 0;
  float turnTime_ = 0;
  bool launched_ = false;
  bool started_ = false;
};

}  // namespace sw::gallery
