/*
 * Fetches a unit's stored text from the hub and parses it into a JSON object for the unit to read
 * its fields from.
 */
#include "userdata/GUserBase.h"

#include <nlohmann/json.hpp>

#include "userdata/GUserData.h"

bool GUserBase::LoadSaved(nlohmann::json& out) {
  GUserData& hub = *GUserData::Instance();
  bool found = false;
  std::string text;
  hub.GetLocalData(DataKey(), [&](bool f, const std::string& json) {
    found = f;
    text = json;
  });
  if (!found) return false;
  // Parses without exceptions: bad text comes back as a discarded value, which the next check
  // handles.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    hub.KeepDamaged(DataKey(), parsed.is_discarded() ? "decodes to text that is not JSON" : "is not a JSON object");
    return false;
  }
  out = std::move(parsed);
  return true;
}
