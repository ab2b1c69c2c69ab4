/*
 * Moves the component's own object to one end of its siblings on the first enable only, so later
 * reordering by others is kept when it is enabled again.
 */
#include "ui/UISiblingIndexSelf.h"

#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"

SW_REGISTER_COMPONENT(UISiblingIndexSelf);

void UISiblingIndexSelf::Reflect(sw::TypeBuilder<UISiblingIndexSelf>& t) {
  t.Field("_type", &UISiblingIndexSelf::_type);
}

void UISiblingIndexSelf::OnEnable() {
  if (_applied) return;
  _applied = true;
  Apply();
}

void UISiblingIndexSelf::Apply() {
  if (_type == Type::First) {
    Object().SetAsFirstSibling();
  } else {
    Object().SetAsLastSibling();
  }
}
