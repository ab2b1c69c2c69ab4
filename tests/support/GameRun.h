#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TestFolder.h"

namespace sw::test {

// One headless run of the game and its trace.
struct GameRun {
  int status = -1;  // the exit status; -1 when the game did not exit by itself
  std::string command;
  std::vector<nlohmann::json> lines;

  // The trace lines of `kind`, in order.
  std::vector<nlohmann::json> Of(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& l : lines) {
      if (l["kind"] == kind) out.push_back(l);
    }
    return out;
  }
};

// Runs the game headless on `dir`'s data folder with `args` and, when it is not empty, the input
// script `script`; the trace goes to dir/trace.jsonl and the log to dir/stderr.txt.
inline GameRun RunGame(const TempFolder& dir, const std::string& args, const std::string& script = "") {
  GameRun run;
  const auto trace = dir / "trace.jsonl";
  run.command = std::string("'") + SPINWARD_EXE + "' --headless " + args + " --data-dir '" + (dir / "data").string() +
                "' --trace '" + trace.string() + "'";
  if (!script.empty()) run.command += " --script '" + dir.Write("script.jsonl", script).string() + "'";
  run.command += " 2>'" + (dir / "stderr.txt").string() + "'";
  const int raw = std::system(run.command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(trace);
  for (std::string text; std::getline(in, text);) run.lines.push_back(nlohmann::json::parse(text));
  return run;
}

// As RunGame, and the run must exit with status 0.
inline std::vector<nlohmann::json> RunGameOk(const TempFolder& dir, const std::string& args, const std::string& script = "") {
  GameRun run = RunGame(dir, args, script);
  EXPECT_EQ(run.status, 0) << run.command;
  return std::move(run.lines);
}

}  // namespace sw::test
