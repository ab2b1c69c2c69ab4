// The template reader: any file under a template path either builds an object tree or throws
// sw::ContentError, and an engine with the tree in it shuts down cleanly.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Template.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sw::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path root = sw::fuzz::ScratchFolder() / "resources";
  std::filesystem::create_directories(root / "Fuzz");
  std::ofstream(root / "Fuzz/Input.json", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
  sw::Engine engine({true, root});
  engine.Scenes().CreateScene("Fuzz");
  try {
    engine.Instantiate("Fuzz/Input");
  } catch (const sw::ContentError&) {
  }
  return 0;
}
