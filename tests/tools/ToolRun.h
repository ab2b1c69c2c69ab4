#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace sw::test {

struct ToolRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs a shell command line and gathers what it printed.
inline ToolRun RunShell(const std::string& command) {
  ToolRun run;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace sw::test
