/*
 * Shows one monster family at a time, sets its monsters out again after they die and keeps the
 * role alive beside them. OnStart wires the buttons and starts Open, which waits for the managers,
 * stops the map and sets ready_. From then on Step calls Show, which refills the slots, while
 * OnLateUpdate watches each slot and the role's life. A slot keeps its monster id and position
 * through a death, so Respawn can build the same monster again.
 */
#include "gallery/GalleryMonsters.h"

#include <nlohmann/json.hpp>
#include <string>

#include "actor/ActorAttribute.h"
#include "level/EnvManager.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterFieldReaders.h"
#include "monster/MonsterManager.h"
#include "platform/core/Reflect.h"
#include "platform/core/Trace.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "role/RoleManager.h"
#include "ui/UIBackKey.h"
#include "userdata/GUserData.h"

namespace sw {

template <>
struct FieldReader<gallery::GalleryMonsterPicker::Placement> {
  static void Read(const Json& v, gallery::GalleryMonsterPicker::Placement& out, const FieldContext& ctx) {
    // The key is tested before it is read because operator[] on a const Json must not be given a
    // missing key.
    if (!v.is_object() || !v.contains("ID") || !v["ID"].is_number_integer()) {
      ctx.Expected("a placement {\"ID\": monster id, \"Position\": [x, y]}", v);
    }
    out.ID = v["ID"].get<int>();
    // Position is optional: without it, `out` keeps the value it already had.
    if (v.contains("Position")) FieldReader<Vec3>::Read(v["Position"], out.Position, ctx);
  }
};

template <>
struct FieldReader<gallery::GalleryMonsterPicker::Set> {
  static void Read(const Json& v, gallery::GalleryMonsterPicker::Set& out, const FieldContext& ctx) {
    // Show fills the slots without a bounds check, so the limit of kMaxShown is kept here. It is
    // also the length of kRespawnTimers, which needs a name for each slot.
    if (!v.is_object() || !v.contains("ID") || !v["ID"].is_number_integer() || !v.contains("Monsters") ||
        !v["Monsters"].is_array() || v["Monsters"].empty() ||
        v["Monsters"].size() > gallery::GalleryMonsterPicker::kMaxShown) {
      ctx.Expected("a set {\"ID\": family id, \"Monsters\": [one or two placements]}", v);
    }
    out.ID = v["ID"].get<int>();
    // Reading into a set that already has monsters replaces them instead of adding to them.
    out.Monsters.clear();
    for (const Json& m : v["Monsters"]) {
      out.Monsters.emplace_back();
      FieldReader<gallery::GalleryMonsterPicker::Placement>::Read(m, out.Monsters.back(), ctx);
    }
  }
};

}  // namespace sw

