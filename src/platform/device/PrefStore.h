#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

// The data folder cannot be created, is not a folder, is not writable, or its
// prefs.json cannot be read or moved aside.
class PrefStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Another store, in this process or another, holds the data folder.
class PrefStoreBusy : public PrefStoreError {
 public:
  using PrefStoreError::PrefStoreError;
};

enum class PrefKind { None, String, Int, Float };

// Player preferences: strings, 32-bit ints and floats by key, kept in
// <dataDir>/prefs.json.
//
// File format:
//   {"version":1,"values":{"<key>":{"s":"text"} | {"i":3} | {"f":1.5}}}
// A float is written as a number that reads back to the same float; NaN and
// infinities are written as the strings "nan", "inf" and "-inf".
//
// Sets and deletes change the in-memory map at once and schedule a write; a
// background thread writes the latest state, so a burst of sets costs one write.
// Each write goes to a temporary file in the same folder, is synced, renamed
// over prefs.json and the folder synced: a crash leaves the old or the new
// state, never a mix. A file that is not in the format above is moved aside to
// prefs.json.damaged (or .damaged.N) and the store starts empty; one value that is not is
// kept as its JSON text under "<key>.damaged" (see KeepAside), logged, and the rest loads.
//
// Every method may be called from any thread. One store per folder: the store holds an
// advisory lock on <dataDir>/prefs.lock for its life, and a second one throws PrefStoreBusy.
class PrefStore {
 public:
  explicit PrefStore(std::filesystem::path dataDir);
  // Flushes: the state at destruction is on disk, or the failure was logged.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  std::vector<std::string> Keys() const;  // sorted

  // A value stored under another type reads as the default.
  std::string GetString(std::string_view key, std::string_view def = "") const;
  int32_t GetInt(std::string_view key, int32_t def = 0) const;
  float GetFloat(std::string_view key, float def = 0.f) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  PrefKind Kind(std::string_view key) const;
  // Copies the value of `key`, whatever its type, to the first of "<key>.damaged",
  // "<key>.damaged.2", ... that is free or already holds the same value, and returns that
  // key; "" when `key` is absent.
  std::string KeepAside(std::string_view key);

  // Requests a write of the current state; the result is durable once
  // WrittenGeneration() reaches the returned number.
  uint64_t Save();
  // The highest generation durably on disk; 0 is the state loaded at start.
  uint64_t WrittenGeneration() const;
  // Blocks until every requested write has been tried; a failed one is tried
  // again first. Returns whether the last write succeeded.
  bool Flush();
  int FailedWrites() const;
  int CompletedWrites() const;

  const std::filesystem::path& FilePath() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sw
