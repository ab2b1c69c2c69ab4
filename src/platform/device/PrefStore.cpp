#include "platform/device/PrefStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <variant>

#include "platform/core/Log.h"

namespace sw {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
// Text is shared and immutable, so the writer's snapshot copies pointers, not
// kilobytes, while it holds the lock the main thread needs.
using Text = std::shared_ptr<const std::string>;
using Value = std::variant<Text, int32_t, float>;
using ValueMap = std::map<std::string, Value, std::less<>>;

constexpr int kFormatVersion = 1;

std::string ErrnoText(int err) { return std::strerror(err); }

json EncodeFloat(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // float -> double is exact and the double is written with enough digits to
  // read back bit for bit, so the float does too.
  return static_cast<double>(f);
}

bool DecodeFloat(const json& j, float& out) {
  if (j.is_number()) {
    double d = j.get<double>();
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan") out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "inf") out = std::numeric_limits<float>::infinity();
    else if (s == "-inf") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
  }
  return false;
}

bool DecodeInt(const json& j, int32_t& out) {
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(u);
    return true;
  }
  if (j.is_number_integer()) {
    auto i = j.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(i);
    return true;
  }
  return false;
}

bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const auto* s = std::get_if<Text>(&a)) return **s == *std::get<Text>(b);
  if (const auto* i = std::get_if<int32_t>(&a)) return *i == std::get<int32_t>(b);
  float x = std::get<float>(a), y = std::get<float>(b);
  return std::memcmp(&x, &y, sizeof x) == 0;
}

// The first of "<key>.damaged", "<key>.damaged.2", ... that is free or already holds `value`.
std::string AsideKey(const ValueMap& values, std::string_view key, const Value& value) {
  std::string aside = std::string(key) + ".damaged";
  for (int n = 2;; ++n) {
    auto it = values.find(aside);
    if (it == values.end() || SameValue(it->second, value)) return aside;
    aside = std::string(key) + ".damaged." + std::to_string(n);
  }
}

bool DecodeEntry(const json& entry, Value& out) {
  if (!entry.is_object() || entry.size() != 1) return false;
  auto first = entry.begin();
  const std::string& tag = first.key();
  const json& v = first.value();
  if (tag == "s" && v.is_string()) {
    out = std::make_shared<const std::string>(v.get<std::string>());
    return true;
  }
  if (int32_t i = 0; tag == "i" && DecodeInt(v, i)) {
    out = i;
    return true;
  }
  if (float f = 0; tag == "f" && DecodeFloat(v, f)) {
    out = f;
    return true;
  }
  return false;
}

struct Decoded {
  ValueMap values;
  // Entries that did not decode, each kept as its JSON text under its aside key.
  std::vector<std::pair<std::string, std::string>> damaged;  // key, aside key
};

// Fills `out` from a parsed document. A document of the wrong shape returns false with the
// reason; an entry of the wrong shape is kept as text under an aside key, and the rest loads.
bool Decode(const json& root, Decoded& out, std::string& why) {
  if (!root.is_object()) {
    why = "the top level is not an object";
    return false;
  }
  for (const auto& [name, item] : root.items()) {
    if (name != "version" && name != "values") {
      why = "unknown field \"" + name + "\"";
      return false;
    }
  }
  auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer() || version->get<int64_t>() != kFormatVersion) {
    why = "\"version\" is not " + std::to_string(kFormatVersion);
    return false;
  }
  auto values = root.find("values");
  if (values == root.end() || !values->is_object()) {
    why = "\"values\" is not an object";
    return false;
  }
  std::vector<std::pair<std::string, Value>> bad;
  for (const auto& [key, entry] : values->items()) {
    Value v;
    if (DecodeEntry(entry, v)) out.values.insert_or_assign(key, std::move(v));
    else bad.emplace_back(key, std::make_shared<const std::string>(entry.dump()));
  }
  // Aside keys are picked once every good entry is in, so none is overwritten.
  for (auto& [key, text] : bad) {
    std::string aside = AsideKey(out.values, key, text);
    out.values.insert_or_assign(aside, std::move(text));
    out.damaged.emplace_back(key, std::move(aside));
  }
  return true;
}

// Appends one JSON value; invalid UTF-8 is saved as U+FFFD rather than lost.
void AppendJson(std::string& out, const json& j, bool& replaced) {
  try {
    out += j.dump();
  } catch (const json::type_error&) {
    out += j.dump(-1, ' ', false, json::error_handler_t::replace);
    replaced = true;
  }
}

// Writes the document entry by entry into a buffer the writer keeps: one big
// block allocated and freed per write would be returned to the system each
// time, and that stalls every thread of the process, the main one included.
void Encode(const ValueMap& values, std::string& out) {
  out.clear();
  out += "{\"version\":";
  out += std::to_string(kFormatVersion);
  out += ",\"values\":{";
  bool replaced = false;
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (it != values.begin()) out += ',';
    AppendJson(out, it->first, replaced);
    if (const auto* s = std::get_if<Text>(&it->second)) {
      out += ":{\"s\":";
      AppendJson(out, **s, replaced);
    } else if (const auto* i = std::get_if<int32_t>(&it->second)) {
      out += ":{\"i\":";
      AppendJson(out, *i, replaced);
    } else {
      out += ":{\"f\":";
      AppendJson(out, EncodeFloat(std::get<float>(it->second)), replaced);
    }
    out += '}';
  }
  out += "}}";
  if (replaced) Log::Warning("PrefStore: a key or value is not valid UTF-8; its invalid bytes are saved as U+FFFD");
}

