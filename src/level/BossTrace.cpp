/*
 * Writes a boss as a JSON object that keeps its five keys even without an actor, giving zeros and
 * "None"; an actor without attributes reports life 0.
 */
#include "level/BossTrace.h"

#include "actor/ActorAttribute.h"
#include "actor/ActorBase.h"
#include "platform/core/EnumInfo.h"

namespace sw {

nlohmann::json BossTraceEntry(const ActorBase* actor, std::string_view skill) {
  const int life = actor && actor->ActorAttribute ? actor->ActorAttribute->Life : 0;
  return {{"id", actor ? actor->TableID : 0},
          {"instance", actor ? actor->InstanceID() : 0},
          {"state", actor ? EnumName(actor->ActorState) : std::string_view("None")},
          {"skill", skill},
          {"life", life}};
}

}  // namespace sw
