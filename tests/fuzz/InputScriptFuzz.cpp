// The --script reader: any text either parses into events in time order or throws
// InputScriptError naming a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/device/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    std::vector<sw::ScriptEvent> events = sw::ParseInputScript(sw::fuzz::Text(data, size));
    for (size_t i = 1; i < events.size(); ++i) {
      if (events[i].t < events[i - 1].t) std::abort();
    }
  } catch (const sw::InputScriptError& e) {
    if (e.Line() < 1) std::abort();
  }
  return 0;
}
