/*
 * Feeds the shared carousel with weapons: the choices and their texts come from the role-weapon
 * table, while the current weapon is read from and changed in the player's role data. Icons are
 * made from the _prefab template.
 */
#include "ui/UIWeapon.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableData.h"
#include "ui/UIWeaponIcon.h"
#include "ui/ZKButton.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(UIWeapon);

void UIWeapon::Reflect(sw::TypeBuilder<UIWeapon>& t) { UICarousel::Reflect(t); }

std::vector<int> UIWeapon::EntryIds() const { return GTableData::Instance()->DRoleWeapon().NormalWeapons(); }

UICarousel::Entry UIWeapon::EntryOf(int id) const {
  const auto& row = GTableData::Instance()->DRoleWeapon().Info(id);
  return Entry{row.Name, row.Describe, row.UnlockID};
}

int UIWeapon::CurrentId() const { return GUserData::Instance()->DRole().CurrentWeaponID(); }

void UIWeapon::MakeCurrent(int id) { GUserData::Instance()->DRole().WeaponChange(id); }

UICarouselIcon* UIWeapon::CreateIcon(sw::SceneObject& parent, int id) {
  sw::SceneObject* object = GetEngine().Instantiate(_prefab, &parent);
  if (!object) {
    sw::Log::Error(Where() + ": _prefab '" + _prefab + "' names no template; the carousel stays empty");
    return nullptr;
  }
  auto* icon = object->GetComponent<UIWeaponIcon>();
  if (!icon) {
    sw::Log::Error(Where() + ": template '" + _prefab + "' has no UIWeaponIcon on its root");
    // The instance already hangs under parent, so it is destroyed rather than left there as a
    // stray child without an icon.
    GetEngine().Destroy(object);
    return nullptr;
  }
  // Filled before it is handed over, so the caller gets an icon that already knows its weapon.
  icon->Init(id);
  return icon;
}
