// Contact detection cost per physics step for boards of 2D and 3D colliders.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"

namespace {

// Pieces scattered over a 32 x 18 board (about a third of them touching another), a quarter of them triggers, half boxes and half round.
nlohmann::json Board(int n, bool threeD) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-16, 16), y(-9, 9);
    nlohmann::json objs = nlohmann::json::array();
    for (int i = 0; i < n; ++i) {
        nlohmann::json c;
        if (threeD) c = i % 2 ? nlohmann::json{{"type", "BoxCollider3D"}} : nlohmann::json{{"type", "SphereCollider3D"}};
        else c = i % 2 ? nlohmann::json{{"type", "BoxCollider2D"}} : nlohmann::json{{"type", "CircleCollider2D"}};
        c["isTrigger"] = i % 4 == 0;
        objs.push_back({{"name", "P" + std::to_string(i)}, {"position", {x(rng), y(rng), 0}}, {"components", {c}}});
    }
    return {{"objects", objs}};
}

template <class Physics> void BM_ContactStep(benchmark::State& state, bool threeD) {
    eng::log::SetEcho(false);
    eng::World w;
    w.LoadSceneNow("Bench", Board(static_cast<int>(state.range(0)), threeD));
    auto& phys = w.GetSystem<Physics>();
    phys.Step(0.02f);
    for (auto _ : state) phys.Step(0.02f);
    // Seconds per step (an inverted rate prints in s with an SI prefix: "12.3us").
    state.counters["per_step"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Contacts2D(benchmark::State& s) { BM_ContactStep<eng::Physics2D>(s, false); }
void BM_Contacts3D(benchmark::State& s) { BM_ContactStep<eng::Physics3D>(s, true); }
BENCHMARK(BM_Contacts2D)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Contacts3D)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
