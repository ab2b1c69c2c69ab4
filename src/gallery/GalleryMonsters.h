#pragma once
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class Routine;
class UiButton;
class UiText;
}  // namespace sw

namespace sw::gallery {

// The monsters gallery's family picker. Once the monster manager and the arena are up it stops
// the climb and shows one family of `families` at a time at `familyPosition`, with the role
// parked at `rolePark` below it; Left and Right (keys, or the `left` and `right` buttons) step
// through the list, wrapping at its ends; `label` shows the family's id. A family listed in `sets` is shown as that set instead
// (a flower beside a neighbour it can be batted into). A shown monster that dies is set out again
// `respawnDelay` seconds later, its old body gone then; the role never falls (its life is
// refilled once it is down to `lowLife`).
// Trace ("gallery" lines): {"event": "family", "id"} on each pick, {"event": "respawn", "id"}
// when a monster is set out again, {"event": "life", "id", "life"} when a shown monster's life
// changes.
class GalleryMonsterPicker : public Component {
 public:
  struct Placement {
    int ID = 0;
    Vec3 Position{};
  };
  struct Set {
    int ID = 0;  // the family it shows
    std::vector<Placement> Monsters;
  };
  static constexpr size_t kMaxShown = 2;

  std::vector<int> families{101,  102,  103,  201,  1101, 1102, 1103, 1201, 1202,
                            1203, 1204, 1301, 1302, 1303, 1401, 1402, 1403};
  std::vector<Set> sets;
  Vec3 familyPosition{0, 4, 0};
  Vec3 rolePark{0, -0.8f, 0};
  float respawnDelay = 2.5f;
  int lowLife = 2;
  Ref<UiButton> left;
  Ref<UiButton> right;
  Ref<UiText> label;  // shows the family's id

  // The family shown, or about to be once the gallery is up.
  int Family() const;
  // Steps `by` families along the list (negative: back), wrapping.
  void Step(int by);

  static void Reflect(TypeBuilder<GalleryMonsterPicker>& t);

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;
  void OnLateUpdate(float dt) override;

 private:
  struct Slot {
    int id = 0;
    Vec3 position{};
    ObjectRef monster;
    int life = 0;
    bool waiting = false;  // dead, to be set out again
  };
  Routine Open();
  void Show();
  void SetOut(size_t slot);
  void Respawn(size_t slot);
  void ClearShown();
  void Park();
  void KeepRoleStanding();
  void Watch(size_t slot);

  std::array<Slot, kMaxShown> slots_{};
  size_t shown_ = 0;
  int index_ = 0;
  bool ready_ = false;
};

}  // namespace sw::gallery
