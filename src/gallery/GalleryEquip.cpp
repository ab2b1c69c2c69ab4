/*
 * Dresses the scene's role in one piece of equipment at a time and keeps its props and monsters
 * coming back. OnStart settles the list and the timers. OnUpdate waits for the role and the player
 * data before the first Show; after that, Step moves index_ and calls Show again. The worn piece
 * is recorded both in the role's EquipCon and in the player's DBattle, and Show changes the two
 * together. Each fallen prop or monster is put back by a timer named after its slot.
 */
#include "gallery/GalleryEquip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "actor/ActorBase.h"
#include "equip/EquipCon.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Trace.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "tables/GTableData.h"
#include "ui/UIBackKey.h"
#include "ui/ZKText.h"
#include "userdata/GUserBattle.h"
#include "userdata/GUserData.h"

namespace sw::gallery {

void GalleryEquipShow::Reflect(TypeBuilder<GalleryEquipShow>& t) {
  t.Field("_name", &GalleryEquipShow::_name)
      .Field("_describe", &GalleryEquipShow::_describe)
      .Field("_number", &GalleryEquipShow::_number)
      .Field("_prev", &GalleryEquipShow::_prev)
      .Field("_next", &GalleryEquipShow::_next)
      .Field("missingStep", &GalleryEquipShow::missingStep)
      .Field("propTemplates", &GalleryEquipShow::propTemplates)
      .Field("propPositions", &GalleryEquipShow::propPositions)
      .Field("respawnDelay", &GalleryEquipShow::respawnDelay);
}

void GalleryEquipShow::OnStart() {
  // A gallery opens without the boot: the role and the HUD need the player data.
  GUserData::Instance()->Initial();
  // Ids the table does not know are dropped; the run's own order and repeats are kept. Only an
  // empty result falls back to the sorted table.
  const auto& table = GTableData::Instance()->DEquip();
  for (GTable::EquipID id : GUserBattle::StartEquips()) {
    if (table.Contains(id)) order_.push_back(id);
  }
  if (order_.empty()) {
    order_ = table.AllEquip();
    std::sort(order_.begin(), order_.end());
  }
  // The show puts the pieces on one at a time: the role is built owning none (the player data
  // takes the run's list when it opens, after this).
  GUserBattle::StartEquips().clear();
  GUserData::Instance()->DBattle().EquipClear();
  for (ObjectRef* ref : {&_prev, &_next}) {
    auto* button = ref->Get() ? ref->Get()->GetComponent<UiButton>() : nullptr;
    if (button) button->onClick.AddListener([this, by = ref == &_prev ? -1 : 1] { Step(by); });
  }
  if (propTemplates.size() != propPositions.size()) {
    Log::Warning("GalleryEquipShow on '" + Object().Name() + "': " + std::to_string(propTemplates.size()) +
                 " prop templates but " + std::to_string(propPositions.size()) + " positions; the extra ones are left out");
  }
  // With three templates and two positions only slots 0 and 1 exist, so PlaceProp can index both
  // lists without a check.
  props_.resize(std::min(propTemplates.size(), propPositions.size()));
  for (size_t i = 0; i < props_.size(); ++i) PlaceProp(i);
  InvokeRepeating("GalleryEquipShow.Props", 0.5f, 0.5f, [this] {
    WatchProps();
    WatchMonsters();
  });
}

void GalleryEquipShow::OnUpdate(float) {
  for (const KeyEvent& key : UIBackKey::Keys(GetEngine())) {
    if (!key.down) continue;
    if (key.name == "Left") Step(-1);
    if (key.name == "Right") Step(1);
  }
  RoleManager* roles = RoleManager::Instance();
  sw::RoleActor* role = roles ? roles->CurrentRole() : nullptr;
  GUserData* data = GUserData::Running();
  if (!role || !data || !data->IsInit()) return;
  // The role may appear many frames after OnStart. Steps taken before that only move index_, and
  // this first Show starts from wherever they left it.
  if (!shown_) {
    shown_ = true;
    Show();
  }
  if (data->DRole().HP() <= 1) data->DRole().HPReset();
}

void GalleryEquipShow::Step(int by) {
  if (order_.empty() || by == 0) return;
  lastStep_ = by > 0 ? 1 : -1;
  const auto n = static_cast<long>(order_.size());
  // A C++ remainder keeps its sign, so n is added and the remainder taken again: with 5 pieces,
  // index 0 and by -1 give -1, then 4. Stepping on from index 4 gives 0.
  index_ = static_cast<size_t>(((static_cast<long>(index_) + by) % n + n) % n);
  // A step by hand replaces the automatic one; left pending, that would move on from the piece
  // just chosen.
  CancelInvoke("GalleryEquipShow.StepOn");
  if (shown_) Show();
}

void GalleryEquipShow::Show() {
  RoleManager* roles = RoleManager::Instance();
  sw::RoleActor* role = roles ? roles->CurrentRole() : nullptr;
  EquipCon* con = role ? role->EquipCon() : nullptr;
  if (!con || order_.empty()) return;
  // Takes off the last piece and whatever else the role wears, and empties the battle data too, so
  // the new piece is seen alone.
  if (current_ != GTable::EquipID::None) con->RemoveEquip(current_);
  for (GTable::EquipID id : con->EquipIds()) con->RemoveEquip(id);
  GUserBattle& battle = GUserData::Instance()->DBattle();
  battle.EquipClear();
  current_ = order_[index_];
  const int id = static_cast<int>(current_);
  const GTable::Equip& row = GTableData::Instance()->DEquip().Info(current_);
  if (ZKText* t = _name.Get()) t->SetTextLanguage(row.Name);
  if (ZKText* t = _describe.Get()) t->SetTextLanguage(row.Describe);
  if (ZKText* t = _number.Get()) t->SetText("{0}  {1} / {2}", id, index_ + 1, order_.size());
  Trace& trace = GetEngine().GetTrace();
  // The labels are already set, so a piece without its template is still named on screen until the
  // show moves on.
  if (!GetEngine().GetResources().Exists(row.Prefab)) {
    Log::Info("GalleryEquip: equipment " + std::to_string(id) + " names the template '" + row.Prefab +
              "', which is not made yet; stepping on");
    if (trace.IsOpen()) trace.Write("gallery", {{"event", "missing"}, {"equip", id}, {"template", row.Prefab}});
    // A list of one has nowhere to step: it would only come back to the same missing piece.
    if (order_.size() > 1) Invoke("GalleryEquipShow.StepOn", missingStep, [this] { Step(lastStep_); });
    return;
  }
  battle.EquipAdd(current_);
  con->AddEquip(current_);
  con->DoAttribute();
  if (trace.IsOpen()) trace.Write("gallery", {{"event", "equip"}, {"equip", id}});
}

void GalleryEquipShow::PlaceProp(size_t slot) {
  SceneObject* prop = GetEngine().Instantiate(propTemplates[slot]);
  // Cleared before the check, so a missing template leaves objectId at 0, which WatchProps passes
  // over instead of trying again. This also ends the waiting state after a respawn.
  props_[slot] = {};
  if (!prop) {
    Log::Warning("GalleryEquipShow on '" + Object().Name() + "': prop template '" + propTemplates[slot] + "' is missing");
    return;
  }
  prop->SetLocalPosition(propPositions[slot]);
  props_[slot].objectId = prop->InstanceId();
}

void GalleryEquipShow::WatchProps() {
  for (size_t i = 0; i < props_.size(); ++i) {
    Prop& p = props_[i];
    if (p.waiting || p.objectId == 0) continue;
    SceneObject* prop = GetEngine().FindObject(p.objectId);
    const ActorBase* actor = prop ? prop->GetComponent<ActorBase>() : nullptr;
    // A prop without an ActorBase has no death to report, so it counts as fallen only once its
    // object is gone.
    if (prop && (!actor || !actor->IsDie())) continue;
    // Keeps later checks from asking for a second respawn while this one is pending.
    p.waiting = true;
    Invoke("GalleryEquipShow.Prop" + std::to_string(i), respawnDelay, [this, i] {
      if (SceneObject* old = GetEngine().FindObject(props_[i].objectId)) GetEngine().Destroy(old);
      PlaceProp(i);
    });
  }
}

void GalleryEquipShow::WatchMonsters() {
  MonsterManager* manager = MonsterManager::Instance();
  if (!manager) return;
  // Filled once, at the first check that finds living monsters; until then each check looks again.
  // Monsters that appear later are not followed.
  if (monsters_.empty()) {
    // The course's monsters as first set out: each is brought back at its place.
    for (SceneObject* child : manager->Object().Children()) {
      auto* monster = child->GetComponent<MonsterActor>();
      if (monster && !monster->IsDie()) monsters_.push_back({monster->TableID, monster->GetPosition(), child->InstanceId()});
    }
    return;
  }
  for (size_t i = 0; i < monsters_.size(); ++i) {
    Monster& m = monsters_[i];
    if (m.waiting) continue;
    SceneObject* object = GetEngine().FindObject(m.objectId);
    const auto* monster = object ? object->GetComponent<MonsterActor>() : nullptr;
    if (monster && !monster->IsDie()) continue;
    m.waiting = true;
    Invoke("GalleryEquipShow.Monster" + std::to_string(i), respawnDelay, [this, i] {
      Monster& slot = monsters_[i];
      if (SceneObject* old = GetEngine().FindObject(slot.objectId)) {
        if (auto* body = old->GetComponent<MonsterActor>()) body->Destroy();
      }
      // Cleared before the monster is made: if that fails, a later check finds none alive and
      // starts another delay, so the slot keeps trying.
      slot.waiting = false;
      MonsterManager* mm = MonsterManager::Instance();
      MonsterActor* fresh = mm ? mm->CreateMonster(slot.id, ActorBase::Camp::Enemy) : nullptr;
      if (!fresh) return;
      fresh->SetPosition(slot.position);
      slot.objectId = fresh->Object().InstanceId();
    });
  }
}

SW_REGISTER_COMPONENT(GalleryEquipShow);

}  // namespace sw::gallery
