/*
 * Copies the match value that ZKUIFunction gives into the canvas scaler on the same object; with
 * no ZKUIFunction instance the scaler keeps the value it has.
 */
#include "ui/ZKCanvasMatch.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasScaler.h"
#include "ui/ZKUIFunction.h"

SW_REGISTER_COMPONENT(ZKCanvasMatch);

void ZKCanvasMatch::OnCreate() {
  auto* scaler = Object().GetComponent<sw::CanvasScaler>();
  if (!scaler) {
    sw::Log::Warning("ZKCanvasMatch on '" + Object().Name() + "' has no canvas scaler beside it");
    return;
  }
  if (ZKUIFunction* ui = ZKUIFunction::Instance()) scaler->matchWidthOrHeight = ui->GetCanvasMatchWH();
}
