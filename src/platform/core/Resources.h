#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

// The built resource folder, addressed by resource path ("Prefab/Role/Role1001", "Table/Monster").
// A path names a file below the root without its extension; text resources are .json, .txt
// or .bytes. A missing path yields none and logs a warning.
class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }
  // The file a resource path names, if it exists.
  std::optional<std::filesystem::path> Locate(std::string_view path) const;
  bool Exists(std::string_view path) const { return Locate(path).has_value(); }

  std::optional<std::string> LoadText(std::string_view path) const;
  // A data asset: a JSON document. Throws ContentError when present but malformed.
  std::optional<nlohmann::json> LoadJson(std::string_view path) const;

  struct TextResource {
    std::string name;  // file stem
    std::string path;  // resource path
    std::string text;
  };
  // Every text resource directly in a folder, in name order; files of one name ("Pet.bytes",
  // "Pet.txt") in file-name order, whatever they hold.
  std::vector<TextResource> LoadAllText(std::string_view folder) const;

  // Whether a missing resource logs a warning (on by default).
  void SetWarnOnMissing(bool warn) { warnOnMissing_ = warn; }
  bool WarnOnMissing() const { return warnOnMissing_; }

 private:
  std::filesystem::path root_;
  bool warnOnMissing_ = true;
};

}  // namespace sw
