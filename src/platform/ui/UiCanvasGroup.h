#pragma once
#include "platform/scene/Component.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// Settings for a whole UI subtree: its opacity multiplies every graphic below it, and it can
// make every control below it non-interactable or let pointers pass through. A group with
// `ignoreParentGroups` starts afresh instead of combining with the groups above it.
class UiCanvasGroup : public Component {
 public:
  // Taken as 0..1 where it is used.
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static void Reflect(TypeBuilder<UiCanvasGroup>& t);


  // The combined verdicts of every enabled group on the object and above it.
  static float CombinedAlpha(const SceneObject& object);
  static bool AllowsInteraction(const SceneObject& object);
  static bool AllowsRaycasts(const SceneObject& object);
};

}  // namespace sw
