/*
 * Exposes the group's layer and order to reflection by name and registers the component.
 */
#include "platform/render/SortingGroup.h"

#include "platform/core/Reflect.h"

namespace sw {

void SortingGroup::Reflect(TypeBuilder<SortingGroup>& t) {
  t.Field("sortingLayer", &SortingGroup::sortingLayer).Field("sortingOrder", &SortingGroup::sortingOrder);
}

SW_REGISTER_COMPONENT(SortingGroup);

}  // namespace sw
