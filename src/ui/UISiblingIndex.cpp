/*
 * Reorders a list of objects among their siblings, once, on the first enable; later enables leave
 * the order alone, though Apply can be called again directly.
 */
#include "ui/UISiblingIndex.h"

#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"

SW_REGISTER_COMPONENT(UISiblingIndex);

void UISiblingIndex::Reflect(sw::TypeBuilder<UISiblingIndex>& t) {
  t.Field("_targets", &UISiblingIndex::_targets).Field("_type", &UISiblingIndex::_type);
}

void UISiblingIndex::OnEnable() {
  if (_applied) return;
  _applied = true;
  Apply();
}

// Targets A, B end up as A, B either way: First moves B and then A to the front, Last moves A and
// then B to the back.
void UISiblingIndex::Apply() {
  if (_type == Type::First) {
    // Last target first, so the first target ends up in front.
    for (auto it = _targets.rbegin(); it != _targets.rend(); ++it) {
      if (sw::SceneObject* target = it->Get()) target->SetAsFirstSibling();
    }
  } else {
    for (const sw::ObjectRef& ref : _targets) {
      if (sw::SceneObject* target = ref.Get()) target->SetAsLastSibling();
    }
  }
}
