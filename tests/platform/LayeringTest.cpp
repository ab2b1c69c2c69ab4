/*
 * Reads the sources as text, collects each quoted include with its file and line, and checks the
 * targets against two layering rules by path prefix. Nothing is compiled or resolved, so a target
 * is judged exactly as it is written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
  fs::path file;
  int line;
  std::string target;
};

std::vector<Include> QuotedIncludes(const fs::path& root) {
  // Angle-bracket includes do not match, so system and library headers are left out of both rules.
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch m;
      if (std::regex_search(text, m, kInclude)) out.push_back({entry.path(), line, m[1]});
    }
  }
  return out;
}

// The engine knows nothing of the game, and Box2D's details stay inside physics/.
TEST(LayeringTest, EngineIncludesOnlyItselfAndPhysicsDetailStaysInPhysics) {
  const fs::path src = fs::path(SPINWARD_SOURCE_DIR) / "src";
  const auto includes = QuotedIncludes(src / "platform");
  // An empty list, say from a wrong path, would let the loop below pass without checking anything.
  ASSERT_FALSE(includes.empty());
  for (const Include& inc : includes) {
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(inc.target.rfind("platform/", 0), 0u)
        << inc.file << ":" << inc.line << " includes \"" << inc.target << "\", which is not the engine's";
  }
  for (const Include& inc : QuotedIncludes(src)) {
    if (inc.target.find("physics/detail/") == std::string::npos) continue;
    const std::string rel = fs::relative(inc.file, src).generic_string();
    EXPECT_EQ(rel.rfind("platform/physics/", 0), 0u)
        << inc.file << ":" << inc.line << " reaches into the physics layer's private header";
  }
}

}  // namespace
