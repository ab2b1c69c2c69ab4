/*
 * Scales a background to cover its root canvas, keeping its proportions. The first enabling uses
 * up the automatic attempt, even when no canvas is found; Adjust can still be called directly.
 */
#include "ui/UIBgAdjustMin.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

SW_REGISTER_COMPONENT(UIBgAdjustMin);

void UIBgAdjustMin::OnEnable() {
  if (_adjusted) return;
  _adjusted = true;
  Adjust();
}

void UIBgAdjustMin::Adjust() {
  auto* rect = Object().GetComponent<sw::UiRect>();
  sw::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  sw::UiRect* root = canvas ? canvas->RootRect() : nullptr;
  if (!root) return;
  // The sizes read next depend on the layout, so it is brought up to date first.
  canvas->UpdateLayout();
  const sw::Vec2 own = rect->Size(), full = root->Size();
  // A side of zero size says nothing about how far to scale.
  float scale = 0;
  // A 960x720 background on a 1920x1080 canvas has ratios 2 and 1.5; taking 2 gives 1920x1440,
  // which leaves no gap on either side.
  if (own.x > 0) scale = std::max(scale, full.x / own.x);
  if (own.y > 0) scale = std::max(scale, full.y / own.y);
  if (scale > 0) Object().SetLocalScale({scale, scale});
}
