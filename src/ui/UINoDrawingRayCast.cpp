/*
 * Registers the component and reflects just the settings of its graphic base.
 */
#include "ui/UINoDrawingRayCast.h"

#include "platform/core/Reflect.h"

SW_REGISTER_COMPONENT(UINoDrawingRayCast);

void UINoDrawingRayCast::Reflect(sw::TypeBuilder<UINoDrawingRayCast>& t) { sw::UiGraphic::Reflect(t); }
