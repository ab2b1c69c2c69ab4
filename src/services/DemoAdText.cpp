/*
 * Looks up texts for the demo screens; until the tables are loaded it returns the bare key, and an
 * empty entry counts as missing, so the next fallback applies.
 */
#include "services/DemoAdText.h"

#include "services/PXSDK.h"
#include "tables/GTableData.h"

namespace sw {

std::string DemoAdText(std::string_view key) {
  GTableData* tables = GTableData::Instance();
  if (!tables || !tables->IsInit()) return std::string(key);
  const auto& language = tables->DLanguage();
  if (const std::string& text = language.Text(PXSDK::TextLanguage(), key); !text.empty()) return text;
  if (const std::string& text = language.Text(SystemLanguage::English, key); !text.empty()) return text;
  return std::string(key);
}

}  // namespace sw
