/*
 * Supplies the shared carousel with roles: ids and texts come from the role table, while the
 * current choice is read from and stored in the player data. The base class decides when these
 * overrides run.
 */
#include "ui/UIRole.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableData.h"
#include "ui/UIRoleIcon.h"
#include "ui/ZKButton.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(UIRole);

void UIRole::Reflect(sw::TypeBuilder<UIRole>& t) { UICarousel::Reflect(t); }

std::vector<int> UIRole::EntryIds() const { return GTableData::Instance()->DRole().AllRoleID(); }

UICarousel::Entry UIRole::EntryOf(int id) const {
  const auto& row = GTableData::Instance()->DRole().Info(id);
  return Entry{row.Name, row.Describe, row.UnlockID};
}

int UIRole::CurrentId() const { return GUserData::Instance()->DRole().CurrentRoleID(); }

void UIRole::MakeCurrent(int id) { GUserData::Instance()->DRole().RoleChange(id); }

// Builds one icon from the _prefab template under the given parent. Null means the template is
// unknown or lacks a UIRoleIcon on its root; both cases are logged.
UICarouselIcon* UIRole::CreateIcon(sw::SceneObject& parent, int id) {
  sw::SceneObject* object = GetEngine().Instantiate(_prefab, &parent);
  if (!object) {
    sw::Log::Error(Where() + ": _prefab '" + _prefab + "' names no template; the carousel stays empty");
    return nullptr;
  }
  auto* icon = object->GetComponent<UIRoleIcon>();
  if (!icon) {
    sw::Log::Error(Where() + ": template '" + _prefab + "' has no UIRoleIcon on its root");
    // The object was already created under the parent, so it is removed before giving up.
    GetEngine().Destroy(object);
    return nullptr;
  }
  icon->Init(id);
  return icon;
}
