/*
 * Builds a display of role models and weapons from the data tables, then shows them off in turns.
 * OnStart initialises the player data and starts Build, which waits for that data, fills both
 * lists and sets built_ last; OnUpdate does nothing until then. From there OnUpdate advances a
 * clock of its own, moves each model through its poses and passes ShowOff a growing turn number.
 * ShowOff picks a model or a weapon from that number and sets the pose that OnUpdate later brings
 * to its end.
 */
#include "gallery/GalleryRoles.h"

#include <string>

#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "fx/ActionSpriteFlash.h"
#include "role/RoleRenderer.h"
#include "role/RoleWeapon.h"
#include "tables/GTableData.h"
#include "userdata/GUserData.h"

namespace sw::gallery {

void GalleryRoleShow::Reflect(TypeBuilder<GalleryRoleShow>& t) {
  t.Field("roleOrigin", &GalleryRoleShow::roleOrigin)
      .Field("roleSpacing", &GalleryRoleShow::roleSpacing)
      .Field("weaponOrigin", &GalleryRoleShow::weaponOrigin)
      .Field("weaponSpacing", &GalleryRoleShow::weaponSpacing)
      .Field("weaponColumns", &GalleryRoleShow::weaponColumns)
      .Field("step", &GalleryRoleShow::step)
      .Field("reviveAfter", &GalleryRoleShow::reviveAfter)
      .Field("blinkTime", &GalleryRoleShow::blinkTime);
}

SW_REGISTER_COMPONENT(GalleryRoleShow);

void GalleryRoleShow::OnStart() {
  // The tables and the game clock the weapons spin by come from the player data.
  GUserData::Instance()->Initial();
  StartRoutine(Build());
}

Routine GalleryRoleShow::Build() {
  while (!GUserData::Instance()->IsInit()) co_await NextFrame{};
  GUserData::Instance()->DTime().Resume();
  const GTableData& tables = *GTableData::Instance();
  Engine& engine = GetEngine();

  const auto& roles = tables.DRole();
  for (size_t i = 0; i < roles.Ids().size(); ++i) {
    const auto& row = roles.Info(roles.Ids()[i]);
    SceneObject* model = engine.Templates().Instantiate(row.Prefab, &Object());
    // A row whose template gives no model is skipped but keeps its place, since the position comes
    // from i: the row shows a gap there.
    if (!model) continue;
    model->SetLocalPosition({roleOrigin.x + roleSpacing * static_cast<float>(i), roleOrigin.y});
    Model m;
    m.clips = Ref<ClipPlayer>(model->GetComponent<ClipPlayer>());
    if (auto* looks = model->GetComponent<RoleRendererClips>()) {
      m.blink = Ref<::ActionSpriteFlash>(looks->SpriteFlash());
    }
    // Counting down makes clip 0, the normal one, the last to be played.
    if (ClipPlayer* clips = m.clips.Get()) {
      // Every clip once now, so that showing them off later needs nothing new.
      for (int c = clips->ClipCount() - 1; c >= 0; --c) clips->Play(c);
    }
    models_.push_back(m);
  }

  const auto& weapons = tables.DRoleWeapon();
  // Used as a divisor below, where a setting of 0 would divide by zero.
  const int columns = weaponColumns > 0 ? weaponColumns : 1;
  // The weapons a player can choose; a bead's blade is shown with the pickups.
  const std::vector<int> normal = weapons.NormalWeapons();
  for (size_t i = 0; i < normal.size(); ++i) {
    const int id = normal[i];
    const auto& row = weapons.Info(id);
    const int col = static_cast<int>(i) % columns;
    const int line = static_cast<int>(i) / columns;
    SceneObject& slot = engine.CreateObject("Slot" + std::to_string(id), &Object());
    slot.SetLocalPosition({weaponOrigin.x + weaponSpacing.x * static_cast<float>(col),
                           weaponOrigin.y + weaponSpacing.y * static_cast<float>(line)});
    SceneObject& hub = engine.CreateObject("Hub", &slot);
    hub.SetLocalScale({0.6f, 0.6f});
    auto& disc = hub.AddComponent<SpriteRenderer>();
    disc.SetSprite("white_circle");
    disc.color = Color{0.231f, 0.259f, 0.439f, 1};  // #3b4270
    disc.sortingOrder = 5;

    SceneObject* node = engine.Templates().Instantiate(row.Prefab, &slot);
    RoleWeapon* weapon = node ? node->GetComponent<RoleWeapon>() : nullptr;
    // The slot and its hub stay in the scene without a weapon; only the entry in weapons_ is left
    // out, so ShowOff never picks the empty slot.
    if (!weapon) continue;
    // As the role arms itself.
    weapon->SetCamp(ActorBase::Camp::Friendly);
    weapon->TableID = id;
    weapon->InitData(row);
    if (id % 2 == 0) weapon->EnableEnhanced();
    weapons_.push_back({Ref<RoleWeapon>(weapon), false});
  }
  for (Model& m : models_) {
    if (ClipPlayer* clips = m.clips.Get()) clips->Play(0);
  }
  // The clock still stands at 0 here, because OnUpdate holds it until this flag is set; the first
  // turn therefore comes one step after the build.
  built_ = true;
  nextTurn_ = step;
}

void GalleryRoleShow::OnUpdate(float dt) {
  if (!built_) return;
  clock_ += dt;
  for (Model& m : models_) {
    ClipPlayer* clips = m.clips.Get();
    if (!clips) continue;
    switch (m.pose) {
      case Pose::Standing: break;
      case Pose::Hit:
        // The hit clip is over (the model's looks may have handed over to the normal clip at
        // its end event already): back to normal, blinking as under the hit guard.
        if (clips->IsPlaying() && clips->Current() == clips->GetClip(1)) break;
        if (clips->Current() != clips->GetClip(0)) clips->Play(0);
        if (auto* blink = m.blink.Get()) blink->StartAction();
        m.pose = Pose::Blinking;
        m.until = clock_ + blinkTime;
        break;
      case Pose::Blinking:
        if (clock_ < m.until) break;
        if (auto* blink = m.blink.Get()) blink->Stop();
        m.pose = Pose::Standing;
        break;
      case Pose::Down:
        if (clock_ < m.until) break;
        clips->Play(0);
        m.pose = Pose::Standing;
        break;
    }
  }
  // Written as a negation so that a NaN step stops the turns just as 0 or a negative one does. The
  // poses above still run to their end.
  if (!(step > 0) || clock_ < nextTurn_) return;
  // Adding to the due time, not to the clock, keeps the beat even: a turn run at 1.03 still leaves
  // the next one due at 2. One turn runs per frame, so those missed in a long stall follow in the
  // next frames.
  nextTurn_ += step;
  ShowOff(turn_++);
}

// Even turns go to the models and odd ones to the weapons, each list walked by half the turn
// number. With 3 models, turns 0, 2 and 4 play the hit clip on models 0, 1 and 2, turns 6, 8 and
// 10 the death clip, and turn 12 begins again with hits. If the model is gone or still busy, the
// turn passes without effect.
void GalleryRoleShow::ShowOff(int turn) {
  const int half = turn / 2;
  if (turn % 2 == 0) {
    if (models_.empty()) return;
    const int count = static_cast<int>(models_.size());
    Model& m = models_[static_cast<size_t>(half % count)];
    ClipPlayer* clips = m.clips.Get();
    if (!clips || m.pose != Pose::Standing) return;
    if ((half / count) % 2 == 0) {
      clips->Play(1);
      m.pose = Pose::Hit;
    } else {
      clips->Play(2);
      // Read after Play so that it is the death clip's length that counts: a 1 s clip started at
      // 10 with the default reviveAfter ends the pose at 12.6.
      const Clip* death = clips->Current();
      m.pose = Pose::Down;
      m.until = clock_ + (death ? death->length : 0) + reviveAfter;
    }
    return;
  }
  if (weapons_.empty()) return;
  Weapon& w = weapons_[static_cast<size_t>(half % static_cast<int>(weapons_.size()))];
  RoleWeapon* weapon = w.weapon.Get();
  SceneObject* blade = weapon ? weapon->RendererNode() : nullptr;
  if (!blade) return;
  // A touch beside the blade, on one side and then the other: the blade turns away from it.
  const Vec2 pivot = weapon->Object().Position();
  const Vec2 along = blade->Position() - pivot;
  // Turns the line from pivot to blade a quarter either way, keeping its length: for (0, 2) the
  // first touch lies at (2, 0) from the blade and the next at (-2, 0).
  const Vec2 side = w.fromLeft ? Vec2{-along.y, along.x} : Vec2{along.y, -along.x};
  w.fromLeft = !w.fromLeft;
  const Vec2 hit = blade->Position() + side;
  weapon->DoSpeedUp({hit.x, hit.y, 0});
}

}  // namespace sw::gallery
