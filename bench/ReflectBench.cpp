// Reading an enumeration setting by name, against reading it by number and reading a plain
// integer. The language enumeration is the longest the content names; "Unknown" is its last name.
#include <benchmark/benchmark.h>

#include "platform/core/Reflect.h"
#include "platform/device/Device.h"

namespace sw {
namespace {

template <class F>
void ReadRepeatedly(benchmark::State& state, const Json& value) {
  const std::string file = "Bench.json";
  FieldContext ctx(file, "/root/components/0/language", nullptr);
  F out{};
  for (auto _ : state) {
    FieldReader<F>::Read(value, out, ctx);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ReadEnumByName(benchmark::State& state) { ReadRepeatedly<SystemLanguage>(state, Json("Unknown")); }
BENCHMARK(BM_ReadEnumByName);

void BM_ReadEnumByNumber(benchmark::State& state) { ReadRepeatedly<SystemLanguage>(state, Json(42)); }
BENCHMARK(BM_ReadEnumByNumber);

// Baseline: an integer setting, no names to search.
void BM_ReadIntBaseline(benchmark::State& state) { ReadRepeatedly<int>(state, Json(42)); }
BENCHMARK(BM_ReadIntBaseline);

}  // namespace
}  // namespace sw
