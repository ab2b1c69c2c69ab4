#pragma once
#include <string_view>

#include "platform/core/JsonFwd.h"
#include "shell/ZKPool.h"

namespace sw {

// One entry of the "state" line's "pools" list: {kind, id, created, inUse, idle}, created being
// inUse + idle. Managers call it from their state writers, once per pool, so the list holds
// every pool of the scene whatever manager owns it.
void TracePool(Json& fields, std::string_view kind, int id, size_t inUse, size_t idle);

template <class T>
void TracePool(Json& fields, std::string_view kind, int id, const ZKPool<T>& pool) {
  TracePool(fields, kind, id, pool.InUseCount(), pool.IdleCount());
}

}  // namespace sw
