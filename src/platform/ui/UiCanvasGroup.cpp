/*
 * Combines the canvas groups on an object and its ancestors into one alpha or one yes-or-no
 * answer, and registers a clip property that sets a group's alpha.
 */
#include "platform/ui/UiCanvasGroup.h"

#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/SceneObject.h"

namespace sw {
namespace {

// Walks upward from the object itself until `fn` returns false. A group that ignores its parents
// is still counted before the walk stops; a disabled one is skipped, along with its ignore flag.
template <class Fn>
void ForEachGroup(const SceneObject& object, Fn fn) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    auto* group = o->GetComponent<UiCanvasGroup>();
    if (!group || !group->IsActiveAndEnabled()) continue;
    if (!fn(*group) || group->ignoreParentGroups) return;
  }
}

}  // namespace

float UiCanvasGroup::CombinedAlpha(const SceneObject& object) {
  float a = 1;
  ForEachGroup(object, [&](const UiCanvasGroup& g) {
    a *= Clamp01(Finite(g.alpha, 1));
    return true;
  });
  return a;
}

bool UiCanvasGroup::AllowsInteraction(const SceneObject& object) {
  bool allowed = true;
  // The assignment's value is also the return value, so the first group that refuses ends the
  // walk.
  ForEachGroup(object, [&](const UiCanvasGroup& g) { return allowed = g.interactable; });
  return allowed;
}

bool UiCanvasGroup::AllowsRaycasts(const SceneObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const UiCanvasGroup& g) { return allowed = g.blocksRaycasts; });
  return allowed;
}

void UiCanvasGroup::Reflect(TypeBuilder<UiCanvasGroup>& t) {
  t.Field("alpha", &UiCanvasGroup::alpha)
      .Field("interactable", &UiCanvasGroup::interactable)
      .Field("blocksRaycasts", &UiCanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &UiCanvasGroup::ignoreParentGroups);
}

SW_REGISTER_COMPONENT(UiCanvasGroup);

namespace {

[[maybe_unused]] const bool g_clipProperties = [] {
  // Yields false when the object has no group, true once the alpha is set.
  ClipProperties::Register("groupAlpha", ClipValueKind::Float, [](SceneObject& o, const ClipValue& v) {
    auto* group = o.GetComponent<UiCanvasGroup>();
    return group ? (group->alpha = v.f, true) : false;
  });
  return true;
}();

}  // namespace

}  // namespace sw
