// soundgen: synthesises the game's sounds and music loops from JSON recipes into WAV files.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Recipe.h"
#include "Synth.h"
#include "Wav.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: soundgen --output DIR (RECIPE.json | --input DIR)...\n"
    "  Writes DIR/NAME.wav (16-bit mono, 44100 Hz) for every recipe NAME.json given\n"
    "  or found directly in an --input folder. Exits 1 if any recipe is bad.\n";

// Returns 2, so a script can tell a wrong command line from a failed run, which returns 1.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "soundgen: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path output;
  std::vector<fs::path> recipes;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--output" || arg == "--input") {
      if (i + 1 >= argc) return Usage("missing value after " + std::string(arg));
      // Steps past the value so the loop does not take it for a recipe. A repeated --output
      // replaces the earlier one, while --input adds to the list.
      fs::path value = argv[++i];
      if (arg == "--output") {
        output = value;
        continue;
      }
      std::error_code ec;
      if (!fs::is_directory(value, ec)) return Usage("no recipe folder " + value.string());
      std::vector<fs::path> found;
      for (const auto& entry : fs::directory_iterator(value, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") found.push_back(entry.path());
      }
      // Directory order is unspecified; sorting makes the processing order and the error output
      // repeatable.
      std::sort(found.begin(), found.end());
      recipes.insert(recipes.end(), found.begin(), found.end());
    } else if (arg.starts_with("--")) {
      return Usage("unknown option " + std::string(arg));
    } else {
      recipes.emplace_back(arg);
    }
  }
  if (output.empty()) return Usage("--output is required");
  if (recipes.empty()) return Usage("no recipes given");

  std::error_code ec;
  // An output folder that already exists is not an error here.
  fs::create_directories(output, ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot create %s: %s\n", output.string().c_str(), ec.message().c_str());
    return 1;
  }
  int failures = 0;
  for (const fs::path& file : recipes) {
    // Each recipe has its own try block, so a bad one is reported and counted while the rest are
    // still written.
    try {
      std::ifstream in(file, std::ios::binary);
      if (!in) throw soundgen::RecipeError("cannot read the file");
      std::ostringstream text;
      text << in.rdbuf();
      soundgen::Recipe recipe = soundgen::ParseRecipe(text.str());
      std::vector<int16_t> pcm = soundgen::ToPcm16(soundgen::Render(recipe));
      // Only the stem names the output: sfx/jump.json becomes jump.wav directly in the output
      // folder. WriteWav runs after parsing and rendering have succeeded, so a bad recipe leaves
      // an existing WAV as it was.
      soundgen::WriteWav(output / (file.stem().string() + ".wav"), pcm, soundgen::kSampleRate);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "soundgen: %s: %s\n", file.string().c_str(), e.what());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
