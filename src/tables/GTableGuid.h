#pragma once
#include <string>

#include "tables/GTableBase.h"

namespace GTable {

struct UserGuid {
  GuidType Type = GuidType::None;
  bool IsFinish = false;
};

// Declared for the guide data; the store does not register it and no file is read for it.
class GTableGuid : public GTableBase {
 public:
  std::string TableKey() const override { return "Guid"; }
  void InitData(const std::string&) override {}
};

}  // namespace GTable
