// Frame cost against object and routine counts, and scene-load time.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

// The smallest component with per-frame work: one addition, so the measured time is mostly the
// engine's own cost of reaching each object.
class Spinner : public eng::Component {
    ENG_COMPONENT(Spinner)
public:
    float angle = 0;
    void Fields(eng::FieldVisitor& v) override { v("angle", angle); }
    void OnFrame() override { angle += 1.0f; }
};
ENG_REGISTER_COMPONENT(Spinner, eng::Component);

// Never finishes, so the number of waiting routines stays at N for the whole run.
eng::Routine Waiter() {
    for (;;) co_await eng::NextFrame();
}

nlohmann::json SceneOf(int n) {
    nlohmann::json objs = nlohmann::json::array();
    for (int i = 0; i < n; ++i)
        objs.push_back({{"id", i + 1}, {"name", "O" + std::to_string(i)}, {"position", {i, 0, 0}},
                        {"components", {{{"type", "Spinner"}, {"angle", 0.5}}}}});
    return {{"objects", objs}};
}

// A frame of N objects with one OnFrame component each and N waiting routines.
void BM_Frame(benchmark::State& state) {
    eng::log::SetEcho(false);
    eng::World w;
    int n = static_cast<int>(state.range(0));
    w.LoadSceneNow("Bench", SceneOf(n));
    for (auto* s : w.FindComponents<Spinner>()) s->StartRoutine(Waiter());
    // One untimed frame, so first-frame work stays out of the measurement.
    w.Frame(1.0f / 60);
    for (auto _ : state) w.Frame(1.0f / 60);
    // Multiplied by the iterations, divided by the time and inverted, this gives seconds per
    // object: 1000 frames of 100 objects in 0.01 s make 1e-7 s, or 100 ns.
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(n);
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Arg(10000)->Complexity(benchmark::oN);

void BM_LoadScene(benchmark::State& state) {
    eng::log::SetEcho(false);
    eng::World w;
    // Built once outside the loop, so making the JSON is not timed.
    auto spec = SceneOf(static_cast<int>(state.range(0)));
    for (auto _ : state) w.LoadSceneNow("Bench", spec);
}
BENCHMARK(BM_LoadScene)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
