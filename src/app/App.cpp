#include "app/App.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "app/GameWiring.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/text/Font.h"
#include "platform/scene/Engine.h"
#include "platform/device/InputScript.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/device/PrefStore.h"
#include "platform/core/Random.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/render/Window.h"
#include "level/EnvManager.h"
#include "services/PXSDK.h"
#include "shell/GEncrypt.h"
#include "shell/GSceneKey.h"
#include "shell/GSceneManager.h"
#include "shell/LogoScene.h"
#include "shell/ZKString.h"
#include "tables/GTableData.h"
#include "tables/GTableEquip.h"
#include "ui/UIBackKey.h"
#include "userdata/GUserData.h"

namespace sw {
namespace {

// A script is a few kilobytes of lines; anything near this is a wrong file.
constexpr uintmax_t kMaxScriptBytes = 64u << 20;

[[noreturn]] void OutOfRange(const std::string& flag, const std::string& text) {
  throw UsageError(flag + " is out of range, got \"" + text + "\"");
}

double ParseNumber(const std::string& flag, const std::string& text, bool integer) {
  double value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec == std::errc::result_out_of_range && ptr == end && text[0] != '-') OutOfRange(flag, text);
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0 ||
      (integer && value != std::floor(value))) {
    throw UsageError(flag + " expects a " + (integer ? "whole number" : "number") + " >= 0, got \"" + text + "\"");
  }
  return value;
}

int64_t ParseCount(const std::string& flag, const std::string& text) {
  int64_t count = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (ec == std::errc() && ptr == text.data() + text.size() && count >= 0) return count;
  if (ec == std::errc::result_out_of_range && text[0] != '-') OutOfRange(flag, text);
  // "1e3" and "10.0" are whole numbers too.
  double value = ParseNumber(flag, text, true);
  // 2^63 is the first double an int64_t cannot hold.
  if (value >= 9223372036854775808.0) OutOfRange(flag, text);
  return static_cast<int64_t>(value);
}

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "spinward";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "spinward";
  }
  return std::filesystem::current_path() / "spinward-data";
}

// Reads a regular file of at most `limit` bytes; false with the reason otherwise.
bool ReadInputFile(const std::filesystem::path& path, uintmax_t limit, std::string& text, std::string& why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  if (!ok) why = std::strerror(errno);
  else if (!S_ISREG(info.st_mode)) ok = false, why = "not a regular file";
  else if (static_cast<uintmax_t>(info.st_size) > limit) ok = false, why = "larger than " + std::to_string(limit >> 20) + " MiB";
  char buffer[16384];
  while (ok) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      why = std::strerror(errno);
    } else if (text.size() + static_cast<size_t>(n) > limit) {
      ok = false;  // it grew while being read
      why = "larger than " + std::to_string(limit >> 20) + " MiB";
    } else {
      text.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return ok;
}

volatile std::sig_atomic_t g_stopSignal = 0;

// A second signal while the run is stopping ends the process at once.
extern "C" void OnStopSignal(int sig) {
  if (g_stopSignal) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  g_stopSignal = sig;
}

