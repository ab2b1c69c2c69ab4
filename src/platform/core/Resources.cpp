/*
 * Finds resource files below a root folder and loads them as text or parsed JSON. Single loads go
 * through Locate, which turns an extensionless path into a file, while LoadAllText lists one
 * folder itself. Both turn down absolute paths and paths with a ".." part before touching the
 * disk. Nothing is cached, so each load reads the file again.
 */
#include "platform/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

namespace sw {
namespace {

// The order sets precedence: when "Pet.json" and "Pet.txt" both exist, Locate picks "Pet.json".
// LoadAllText uses the same list as its filter.
constexpr const char* kTextExtensions[] = {".json", ".txt", ".bytes"};

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  // Binary mode keeps line endings and other bytes unchanged. An empty file gives an empty string,
  // while one that cannot be opened gives none.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

bool SafeRelative(std::string_view path) {
  // A resource path stays inside the resource folder.
  std::filesystem::path p{std::string(path)};
  if (p.is_absolute()) return false;
  // Whole path parts are compared, so "a..b" is accepted and "a/../b" is not.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path) const {
  if (path.empty() || !SafeRelative(path)) return std::nullopt;
  std::filesystem::path base = root_ / std::string(path);
  std::error_code ec;
  for (const char* ext : kTextExtensions) {
    std::filesystem::path candidate = base;
    // Appending keeps dots that belong to the name: "Role.v2" becomes "Role.v2.json", where
    // replace_extension would drop ".v2".
    candidate += ext;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  // The exact name comes last, so a path that already carries its extension, or a file of another
  // type, is found too.
  if (std::filesystem::is_regular_file(base, ec)) return base;
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  auto file = Locate(path);
  if (!file) {
    if (warnOnMissing_) Log::Warning("resource not found: " + std::string(path));
    return std::nullopt;
  }
  return ReadFile(*file);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) const {
  auto file = Locate(path);
  if (!file) {
    if (warnOnMissing_) Log::Warning("resource not found: " + std::string(path));
    return std::nullopt;
  }
  auto text = ReadFile(*file);
  // A file that was found but cannot be opened is an error here, whereas LoadText returns none for
  // it.
  if (!text) throw ContentError(file->string(), "", "cannot be read");
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    throw ContentError(file->string(), "", std::string("is not valid JSON: ") + e.what());
  }
}

std::vector<Resources::TextResource> Resources::LoadAllText(std::string_view folder) const {
  std::vector<TextResource> out;
  if (!SafeRelative(folder)) return out;
  std::filesystem::path dir = root_ / std::string(folder);
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    if (warnOnMissing_) Log::Warning("resource folder not found: " + std::string(folder));
    return out;
  }
  // Files of one stem come in file-name order, so the later one by name wins where a caller
  // lets a later resource replace an earlier one.
  std::vector<std::filesystem::path> files;
  // With the error code overload, a folder that cannot be opened yields no entries instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end(), [](const std::filesystem::path& a, const std::filesystem::path& b) {
    std::string sa = a.stem().string(), sb = b.stem().string();
    // Comparing stems first puts "Pet.txt" before "Pet-2.txt"; by full file name '-' would sort
    // ahead of '.'.
    return sa != sb ? sa < sb : a.filename() < b.filename();
  });
  for (const auto& path : files) {
    std::string ext = path.extension().string();
    // The comparison is case-sensitive, so "Pet.JSON" is skipped.
    if (std::find(std::begin(kTextExtensions), std::end(kTextExtensions), ext) == std::end(kTextExtensions)) continue;
    auto text = ReadFile(path);
    if (!text) continue;
    std::string stem = path.stem().string();
    // Files sharing a stem get the same name and path here, so a caller cannot tell them apart by
    // those.
    out.push_back({stem, std::string(folder) + "/" + stem, std::move(*text)});
  }
  return out;
}

}  // namespace sw
