// The table loaders: the first byte picks one of the sixteen tables, the rest is its decoded
// JSON. A table that does not fit its records throws sw::ContentError, nothing else.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Reflect.h"
#include "tables/GTableAttribute.h"
#include "tables/GTableAudio.h"
#include "tables/GTableBead.h"
#include "tables/GTableBullet.h"
#include "tables/GTableDrop.h"
#include "tables/GTableEffect.h"
#include "tables/GTableEquip.h"
#include "tables/GTableLanguage.h"
#include "tables/GTableLevel.h"
#include "tables/GTableMonster.h"
#include "tables/GTableObstacle.h"
#include "tables/GTablePet.h"
#include "tables/GTableRole.h"
#include "tables/GTableRoleWeapon.h"
#include "tables/GTableSkillParam.h"
#include "tables/GTableUnlock.h"
#include "fuzz/FuzzSupport.h"

namespace {

// In the order of the seed corpus's first bytes (tests/fuzz/run).
std::unique_ptr<GTable::GTableBase> MakeTable(uint8_t pick) {
  using namespace GTable;
  switch (pick % 16) {
    case 0: return std::make_unique<GTableAttribute>();
    case 1: return std::make_unique<GTableAudio>();
    case 2: return std::make_unique<GTableBead>();
    case 3: return std::make_unique<GTableBullet>();
    case 4: return std::make_unique<GTableDrop>();
    case 5: return std::make_unique<GTableEffect>();
    case 6: return std::make_unique<GTableEquip>();
    case 7: return std::make_unique<GTableLanguage>();
    case 8: return std::make_unique<GTableLevel>();
    case 9: return std::make_unique<GTableMonster>();
    case 10: return std::make_unique<GTableObstacle>();
    case 11: return std::make_unique<GTablePet>();
    case 12: return std::make_unique<GTableRole>();
    case 13: return std::make_unique<GTableRoleWeapon>();
    case 14: return std::make_unique<GTableSkillParam>();
    default: return std::make_unique<GTableUnlock>();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sw::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::unique_ptr<GTable::GTableBase> table = MakeTable(data[0]);
  try {
    table->InitData(std::string(sw::fuzz::Text(data + 1, size - 1)));
  } catch (const sw::ContentError&) {
  }
  return 0;
}