// SIGTERM and SIGINT end the run through the normal stop, so the exit save still happens.
// Installed before SDL starts, which then leaves them alone.
class StopSignals {
 public:
  StopSignals() {
    g_stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &oldTerm_);
    sigaction(SIGINT, &action, &oldInt_);
  }
  ~StopSignals() {
    sigaction(SIGTERM, &oldTerm_, nullptr);
    sigaction(SIGINT, &oldInt_, nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct sigaction oldTerm_ {}, oldInt_ {};
};

// Empty when the level table lists `level`; else why not. A table that does not decode is left
// to the table store, which stops the run with its own reason.
// Decodes one table for a command-line check; false when it is missing or does not decode.
bool DecodeTable(const Resources& resources, const std::string& name, GTable::GTableBase& table) {
  std::optional<std::string> text = resources.LoadText("Table/" + name);
  if (!text) return false;
  try {
    const GEncrypt::Settings& keys = GEncrypt::LoadSettings(resources);
    table.InitData(ZKString::GZipDecrypt(*text, keys.Table.Key, keys.Table.IV));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

std::string CheckStartLevel(const Resources& resources, const std::string& flag, int64_t level) {
  GTable::GTableLevel table;
  if (!DecodeTable(resources, "Level", table)) return {};
  if (level <= table.MaxLevel() && table.Contains(static_cast<int>(level))) return {};
  return flag + ": the level table has no level " + std::to_string(level) + " (levels 1 to " +
         std::to_string(table.MaxLevel()) + ")";
}

// Empty when every identifier has a row in the equipment table and its template exists (unless
// `templatesMayLack`: the equipment gallery names a missing one itself and steps on); else why
// not, naming the first that fails. A broken table is left to the table store.
std::string CheckStartEquips(Engine& engine, const std::vector<int64_t>& ids, bool templatesMayLack) {
  GTable::GTableEquip table;
  if (!DecodeTable(engine.GetResources(), "Equip", table)) return {};
  for (int64_t id : ids) {
    const std::string missing = "--equip: the equipment table has no equipment " + std::to_string(id);
    if (id > INT32_MAX) return missing;
    const auto key = static_cast<GTable::EquipID>(id);
    if (!table.Contains(key)) return missing;
    if (templatesMayLack) continue;
    const std::string& prefab = table.Info(key).Prefab;
    if (!engine.GetResources().Exists(prefab)) return "--equip: equipment " + std::to_string(id) + " names the template '" + prefab + "', which is missing";
  }
  return {};
}

int Fail(const std::string& reason) {
  std::fprintf(stderr, "spinward: %s\n", reason.c_str());
  return 2;
}

}  // namespace

std::string UsageText() {
  return "usage: spinward [--headless] [--seconds S | --frames N] [--seed N] [--data-dir DIR]\n"
         "                [--start-scene NAME | --start-level N] [--level N] [--equip ID[,ID...]] [--lang CODE] [--offline] [--ads none|demo]\n"
         "                [--script FILE] [--trace FILE] [--screenshot FILE --screenshot-at S]\n"
         "                [--resources DIR] [--verbose]\n";
}

AppOptions ParseCommandLine(const std::vector<std::string>& args) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) throw UsageError(a + " needs a value");
      // An empty folder or file name would quietly mean "the default" or "none".
      if (args[i + 1].empty()) throw UsageError(a + " needs a value, got an empty one");
      return args[++i];
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--seconds") o.seconds = ParseNumber(a, value(), false);
    else if (a == "--frames") o.frames = ParseCount(a, value());
    else if (a == "--seed") {
      const std::string& v = value();
      uint64_t seed = 0;
      auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (ec == std::errc::result_out_of_range && ptr == v.data() + v.size()) OutOfRange(a, v);
      if (ec != std::errc() || ptr != v.data() + v.size()) throw UsageError("--seed expects a whole number, got \"" + v + "\"");
      o.seed = seed;
      o.seedGiven = true;
    } else if (a == "--data-dir") o.dataDir = value();
    else if (a == "--resources") o.resourceDir = value();
    else if (a == "--start-scene") o.startScene = value();
    else if (a == "--level") {
      o.level = ParseCount(a, value());
      if (*o.level < 1) throw UsageError("--level expects a level number from 1, got \"" + args[i] + "\"");
    }
    else if (a == "--start-level") {
      o.startLevel = ParseCount(a, value());
      if (*o.startLevel < 1) throw UsageError("--start-level expects a level number from 1, got \"" + args[i] + "\"");
    }
    else if (a == "--equip") {
      const std::string& list = value();
      o.equip.clear();
      size_t start = 0;
      while (true) {
        const size_t comma = list.find(',', start);
        const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (item.empty()) throw UsageError("--equip expects equipment ids separated by commas, got \"" + list + "\"");
        o.equip.push_back(ParseCount(a, item));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    }
    else if (a == "--lang") {
      o.lang = value();
      if (!Device::LanguageFromCode(o.lang)) throw UsageError("--lang: unknown language code \"" + o.lang + "\"");
    } else if (a == "--offline") o.offline = true;
    else if (a == "--ads") {
      o.ads = value();
      if (o.ads != "none" && o.ads != "demo") throw UsageError("--ads expects none or demo, got \"" + o.ads + "\"");
    } else if (a == "--script") o.script = value();
    else if (a == "--trace") o.trace = value();
    else if (a == "--screenshot") o.screenshot = value();
    else if (a == "--screenshot-at") o.screenshotAt = ParseNumber(a, value(), false);
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else throw UsageError("unknown argument \"" + a + "\"");
  }
  if (o.seconds && o.frames) throw UsageError("give --seconds or --frames, not both");
  if (o.startLevel && !o.startScene.empty()) throw UsageError("give --start-level or --start-scene, not both");
  if (o.startLevel && o.level) throw UsageError("give --start-level or --level, not both");
  if (o.screenshot.empty() != !o.screenshotAt) throw UsageError("--screenshot and --screenshot-at go together");
  return o;
}

