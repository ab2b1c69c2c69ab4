// The preference store's file reader: whatever prefs.json holds, the store opens (setting a
// damaged file aside) and every key it kept reads back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/device/PrefStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sw::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path dir = sw::fuzz::ScratchFolder() / "data";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "prefs.json", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
  sw::PrefStore store(dir);
  for (const std::string& key : store.Keys()) {
    store.GetString(key);
    store.GetInt(key);
    store.GetFloat(key);
  }
  return 0;
}
