#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

// One unit of player data, owned by the hub (GUserData). Saved units keep their state in a
// nested UserData record written as JSON under DataKey(); the others live only in memory.
class GUserBase {
 public:
  virtual ~GUserBase() = default;

  // The preference key the unit is saved under; empty for units that are not saved.
  virtual std::string DataKey() const = 0;
  // The JSON text to save; empty for units that are not saved.
  virtual std::string DataValue() = 0;
  // Loads the unit; ends with IsInit = true.
  virtual void InitData() = 0;
  // Called once when start-up finds a new calendar day.
  virtual void DoNewDay() {}

  // The unit's name in log lines.
  virtual const char* UnitName() const = 0;

  bool IsInit = false;
  // Changes not yet handed to the preference store.
  bool IsSave = false;

 protected:
  // Reads the saved JSON object of DataKey() through the hub. False when nothing usable is
  // stored; a value that does not decode or is not a JSON object has then already been kept
  // under a backup key, logged, and the unit marked dirty so its defaults replace it.
  bool LoadSaved(nlohmann::json& out);
};