// Only a regular file is read: a FIFO or a device in its place would block or never end.
bool ReadWholeFile(const fs::path& path, std::string& text, std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = ErrnoText(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "not a regular file";
    ::close(fd);
    return false;
  }
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      error = ErrnoText(errno);
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  return true;
}

bool SyncFolder(const fs::path& dir, std::string& error) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    error = "cannot sync folder '" + dir.string() + "': " + ErrnoText(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

}  // namespace

struct PrefStore::Impl {
  fs::path dir, file, temp;
  int lockFd = -1;  // holds the folder's lock for the store's life

  mutable std::mutex mutex;
  std::condition_variable wake;  // the writer waits here for a request
  std::condition_variable done;  // Flush waits here for an attempt
  ValueMap values;
  uint64_t requested = 0;  // latest generation asked for
  uint64_t attempted = 0;  // latest generation the writer has tried
  uint64_t written = 0;    // latest generation durably on disk
  int failed = 0;
  int completed = 0;
  bool stop = false;
  std::thread writer;
  // Used by the writer thread only.
  ValueMap snapshot;
  std::string buffer;

  void Open();
  void MoveAside(const std::string& why);
  bool WriteFile(const std::string& text, std::string& error) const;
  void WriterLoop();

  // The value is built by the caller and the old one freed after the lock is
  // released, so the main thread holds the lock only for the map update.
  void Put(std::string_view key, Value value) {
    {
      std::lock_guard lock(mutex);
      auto it = values.find(key);
      if (it != values.end()) std::swap(it->second, value);
      else values.emplace(std::string(key), std::move(value));
      ++requested;
    }
    wake.notify_one();
  }
};

void PrefStore::Impl::Open() {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) throw PrefStoreError("PrefStore: cannot create data folder '" + dir.string() + "': " + ec.message());
  if (!fs::is_directory(dir, ec)) throw PrefStoreError("PrefStore: data folder '" + dir.string() + "' is not a folder");

  // Two stores on one folder would share the temporary file and overwrite each other.
  fs::path lock = dir / "prefs.lock";
  lockFd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd < 0) {
    throw PrefStoreError("PrefStore: data folder '" + dir.string() + "' is not writable: " + ErrnoText(errno));
  }
  if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(lockFd);
    lockFd = -1;
    if (err == EWOULDBLOCK) throw PrefStoreBusy("data folder '" + dir.string() + "' is in use by another instance");
    throw PrefStoreError("PrefStore: cannot lock '" + lock.string() + "': " + ErrnoText(err));
  }

  // Probing with the temporary file also clears one left by a crash mid-write;
  // its content was never committed.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    throw PrefStoreError("PrefStore: data folder '" + dir.string() + "' is not writable: " + ErrnoText(errno));
  }
  ::close(fd);
  ::unlink(temp.c_str());

  if (!fs::exists(file, ec)) return;
  std::string text;
  std::string error;
  if (!ReadWholeFile(file, text, error)) {
    throw PrefStoreError("PrefStore: cannot read '" + file.string() + "': " + error);
  }
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    MoveAside(std::string("not JSON: ") + e.what());
    return;
  }
  Decoded loaded;
  std::string why;
  if (!Decode(root, loaded, why)) {
    MoveAside(why);
    return;
  }
  values = std::move(loaded.values);
  for (const auto& [key, aside] : loaded.damaged) {
    Log::Warning("PrefStore: '" + file.string() + "': value \"" + key +
                 "\" is not {\"s\":text}, {\"i\":int} or {\"f\":number}; its text is kept under \"" + aside +
                 "\" and the other values load");
  }
  // The mended state replaces the file at once.
  if (!loaded.damaged.empty()) ++requested;
}

void PrefStore::Impl::MoveAside(const std::string& why) {
  fs::path aside = file;
  aside += ".damaged";
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec); ++n) {
    aside = file;
    aside += ".damaged." + std::to_string(n);
  }
  if (std::rename(file.c_str(), aside.c_str()) != 0) {
    throw PrefStoreError("PrefStore: '" + file.string() + "' is damaged (" + why + ") and cannot be moved to '" +
                         aside.string() + "': " + ErrnoText(errno));
  }
  std::string ignored;
  SyncFolder(dir, ignored);
  Log::Warning("PrefStore: '" + file.string() + "' is damaged (" + why + "); moved it to '" + aside.string() +
               "' and starting with empty preferences");
}

