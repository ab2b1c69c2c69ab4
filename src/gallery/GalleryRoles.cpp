#include "gallery/GalleryRoles.h"

#include <string>

#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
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
      .Field("reviveAfter", &GalleryRoleShow::reviveAfter);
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
    if (!model) continue;
    model->SetLocalPosition({roleOrigin.x + roleSpacing * static_cast<float>(i), roleOrigin.y});
    Model m;
    m.clips = Ref<ClipPlayer>(model->GetComponent<ClipPlayer>());
    if (ClipPlayer* clips = m.clips.Get()) {
      // Every clip once now, so that showing them off later needs nothing new.
      for (int c = clips->ClipCount() - 1; c >= 0; --c) clips->Play(c);
    }
    models_.push_back(m);
  }

  const auto& weapons = tables.DRoleWeapon();
  const int columns = weaponColumns > 0 ? weaponColumns : 1;
  for (size_t i = 0; i < weapons.Ids().size(); ++i) {
    const int id = weapons.Ids()[i];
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
  built_ = true;
  nextTurn_ = step;
}

void GalleryRoleShow::OnUpdate(float dt) {
  if (!built_) return;
  clock_ += dt;
  for (Model& m : models_) {
    if (m.reviveAt < 0 || clock_ < m.reviveAt) continue;
    m.reviveAt = -1;
    if (ClipPlayer* clips = m.clips.Get()) clips->Play(0);
  }
  if (!(step > 0) || clock_ < nextTurn_) return;
  nextTurn_ += step;
  ShowOff(turn_++);
}

void GalleryRoleShow::ShowOff(int turn) {
  const int half = turn / 2;
  if (turn % 2 == 0) {
    if (models_.empty()) return;
    const int count = static_cast<int>(models_.size());
    Model& m = models_[static_cast<size_t>(half % count)];
    ClipPlayer* clips = m.clips.Get();
    if (!clips || m.reviveAt >= 0) return;
    if ((half / count) % 2 == 0) {
      clips->Play(1, [clips] { clips->Play(0); });
    } else {
      clips->Play(2);
      const Clip* death = clips->Current();
      m.reviveAt = clock_ + (death ? death->length : 0) + reviveAfter;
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
  const Vec2 side = w.fromLeft ? Vec2{-along.y, along.x} : Vec2{along.y, -along.x};
  w.fromLeft = !w.fromLeft;
  const Vec2 hit = blade->Position() + side;
  weapon->DoSpeedUp({hit.x, hit.y, 0});
}

}  // namespace sw::gallery
