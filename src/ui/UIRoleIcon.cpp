/*
 * Fills a carousel icon by passing the role's id and its table icon to the shared InitIcon.
 */
#include "ui/UIRoleIcon.h"

#include "platform/core/Reflect.h"
#include "fx/ActionScale.h"
#include "platform/ui/UiImage.h"
#include "tables/GTableData.h"

SW_REGISTER_COMPONENT(UIRoleIcon);

void UIRoleIcon::Reflect(sw::TypeBuilder<UIRoleIcon>& t) { UICarouselIcon::Reflect(t); }

void UIRoleIcon::Init(int id) { InitIcon(id, GTableData::Instance()->DRole().Info(id).Icon); }