bool PrefStore::Impl::WriteFile(const std::string& text, std::string& error) const {
  FILE* f = std::fopen(temp.c_str(), "wbe");
  if (!f) {
    error = "cannot create '" + temp.string() + "': " + ErrnoText(errno);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
            ::fsync(::fileno(f)) == 0;
  int err = errno;
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    error = "cannot write '" + temp.string() + "': " + ErrnoText(err);
    ::unlink(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), file.c_str()) != 0) {
    error = "cannot replace '" + file.string() + "': " + ErrnoText(errno);
    ::unlink(temp.c_str());
    return false;
  }
  // Without this the rename itself may be lost on a power cut.
  return SyncFolder(dir, error);
}

void PrefStore::Impl::WriterLoop() {
  std::unique_lock lock(mutex);
  for (;;) {
    wake.wait(lock, [&] { return stop || requested > attempted; });
    if (requested == attempted) return;  // stopping with nothing pending
    uint64_t generation = requested;
    snapshot = values;
    lock.unlock();

    Encode(snapshot, buffer);
    snapshot.clear();
    std::string error;
    bool ok = WriteFile(buffer, error);
    if (!ok) Log::Error("PrefStore: " + error);

    lock.lock();
    attempted = generation;
    if (ok) {
      written = generation;
      ++completed;
    } else {
      ++failed;
    }
    done.notify_all();
  }
}

PrefStore::PrefStore(fs::path dataDir) : impl_(std::make_unique<Impl>()) {
  impl_->dir = std::move(dataDir);
  impl_->file = impl_->dir / "prefs.json";
  impl_->temp = impl_->dir / "prefs.json.tmp";
  try {
    impl_->Open();
  } catch (...) {
    if (impl_->lockFd >= 0) ::close(impl_->lockFd);
    throw;
  }
  impl_->writer = std::thread([impl = impl_.get()] { impl->WriterLoop(); });
}

PrefStore::~PrefStore() {
  Flush();
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stop = true;
  }
  impl_->wake.notify_one();
  impl_->writer.join();
  ::close(impl_->lockFd);
}

bool PrefStore::HasKey(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  return impl_->values.find(key) != impl_->values.end();
}

void PrefStore::DeleteKey(std::string_view key) {
  {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return;
    impl_->values.erase(it);
    ++impl_->requested;
  }
  impl_->wake.notify_one();
}

void PrefStore::DeleteAll() {
  ValueMap old;
  {
    std::lock_guard lock(impl_->mutex);
    old.swap(impl_->values);
    ++impl_->requested;
  }
  impl_->wake.notify_one();
}

std::vector<std::string> PrefStore::Keys() const {
  std::lock_guard lock(impl_->mutex);
  std::vector<std::string> keys;
  keys.reserve(impl_->values.size());
  for (const auto& [key, value] : impl_->values) keys.push_back(key);
  return keys;
}

namespace {

template <typename T>
T GetAs(const ValueMap& values, std::string_view key, T def) {
  auto it = values.find(key);
  if (it == values.end()) return def;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : def;
}

}  // namespace

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->values.find(key);
  if (it != impl_->values.end()) {
    if (const auto* s = std::get_if<Text>(&it->second)) return **s;
  }
  return std::string(def);
}

int32_t PrefStore::GetInt(std::string_view key, int32_t def) const {
  std::lock_guard lock(impl_->mutex);
  return GetAs<int32_t>(impl_->values, key, def);
}

float PrefStore::GetFloat(std::string_view key, float def) const {
  std::lock_guard lock(impl_->mutex);
  return GetAs<float>(impl_->values, key, def);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
  impl_->Put(key, Value(std::make_shared<const std::string>(value)));
}

void PrefStore::SetInt(std::string_view key, int32_t value) { impl_->Put(key, Value(value)); }

void PrefStore::SetFloat(std::string_view key, float value) { impl_->Put(key, Value(value)); }

PrefKind PrefStore::Kind(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return PrefKind::None;
  if (std::holds_alternative<Text>(it->second)) return PrefKind::String;
  return std::holds_alternative<int32_t>(it->second) ? PrefKind::Int : PrefKind::Float;
}

std::string PrefStore::KeepAside(std::string_view key) {
  std::string aside;
  {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return aside;
    Value copy = it->second;
    aside = AsideKey(impl_->values, key, copy);
    impl_->values.insert_or_assign(aside, std::move(copy));
    ++impl_->requested;
  }
  impl_->wake.notify_one();
  return aside;
}

uint64_t PrefStore::Save() {
  uint64_t generation = 0;
  {
    std::lock_guard lock(impl_->mutex);
    generation = ++impl_->requested;
  }
  impl_->wake.notify_one();
  return generation;
}

uint64_t PrefStore::WrittenGeneration() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->written;
}

bool PrefStore::Flush() {
  std::unique_lock lock(impl_->mutex);
  // The last attempt failed and nothing newer was asked for: try it again.
  if (impl_->attempted == impl_->requested && impl_->written < impl_->requested) ++impl_->requested;
  uint64_t target = impl_->requested;
  impl_->wake.notify_one();
  impl_->done.wait(lock, [&] { return impl_->attempted >= target; });
  return impl_->written >= target;
}

int PrefStore::FailedWrites() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->failed;
}

int PrefStore::CompletedWrites() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->completed;
}

const fs::path& PrefStore::FilePath() const { return impl_->file; }

}  // namespace sw
