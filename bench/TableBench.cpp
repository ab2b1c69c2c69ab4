// Start-up cost of the table store: all sixteen shipped tables read, decoded and loaded.
// Goal: under 100 ms in all on one core. The stages are timed apart so a regression shows where
// it is; the plain JSON parse of the same texts is the baseline the table loading compares to.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "shell/GEncrypt.h"
#include "shell/ZKString.h"
#include "tables/GTableData.h"

namespace {

// The built resource folder: $SPINWARD_RESOURCES, else beside or above the benchmark program.
std::filesystem::path ResourceRoot() {
  if (const char* env = std::getenv("SPINWARD_RESOURCES")) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  for (auto dir = exe; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "resources/Table/Language.txt")) return dir / "resources";
  }
  return exe / "resources";
}

struct Package {
  sw::Resources resources{ResourceRoot()};
  GEncrypt::KeyPair keys;
  std::vector<sw::Resources::TextResource> encoded;
  std::vector<std::string> decoded;
  size_t bytes = 0;

  Package() {
    keys = GEncrypt::LoadSettings(resources).Table;
    encoded = resources.LoadAllText("Table");
    for (const auto& r : encoded) {
      decoded.push_back(ZKString::GZipDecrypt(r.text, keys.Key, keys.IV));
      bytes += r.text.size();
    }
  }
};

const Package& Shipped() {
  static const Package p;
  return p;
}

void Stats(benchmark::State& state) {
  state.counters["tables"] = static_cast<double>(Shipped().encoded.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Shipped().bytes));
}

// What the store does while it is created: read the folder, decode, load every table.
void BM_TableStartup(benchmark::State& state) {
  const Package& p = Shipped();
  for (auto _ : state) {
    GTableData data;
    data.AES_KEY = p.keys.Key;
    data.AES_IV = p.keys.IV;
    std::string failure;
    if (!data.LoadTables(p.resources.LoadAllText("Table"), failure)) state.SkipWithError(failure.c_str());
    benchmark::DoNotOptimize(data.DLevel().MaxLevel());
  }
  Stats(state);
}
BENCHMARK(BM_TableStartup)->Unit(benchmark::kMillisecond);

void BM_TableReadFolder(benchmark::State& state) {
  const Package& p = Shipped();
  for (auto _ : state) benchmark::DoNotOptimize(p.resources.LoadAllText("Table"));
  Stats(state);
}
BENCHMARK(BM_TableReadFolder)->Unit(benchmark::kMillisecond);

// Base64, AES and gzip of every table.
void BM_TableDecode(benchmark::State& state) {
  const Package& p = Shipped();
  for (auto _ : state) {
    for (const auto& r : p.encoded) benchmark::DoNotOptimize(ZKString::GZipDecrypt(r.text, p.keys.Key, p.keys.IV));
  }
  Stats(state);
}
BENCHMARK(BM_TableDecode)->Unit(benchmark::kMillisecond);

// Baseline for the loading: parsing the decoded JSON and nothing else.
void BM_TableJsonParseBaseline(benchmark::State& state) {
  const Package& p = Shipped();
  for (auto _ : state) {
    for (const auto& text : p.decoded) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  }
  Stats(state);
}
BENCHMARK(BM_TableJsonParseBaseline)->Unit(benchmark::kMillisecond);

// The tables' own loading from decoded JSON: parse, records, lookups.
void BM_TableInitData(benchmark::State& state) {
  const Package& p = Shipped();
  for (auto _ : state) {
    std::vector<std::unique_ptr<GTable::GTableBase>> tables;
    tables.push_back(std::make_unique<GTable::GTableAttribute>());
    tables.push_back(std::make_unique<GTable::GTableAudio>());
    tables.push_back(std::make_unique<GTable::GTableBead>());
    tables.push_back(std::make_unique<GTable::GTableBullet>());
    tables.push_back(std::make_unique<GTable::GTableDrop>());
    tables.push_back(std::make_unique<GTable::GTableEffect>());
    tables.push_back(std::make_unique<GTable::GTableEquip>());
    tables.push_back(std::make_unique<GTable::GTableLanguage>());
    tables.push_back(std::make_unique<GTable::GTableLevel>());
    tables.push_back(std::make_unique<GTable::GTableMonster>());
    tables.push_back(std::make_unique<GTable::GTableObstacle>());
    tables.push_back(std::make_unique<GTable::GTablePet>());
    tables.push_back(std::make_unique<GTable::GTableRole>());
    tables.push_back(std::make_unique<GTable::GTableRoleWeapon>());
    tables.push_back(std::make_unique<GTable::GTableSkillParam>());
    tables.push_back(std::make_unique<GTable::GTableUnlock>());
    // Resources come in name order, as the table classes are listed here.
    for (size_t i = 0; i < tables.size() && i < p.decoded.size(); ++i) tables[i]->InitData(p.decoded[i]);
    benchmark::DoNotOptimize(tables.data());
  }
  Stats(state);
}
BENCHMARK(BM_TableInitData)->Unit(benchmark::kMillisecond);

}  // namespace
