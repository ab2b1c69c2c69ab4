#pragma once
#include <functional>
#include <string>
#include <typeinfo>

namespace sw {

// Ties singleton state to the engine it was made in. Everything queued with AtEngineEnd runs
// when the current engine is torn down, after all its objects are gone, so the next engine
// (each test builds one, tools build one) starts from nothing instead of holding pointers,
// flags or listeners of a dead world.
class ZKSingletonLifetime {
 public:
  // Queues `reset` on the current engine; does nothing when no engine exists.
  static void AtEngineEnd(std::function<void()> reset);

  // "sw::GSceneManager" and "GSceneManager": the names app-wide objects and assets go by.
  static std::string FullTypeName(const std::type_info& type);
  static std::string ShortTypeName(const std::type_info& type);
};

}  // namespace sw
