/*
 * Looks up a weapon's icon entry in the role-weapon table and passes it with the id to the shared
 * carousel icon.
 */
#include "ui/UIWeaponIcon.h"

#include "platform/core/Reflect.h"
#include "fx/ActionScale.h"
#include "platform/ui/UiImage.h"
#include "tables/GTableData.h"

SW_REGISTER_COMPONENT(UIWeaponIcon);

void UIWeaponIcon::Reflect(sw::TypeBuilder<UIWeaponIcon>& t) { UICarouselIcon::Reflect(t); }

void UIWeaponIcon::Init(int id) { InitIcon(id, GTableData::Instance()->DRoleWeapon().Info(id).Icon); }
