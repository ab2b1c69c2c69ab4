#include "platform/render/SortingGroup.h"

#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"

namespace sw {

SortingGroup::SortingGroup() : registry_(Engine::Get().Drawables()) { ++registry_.sortingGroups_; }

SortingGroup::~SortingGroup() { --registry_.sortingGroups_; }

void SortingGroup::Reflect(TypeBuilder<SortingGroup>& t) {
  t.Field("sortingLayer", &SortingGroup::sortingLayer).Field("sortingOrder", &SortingGroup::sortingOrder);
}

SW_REGISTER_COMPONENT(SortingGroup);

}  // namespace sw
