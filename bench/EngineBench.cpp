// Frame dispatch and template instantiation, each beside a hand-written baseline of the same work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/core/Reflect.h"

namespace sw {

// The update is a single multiply-add, so the frame benchmarks measure mostly the cost of reaching
// it. Only `speed` is registered as a field, so a template can set it; `angle` is just the running
// result.
class BenchSpinner : public Component {
 public:
  float speed = 90;
  float angle = 0;
  static void Reflect(TypeBuilder<BenchSpinner>& t) { t.Field("speed", &BenchSpinner::speed); }
  void OnUpdate(float dt) override { angle += speed * dt; }
};
SW_REGISTER_COMPONENT(BenchSpinner);

namespace {

// Rewrites the template on each call and returns the folder to use as the engine's resource root,
// under which "Bench/Monster" is found. The stream is a temporary, so the file is flushed and
// closed before the return.
std::filesystem::path BenchRoot() {
  auto root = std::filesystem::temp_directory_path() / "spinward-bench";
  std::filesystem::create_directories(root / "Bench");
  std::ofstream(root / "Bench" / "Monster.json") << R"({"root": {"name": "Monster",
    "components": [{"type": "BenchSpinner", "speed": 45}],
    "children": [
      {"name": "Body", "components": [{"type": "BenchSpinner"}]},
      {"name": "Weapon", "position": [0.5, 0], "components": [{"type": "BenchSpinner", "speed": 360}],
       "children": [{"name": "Blade"}]},
      {"name": "Shadow", "position": [0, -0.4]}]}})";
  return root;
}

void BM_FrameDispatch(benchmark::State& state) {
  Engine engine({true, BenchRoot()});
  engine.Scenes().CreateScene("Bench");
  for (int i = 0; i < state.range(0); ++i) engine.CreateObject("o").AddComponent<BenchSpinner>();
  // One frame runs untimed, so work done only on the first frame after creation stays out of the
  // loop.
  engine.Frame();
  for (auto _ : state) engine.Frame();
  state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Baseline: the same virtual calls over a plain array, with no engine around them.
void BM_FrameDispatchBaseline(benchmark::State& state) {
  Engine engine({true, BenchRoot()});
  engine.Scenes().CreateScene("Bench");
  std::vector<Component*> list;
  for (int i = 0; i < state.range(0); ++i) list.push_back(&engine.CreateObject("o").AddComponent<BenchSpinner>());
  for (auto _ : state) {
    // The cast only names the type; the call is still virtual. The step is fixed at 1/60 s, so one
    // pass adds 90 / 60 = 1.5 to each angle.
    for (Component* c : list) static_cast<BenchSpinner*>(c)->OnUpdate(1.0f / 60);
    // Makes the compiler treat the written angles as observed, so it can't drop or merge passes.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameDispatchBaseline)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Frees what a build benchmark made, outside the timing, so memory stays flat.
void EmptyUntimed(benchmark::State& state, Engine& engine, SceneObject& parent) {
  state.PauseTiming();
  // Walks a copy of the child list, so the loop stays valid if destroying a child changes the
  // original.
  for (SceneObject* c : std::vector<SceneObject*>(parent.Children())) engine.Destroy(c);
  engine.Frame();
  state.ResumeTiming();
}

// Per object built: a five-object template with three components.
void BM_InstantiateTemplate(benchmark::State& state) {
  Engine engine({true, BenchRoot()});
  engine.Scenes().CreateScene("Bench");
  SceneObject& parent = engine.CreateObject("Pool");
  // Fetches the template before timing starts, so the first lookup isn't charged to the first
  // iteration.
  engine.Templates().Get("Bench/Monster");
  int built = 0;
  for (auto _ : state) {
    engine.Instantiate("Bench/Monster", &parent);
    built += 5;
    // Five objects per build reach 5000 after 1000 builds. The step must divide 5000 evenly, or
    // the clearing would come less often.
    if (built % 5000 == 0) EmptyUntimed(state, engine, parent);
  }
  state.SetItemsProcessed(built);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

// Baseline: the same tree built by hand in code.
void BM_InstantiateByHand(benchmark::State& state) {
  Engine engine({true, BenchRoot()});
  engine.Scenes().CreateScene("Bench");
  SceneObject& parent = engine.CreateObject("Pool");
  int built = 0;
  for (auto _ : state) {
    // Mirrors the JSON in BenchRoot; change both together or the comparison no longer holds. Body
    // keeps the default speed of 90 in both.
    SceneObject& m = engine.CreateObject("Monster", &parent);
    m.AddComponent<BenchSpinner>().speed = 45;
    engine.CreateObject("Body", &m).AddComponent<BenchSpinner>();
    SceneObject& w = engine.CreateObject("Weapon", &m);
    w.SetLocalPosition({0.5f, 0});
    w.AddComponent<BenchSpinner>().speed = 360;
    engine.CreateObject("Blade", &w);
    engine.CreateObject("Shadow", &m).SetLocalPosition({0, -0.4f});
    built += 5;
    if (built % 5000 == 0) EmptyUntimed(state, engine, parent);
  }
  // Items are objects, not trees: the reported rate is per object, while the time per iteration
  // covers all five.
  state.SetItemsProcessed(built);
}
BENCHMARK(BM_InstantiateByHand)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sw
