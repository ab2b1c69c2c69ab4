#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace sw {

class ActorBase;

// One boss of the state line's "bosses": {"id", "instance", "state" (the actor's), "skill", "life"}.
// Both boss levels write their bosses through it so the entries read alike.
nlohmann::json BossTraceEntry(const ActorBase* actor, std::string_view skill);

}  // namespace sw
