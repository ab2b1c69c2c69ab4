#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace sw {

struct Clip;
class Resources;

// The run's parsed clips (Engine::Clips()), read once from the engine's resource folder.
class ClipCache {
 public:
  explicit ClipCache(const Resources& resources) : resources_(resources) {}

  // "Clips/<path>", cached; null (with a warning) when missing. Throws ContentError on a
  // malformed clip, naming the file and the place inside it.
  std::shared_ptr<const Clip> Load(std::string_view path);
  // Forgets every clip (tests that rewrite a clip in place).
  void Clear() { clips_.clear(); }
  size_t Size() const { return clips_.size(); }

 private:
  const Resources& resources_;
  std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
};

}  // namespace sw
