#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "tables/GTableEnums.h"

class ZKText;

namespace sw::gallery {

// Tries one piece of equipment at a time on the scene's role: the pieces of the run's --equip
// list, or all of the equipment table in id order. The arrow buttons (`_prev`, `_next`) and the
// Left / Right keys step to the neighbouring piece; the labels show its name and description in
// the player's language and its place in the list. A piece whose template has not been made yet
// is named in the log and on a "gallery" trace line ({"event": "missing", "equip", "template"})
// and the show steps on after `missingStep` seconds. Each piece put on writes {"event":
// "equip", "equip"}. The role never falls here: its life is topped up once it is down to one.
// The props listed in `propTemplates` (at `propPositions`) and the monsters the scene's
// MonsterTest set out come back `respawnDelay` seconds after they fall.
class GalleryEquipShow : public Component {
 public:
  Ref<ZKText> _name;
  Ref<ZKText> _describe;
  Ref<ZKText> _number;
  ObjectRef _prev;
  ObjectRef _next;
  float missingStep = 1.5f;
  std::vector<std::string> propTemplates;
  std::vector<Vec2> propPositions;
  float respawnDelay = 3;

  // The pieces in show order, and the one on the role now (None before the role exists).
  const std::vector<GTable::EquipID>& Order() const { return order_; }
  GTable::EquipID Current() const { return current_; }
  // Steps by `by` places through the list, wrapping round.
  void Step(int by);

  static void Reflect(TypeBuilder<GalleryEquipShow>& t);

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  struct Prop {
    int objectId = 0;
    bool waiting = false;
  };
  void Show();
  void PlaceProp(size_t slot);
  void WatchProps();
  void WatchMonsters();

  std::vector<GTable::EquipID> order_;
  std::vector<Prop> props_;
  struct Monster {
    int id = 0;
    Vec3 position{};
    int objectId = 0;
    bool waiting = false;
  };
  std::vector<Monster> monsters_;
  size_t index_ = 0;
  int lastStep_ = 1;
  GTable::EquipID current_ = GTable::EquipID::None;
  bool shown_ = false;
};

}  // namespace sw::gallery