int RunApp(const AppOptions& o, const std::filesystem::path& exeDir) {
  if (o.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  Log::SetStderrThreshold(o.verbose ? LogLevel::Debug : LogLevel::Warning);
  StopSignals stopSignals;

  std::filesystem::path resources = o.resourceDir.empty() ? exeDir / "resources" : o.resourceDir;
  std::error_code ec;
  if (!std::filesystem::is_directory(resources / "Config", ec)) {
    return Fail("broken content package: no resource folder at " + resources.string());
  }

  std::vector<ScriptEvent> script;
  if (!o.script.empty()) {
    std::string text, why;
    if (!ReadInputFile(o.script, kMaxScriptBytes, text, why)) {
      return Fail("cannot read the script " + o.script.string() + ": " + why);
    }
    try {
      script = ParseInputScript(text);
    } catch (const InputScriptError& e) {
      return Fail(o.script.string() + ": " + e.what());
    }
  }

  WireGame();
  EngineOptions engineOptions;
  engineOptions.headless = o.headless;
  engineOptions.resourceRoot = resources;
  Engine engine(engineOptions);
  // The trace opens first so that what the store finds at start-up reaches it.
  if (!o.trace.empty() && !engine.GetTrace().Open(o.trace.string())) {
    return Fail("cannot write the trace " + o.trace.string() + ": " + std::strerror(errno));
  }
  std::filesystem::path dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
  try {
    engine.SetPrefs(std::make_unique<PrefStore>(dataDir));
  } catch (const PrefStoreBusy& e) {
    return Fail(e.what());
  } catch (const PrefStoreError& e) {
    return Fail(std::string("unusable data folder: ") + e.what());
  }

  Window* window = nullptr;

  try {
    auto appConfig = engine.GetResources().LoadJson("Config/app");
    if (!appConfig || !appConfig->is_object()) return Fail("broken content package: Config/app.json is missing");
    if (auto layers = engine.GetResources().LoadJson("Config/layers")) engine.Layers().Load(*layers);

    try {
      FontLibrary::Get().Require();
    } catch (const FontError& e) {
      return Fail(e.what());
    }
    try {
      GEncrypt::LoadSettings(engine.GetResources());
    } catch (const GCodecError& e) {
      std::fprintf(stderr, "spinward: broken content package: %s\n", e.what());
      return 3;
    }
    const std::optional<int64_t> level = o.startLevel ? o.startLevel : o.level;
    if (level) {
      const std::string flag = o.startLevel ? "--start-level" : "--level";
      if (std::string why = CheckStartLevel(engine.GetResources(), flag, *level); !why.empty()) return Fail(why);
    }
    GUserBattle::StartLevel() = level ? static_cast<int>(*level) : 1;
    if (o.startLevel) {
      // The levels before it count as completed, as if the run had won them.
      const int done = static_cast<int>(*o.startLevel) - 1;
      LogoScene::BootHooks().StartRun = [done] {
        if (done > 0) GUserData::Instance()->DUnlock().DoFactor(GTable::UnlockFactor::CompleteLevel, done);
      };
      LogoScene::TargetScene() = GSceneKey::BattleScene;
    }
    if (std::string why = CheckStartEquips(engine, o.equip, o.startScene == "GalleryEquip"); !why.empty()) return Fail(why);
    GUserBattle::StartEquips().clear();
    for (int64_t id : o.equip) GUserBattle::StartEquips().push_back(static_cast<GTable::EquipID>(id));
    engine.Random().Seed(o.seed);
    if (!o.lang.empty()) engine.Device().SetLanguageOverride(Device::LanguageFromCode(o.lang));
    engine.Device().SetOffline(o.offline);
    // A window plays the demo ads; headless runs never wait on a dialog unless asked to.
    PXSDK::SetProviderName(!o.ads.empty() ? o.ads : (o.headless ? "none" : "demo"));
    if (!script.empty()) engine.AddSystem<InputScriptPlayer>(std::move(script));
    // Headless runs stay silent: the mixer never opens a device.
    engine.AddSystem<Audio>(!o.headless).LoadFolder(resources / "Audio");
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<UiEventSystem>();  // headless too, so script pointers reach the UI
    engine.AddSystem<UIBackKey>();

    if (!o.headless || !o.screenshot.empty()) {
      WindowOptions windowOptions;
      windowOptions.headless = o.headless;
      windowOptions.screenshotPath = o.screenshot.string();
      windowOptions.screenshotAt = o.screenshotAt.value_or(-1);
      window = &engine.AddSystem<Window>(windowOptions);
      if (!window->IsOpen()) return Fail("cannot open a window: " + window->Error());
    }

    // The game's own scenes are reached through the boot, which brings the player data up first;
    // any other scene (a gallery sample, a tool) opens alone.
    std::string start = appConfig->value("BootScene", std::string("Boot"));
    if (!o.startLevel) LogoScene::TargetScene() = GSceneKey::MainScene;
    if (!o.startScene.empty()) {
      if (!engine.Scenes().Exists(o.startScene)) return Fail("no scene named \"" + o.startScene + "\"");
      if (o.startScene == GSceneKey::MainScene || o.startScene == GSceneKey::BattleScene) {
        LogoScene::TargetScene() = o.startScene;
      } else {
        start = o.startScene;
      }
    }
    if (!engine.Scenes().Exists(start)) return Fail("no scene named \"" + start + "\"");
    engine.Scenes().LoadNow(start);

    auto done = [&] {
      if (engine.QuitRequested() || g_stopSignal) return true;
      // An arena that could not start is broken content; nothing in the battle would move.
      if (!EnvManager::StartFailure().empty()) return true;
      if (o.frames) return engine.FrameCount() >= *o.frames;
      if (o.seconds) return engine.Time() + 1e-9 >= *o.seconds;
      return false;
    };
    if (o.headless) {
      while (!done()) engine.Frame();
    } else {
      uint64_t last = SDL_GetPerformanceCounter();
      const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
      while (!done()) {
        uint64_t now = SDL_GetPerformanceCounter();
        double delta = static_cast<double>(now - last) / freq;
        last = now;
        engine.Frame(delta);
        window->WaitForNextFrame(engine.GetClock().targetFrameRate);
      }
    }
    if (g_stopSignal) Log::Info(std::string("stopping on ") + (g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM"));
    // The table store has logged its one line and asked the run to stop.
    if (!GTableData::LoadFailure().empty()) return 3;
    // So has a scene switch whose next scene is broken.
    if (!GSceneManager::LoadFailure().empty()) return 2;
    // So has an arena whose map or level node is missing (its one line is the error logged).
    if (!EnvManager::StartFailure().empty()) return 2;
    engine.TraceState();
  } catch (const ContentError& e) {
    return Fail(std::string("broken content package: ") + e.what());
  } catch (const std::exception& e) {
    // A fault inside a frame was reported there, through the log the error console hears.
    if (!engine.FaultReported()) Log::Fault(e.what(), "fault during the run");
    return 1;
  }
  GUserData::SaveAllIfRunning();
  if (engine.Prefs() && !engine.Prefs()->Flush()) {
    std::fprintf(stderr, "spinward: the preference store could not be written\n");
    return 1;
  }
  // A requested output that did not come out is a failed run.
  if (window && !window->ScreenshotError().empty()) {
    std::fprintf(stderr, "spinward: %s\n", window->ScreenshotError().c_str());
    return 1;
  }
  if (engine.GetTrace().Failed()) {
    std::fprintf(stderr, "spinward: cannot write the trace %s: %s\n", o.trace.c_str(), engine.GetTrace().Error().c_str());
    return 1;
  }
  return 0;
}

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  AppOptions options;
  try {
    options = ParseCommandLine(args);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "spinward: %s (see --help)\n", e.what());
    return 2;
  }
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::filesystem::path exeDir = ec ? std::filesystem::current_path() : exe.parent_path();
  return RunApp(options, exeDir);
}

}  // namespace sw
