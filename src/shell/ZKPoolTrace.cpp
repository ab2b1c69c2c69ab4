/*
 * Appends one pool's counts to the "pools" array, which the first call creates and later calls
 * extend.
 */
#include "shell/ZKPoolTrace.h"

#include <nlohmann/json.hpp>

namespace sw {

void TracePool(Json& fields, std::string_view kind, int id, size_t inUse, size_t idle) {
  Json& pools = fields["pools"];
  if (!pools.is_array()) pools = Json::array();
  pools.push_back({{"kind", kind}, {"id", id}, {"created", inUse + idle}, {"inUse", inUse}, {"idle", idle}});
}

}  // namespace sw
