#include "platform/render/SortingGroup.h"

namespace sw {

SW_REGISTER_COMPONENT(SortingGroup);

}  // namespace sw