namespace sw::gallery {

namespace {
// One timer name per slot, so a pick can cancel them all.
constexpr const char* kRespawnTimers[GalleryMonsterPicker::kMaxShown] = {"GalleryMonsterPicker.Respawn0",
                                                                          "GalleryMonsterPicker.Respawn1"};

MonsterActor* MonsterOf(const ObjectRef& ref) {
  SceneObject* o = ref.Get();
  return o ? o->GetComponent<MonsterActor>() : nullptr;
}

bool IsPickerKey(const KeyEvent& key) { return key.name == "Left" || key.name == "Right"; }
}  // namespace

void GalleryMonsterPicker::Reflect(TypeBuilder<GalleryMonsterPicker>& t) {
  t.Field("families", &GalleryMonsterPicker::families)
      .Field("sets", &GalleryMonsterPicker::sets)
      .Field("familyPosition", &GalleryMonsterPicker::familyPosition)
      .Field("rolePark", &GalleryMonsterPicker::rolePark)
      .Field("respawnDelay", &GalleryMonsterPicker::respawnDelay)
      .Field("lowLife", &GalleryMonsterPicker::lowLife)
      .Field("left", &GalleryMonsterPicker::left)
      .Field("right", &GalleryMonsterPicker::right)
      .Field("label", &GalleryMonsterPicker::label);
}

int GalleryMonsterPicker::Family() const {
  return families.empty() ? 0 : families[static_cast<size_t>(index_)];
}

void GalleryMonsterPicker::Step(int by) {
  if (families.empty()) return;
  const int n = static_cast<int>(families.size());
  // Wraps both ways: with 4 families, index 0 and by -1 give -1, then 3. Before ready_ only the
  // index moves, and Open shows the family it ends on.
  index_ = ((index_ + by) % n + n) % n;
  if (ready_) Show();
}

void GalleryMonsterPicker::OnStart() {
  // A gallery opens without the boot: the monsters and the role need the player data.
  GUserData::Instance()->Initial();
  if (UiButton* b = left.Get()) b->onClick.AddListener([this] { Step(-1); });
  if (UiButton* b = right.Get()) b->onClick.AddListener([this] { Step(1); });
  StartRoutine(Open());
}

// Each manager is polled once a frame until it exists and is initialised, since the lines after
// the waits use them directly.
Routine GalleryMonsterPicker::Open() {
  while (!MonsterManager::Instance() || !MonsterManager::Instance()->IsInit()) co_await NextFrame{};
  while (!EnvManager::Instance() || !EnvManager::Instance()->IsInit()) co_await NextFrame{};
  while (!RoleManager::Instance() || !RoleManager::Instance()->IsInit()) co_await NextFrame{};
  if (GUserData* data = GUserData::Running()) data->DBattle().WallMoveSpeed = 0;
  EnvManager::Instance()->SetMapMove(false);
  ready_ = true;
  Show();
}

void GalleryMonsterPicker::OnUpdate(float /*dt*/) {
  for (const KeyEvent& key : UIBackKey::Keys(GetEngine())) {
    // Other keys are passed over, so releasing one does not send the role back to its place.
    if (!IsPickerKey(key)) continue;
    // The arrows push the joystick too: the role goes back to its place once the key is up.
    if (!key.down) {
      if (ready_) Park();
      continue;
    }
    Step(key.name == "Left" ? -1 : 1);
  }
}

void GalleryMonsterPicker::OnLateUpdate(float /*dt*/) {
  if (!ready_) return;
  for (size_t i = 0; i < shown_; ++i) Watch(i);
  KeepRoleStanding();
}

void GalleryMonsterPicker::Show() {
  // The old monsters and their timers go first, because the new family uses the same slots from 0
  // up.
  ClearShown();
  const int family = Family();
  const Set* set = nullptr;
  for (const Set& s : sets) {
    // There is no break, so of two sets with the same ID the later one is shown.
    if (s.ID == family) set = &s;
  }
  if (set) {
    for (const Placement& p : set->Monsters) slots_[shown_++] = Slot{p.ID, p.Position, {}, 0, false};
  } else {
    // A family without a set is a single monster whose table id is the family number itself.
    slots_[shown_++] = Slot{family, familyPosition, {}, 0, false};
  }
  if (UiText* l = label.Get()) l->text = std::to_string(family);
  Park();
  // Adds back as much life as HPLoss reports, so each family meets a restored role.
  if (GUserData* data = GUserData::Running(); data && data->IsInit()) data->DRole().HPAdd(data->DRole().HPLoss());
  Trace& trace = GetEngine().GetTrace();
  if (trace.IsOpen()) trace.Write("gallery", {{"event", "family"}, {"id", family}});
  for (size_t i = 0; i < shown_; ++i) SetOut(i);
}

void GalleryMonsterPicker::SetOut(size_t slot) {
  Slot& s = slots_[slot];
  s.waiting = false;
  MonsterManager* manager = MonsterManager::Instance();
  MonsterActor* monster = manager ? manager->CreateMonster(s.id, ActorBase::Camp::Enemy) : nullptr;
  // On failure the slot holds no monster and is not waiting, so the next Watch takes it for a
  // death and tries again after respawnDelay.
  if (!monster) return;
  monster->SetPosition(s.position);
  s.monster = ObjectRef(&monster->Object());
  // Recorded now so that Watch traces only later changes, not the starting life.
  s.life = monster->ActorAttribute ? monster->ActorAttribute->Life : 0;
}

void GalleryMonsterPicker::Respawn(size_t slot) {
  Slot& s = slots_[slot];
  // A dead monster may still be in the scene, so it is removed before its successor is made.
  if (MonsterActor* old = MonsterOf(s.monster)) old->Destroy();
  s.monster = {};
  Trace& trace = GetEngine().GetTrace();
  if (trace.IsOpen()) trace.Write("gallery", {{"event", "respawn"}, {"id", s.id}});
  SetOut(slot);
}

void GalleryMonsterPicker::ClearShown() {
  for (size_t i = 0; i < shown_; ++i) {
    // A respawn left over from the last family would otherwise fire on the slot's new monster,
    // destroy it and set out another.
    CancelInvoke(kRespawnTimers[i]);
    if (MonsterActor* m = MonsterOf(slots_[i].monster)) m->Destroy();
    slots_[i] = Slot{};
  }
  shown_ = 0;
}

void GalleryMonsterPicker::Watch(size_t slot) {
  Slot& s = slots_[slot];
  // A death is seen again every frame until the respawn; this lets only the first sight of it
  // start the timer.
  if (s.waiting) return;
  // Flowers and the bead carrier destroy themselves as they die: a missing object is a death too.
  MonsterActor* m = MonsterOf(s.monster);
  // A missing monster counts as life 0, so one that destroyed itself still gets its last "life"
  // trace line.
  const int life = m && m->ActorAttribute ? m->ActorAttribute->Life : 0;
  if (life != s.life) {
    s.life = life;
    Trace& trace = GetEngine().GetTrace();
    if (trace.IsOpen()) trace.Write("gallery", {{"event", "life"}, {"id", s.id}, {"life", life}});
  }
  if (m && !m->IsDie()) return;
  s.waiting = true;
  Invoke(kRespawnTimers[slot], respawnDelay, [this, slot] { Respawn(slot); });
}

void GalleryMonsterPicker::Park() {
  RoleManager* roles = RoleManager::Instance();
  // Does nothing while there is no role to move.
  if (ActorBase* role = roles ? roles->RoleActor() : nullptr) role->SetPosition(rolePark);
}

void GalleryMonsterPicker::KeepRoleStanding() {
  GUserData* data = GUserData::Running();
  if (!data || !data->IsInit()) return;
  // The limit itself counts as low: with lowLife 2, a role at 3 is left alone and one at 2 is
  // topped up.
  if (data->DRole().HP() <= lowLife) data->DRole().HPAdd(data->DRole().HPLoss());
}

SW_REGISTER_COMPONENT(GalleryMonsterPicker);

}  // namespace sw::gallery
