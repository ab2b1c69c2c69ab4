// Heap allocations per steady frame, per scene: every global operator new is counted while the
// engine's frame number is in (N, 2N], so boot, warm-up and teardown stay out of the figure.
// Each scene runs the real game (RunApp) in a child process of its own.
//
//   spinward_frame_allocations [--render | --window] [--frames N] [--from F] [--sites K] [--equip ID,...]
//                              [SCENE... | level:N...]
//
// Headless runs skip drawing; --render draws every headless frame offscreen (a screenshot asked
// for after the run's end), --window opens a real window (real frame delta, 60 fps pacing; set
// SDL_VIDEODRIVER as needed). --sites K prints the call stacks of the first K counted
// allocations of each scene on stderr. --equip starts the run owning those pieces, as the game's
// own option does. A scene named level:N plays level N as --start-level does. --from F counts
// frames (F, F + N] instead, for a window that must keep clear of something (a wave placed).
#include <execinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/scene/Engine.h"
#include "support/CountingNew.h"

namespace {

std::atomic<long> g_windowStart{-1};  // count while N < frame <= 2N
std::atomic<long> g_windowEnd{-1};
std::atomic<long> g_count{0};
std::atomic<long> g_bytes{0};
std::atomic<int> g_sitesLeft{0};
thread_local bool t_inHook = false;

void Record(std::size_t size) {
  long start = g_windowStart.load(std::memory_order_relaxed);
  if (start < 0 || t_inHook) return;
  sw::Engine* engine = sw::Engine::TryGet();
  if (!engine) return;
  long frame = static_cast<long>(engine->FrameCount());
  if (frame <= start || frame > g_windowEnd.load(std::memory_order_relaxed)) return;
  g_count.fetch_add(1, std::memory_order_relaxed);
  g_bytes.fetch_add(static_cast<long>(size), std::memory_order_relaxed);
  if (g_sitesLeft.load(std::memory_order_relaxed) > 0 && g_sitesLeft.fetch_sub(1) > 0) {
    t_inHook = true;
    void* frames[24];
    int n = backtrace(frames, 24);
    std::fprintf(stderr, "--- allocation of %zu bytes at frame %ld\n", size, frame);
    backtrace_symbols_fd(frames, n, 2);
    t_inHook = false;
  }
}

}  // namespace

void CountAllocation(std::size_t size) { Record(size); }

namespace {

struct Result {
  long count = -1;
  long bytes = 0;
};

// Runs the game on one scene in a child process and reads its figures back through a pipe.
enum class Mode { Headless, Render, Window };

Result RunScene(const std::string& scene, long from, long frames, Mode mode, int sites, const std::string& equip,
               const std::filesystem::path& exeDir) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    auto dataDir = std::filesystem::temp_directory_path() / ("spinward-allocs-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    const bool level = scene.rfind("level:", 0) == 0;
    std::vector<std::string> args = {level ? "--start-level" : "--start-scene", level ? scene.substr(6) : scene,
                                     "--frames", std::to_string(from + frames + 1), "--seed", "1",
                                     "--data-dir", dataDir.string()};
    if (mode != Mode::Window) args.push_back("--headless");
    if (!equip.empty()) {
      args.push_back("--equip");
      args.push_back(equip);
    }
    if (mode == Mode::Render) {
      for (const char* a : {"--screenshot", "/dev/null", "--screenshot-at", "1000000"}) args.push_back(a);
    }
    sw::AppOptions options = sw::ParseCommandLine(args);
    g_sitesLeft = sites;
    g_windowEnd = from + frames;
    g_windowStart = from;
    int status = sw::RunApp(options, exeDir);
    g_windowStart = -1;
    Result r{g_count.load(), g_bytes.load()};
    if (status != 0) r.count = -1;
    if (write(fds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) status = 1;
    std::filesystem::remove_all(dataDir);
    _exit(status);
  }
  close(fds[1]);
  Result r;
  if (read(fds[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r = {};
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = 1200;
  long from = -1;
  Mode mode = Mode::Headless;
  int sites = 0;
  std::string equip;
  std::vector<std::string> scenes;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--window") mode = Mode::Window;
    else if (a == "--render") mode = Mode::Render;
    else if (a == "--frames" && i + 1 < argc) frames = std::atol(argv[++i]);
    else if (a == "--sites" && i + 1 < argc) sites = std::atoi(argv[++i]);
    else if (a == "--from" && i + 1 < argc) from = std::atol(argv[++i]);
    else if (a == "--equip" && i + 1 < argc) equip = argv[++i];
    else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr,
                   "usage: %s [--render | --window] [--frames N] [--from F] [--sites K] [--equip ID,...] "
                   "[SCENE... | level:N...]\n",
                   argv[0]);
      return 2;
    } else scenes.push_back(a);
  }
  if (frames < 1) frames = 1;
  if (from < 0) from = frames;
  if (scenes.empty()) {
    scenes = {"GalleryCore", "GalleryPhysics", "GallerySprites", "GalleryParticles",
              "GalleryClips", "GalleryText", "GalleryUi", "GalleryActors", "GalleryEffects", "GalleryRoles",
              "GalleryJoystick", "GalleryPickups", "GalleryMonsters", "GalleryHud", "MainScene",
              "BattleScene", "GalleryPets"};
  }
  // The built game's resources sit beside the game program, one folder up from here.
  std::filesystem::path exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  // backtrace() loads its unwinder on first use; do that before any child counts.
  void* warm[1];
  backtrace(warm, 1);

  std::printf("%-18s %12s %14s   (%s, frames %ld..%ld)\n", "scene", "allocs/frame", "bytes/frame",
              mode == Mode::Window ? "window" : mode == Mode::Render ? "headless, drawn" : "headless", from + 1,
              from + frames);
  int failures = 0;
  for (const std::string& scene : scenes) {
    Result r = RunScene(scene, from, frames, mode, sites, equip, exeDir);
    if (r.count < 0) {
      std::printf("%-18s %12s\n", scene.c_str(), "run failed");
      ++failures;
      continue;
    }
    std::printf("%-18s %12.3f %14.1f   (%ld in all)\n", scene.c_str(), double(r.count) / double(frames),
                double(r.bytes) / double(frames), r.count);
    std::fflush(stdout);
  }
  return failures ? 1 : 0;
}
