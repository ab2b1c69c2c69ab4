#include "platform/render/SortingGroup.h"

#include "platform/scene/Engine.h"

namespace sw {

SortingGroup::SortingGroup() : registry_(Engine::Get().Drawables()) { ++registry_.sortingGroups_; }

SortingGroup::~SortingGroup() { --registry_.sortingGroups_; }

SW_REGISTER_COMPONENT(SortingGroup);

}  // namespace sw
