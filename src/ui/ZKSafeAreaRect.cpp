/*
 * Copies the SDK's safe-area corners into a rectangle's anchors at creation; a later change of the
 * safe area shows only after another Apply call.
 */
#include "ui/ZKSafeAreaRect.h"

#include "platform/core/Reflect.h"
#include "platform/ui/UiRect.h"
#include "services/PXSDK.h"

SW_REGISTER_COMPONENT(ZKSafeAreaRect);

void ZKSafeAreaRect::Reflect(sw::TypeBuilder<ZKSafeAreaRect>& t) { t.Field("Panel", &ZKSafeAreaRect::Panel); }

void ZKSafeAreaRect::Apply() {
  sw::UiRect* panel = Panel.Get();
  if (!panel) panel = Object().GetComponent<sw::UiRect>();
  sw::PXSDK* sdk = sw::PXSDK::Instance();
  if (!panel || !sdk) return;
  panel->SetAnchors(sdk->GetSafeAreaAnchorMin(), sdk->GetSafeAreaAnchorMax());
}
