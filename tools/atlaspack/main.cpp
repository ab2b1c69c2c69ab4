// atlaspack: rasterises the sprite SVGs and packs them into one atlas image plus its index.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "AtlasBuilder.h"

namespace {

constexpr const char* kUsage =
    "usage: atlaspack --input DIR --output PATH [--padding PX] [--max-size PX] [--pixels-per-unit N]\n"
    "  Packs every DIR/**/*.svg into PATH.png and PATH.json. A sidecar NAME.json beside\n"
    "  NAME.svg may set \"pivot\", \"border\", \"pixelsPerUnit\" and \"size\".\n";

// Returns 2 for a bad command line, so a calling script can tell it from 1, which main returns
// when building or writing the atlas fails.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "atlaspack: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

// Accepts a whole decimal number from 0 to 65536 and leaves out unchanged otherwise. "12px" fails
// because end stops at the 'p', and "" fails because nothing was read. A number too big for long
// is clamped by strtol and then fails a range test.
bool ParseInt(const char* text, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 0 || v > 1 << 16) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  atlaspack::PackOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // Apart from the help flags, handled above, each option takes one value, so the loop consumes
    // arguments in pairs.
    if (i + 1 >= argc) return Usage("missing value after " + std::string(arg));
    const char* value = argv[++i];
    if (arg == "--input") {
      options.input = value;
    } else if (arg == "--output") {
      options.output = value;
    } else if (arg == "--padding") {
      if (!ParseInt(value, options.padding)) return Usage("--padding expects a whole number of pixels");
    } else if (arg == "--max-size") {
      if (!ParseInt(value, options.maxSize) || options.maxSize < 1) return Usage("--max-size expects pixels >= 1");
    } else if (arg == "--pixels-per-unit") {
      char* end = nullptr;
      options.pixelsPerUnit = std::strtod(value, &end);
      // Written as a negated comparison so that "nan", which strtod accepts, is refused as well.
      if (end == value || *end != '\0' || !(options.pixelsPerUnit > 0)) {
        return Usage("--pixels-per-unit expects a number > 0");
      }
    } else {
      return Usage("unknown option " + std::string(arg));
    }
  }
  if (options.input.empty() || options.output.empty()) return Usage("--input and --output are required");

  atlaspack::PackResult result = atlaspack::BuildAtlas(options);
  for (const std::string& error : result.errors) std::fprintf(stderr, "atlaspack: error: %s\n", error.c_str());
  // WriteAtlas runs only on a result without errors, so a failed build leaves earlier output files
  // alone.
  if (!result.Ok()) return 1;

  std::string error = atlaspack::WriteAtlas(options, result);
  if (!error.empty()) {
    std::fprintf(stderr, "atlaspack: error: %s\n", error.c_str());
    return 1;
  }
  std::printf("atlaspack: packed %zu sprites into %s.png (%d x %d)\n", result.sprites.size(),
              options.output.string().c_str(), result.width, result.height);
  return 0;
}
