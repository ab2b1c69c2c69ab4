// The scene reader: any scene file either loads or throws sw::ContentError, and the engine
// shuts down cleanly after it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sw::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path root = sw::fuzz::ScratchFolder() / "resources";
  std::filesystem::create_directories(root / "Scenes");
  std::ofstream(root / "Scenes/Fuzz.json", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
  sw::Engine engine({true, root});
  try {
    engine.Scenes().LoadNow("Fuzz");
  } catch (const sw::ContentError&) {
  }
  return 0;
}
