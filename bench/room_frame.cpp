// A frame of each real room of the pack, with the game booted and the
// room's HUD up: 600 frames of nothing happening (the room idles, its
// routines and UI run), in ms per frame and per object.
#include <benchmark/benchmark.h>

#include <string>

#include "BootedGame.h"

namespace {

size_t CountObjects(eng::World& w, bool includeInactive) {
    size_t n = 0;
    w.Walk(eng::FindScope::LoadedScenes, includeInactive, [&](const eng::Object&) { return ++n, true; });
    return n;
}

void Run(benchmark::State& state, const std::string& room) {
    BootedGame game("roomframe");
    eng::World& world = game.world;
    world.LoadScene(room);
    world.StepFrames(120);  // the room's opening settles
    eng::Scene* active = world.ActiveScene();
    if (!active || active->Name() != room) state.SkipWithError("the room did not load");
    // Per object of the loaded scenes (the room, its HUD and the kept core), shown or not.
    const size_t objects = CountObjects(world, true);
    for (auto _ : state) world.Frame(1.0f / 60);
    state.counters["objects"] = double(objects);
    state.counters["shown"] = double(CountObjects(world, false));
    state.counters["per_object"] =
        benchmark::Counter(double(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RoomFrame_Chapter0_Stage1(benchmark::State& s) { Run(s, "Chapter0_Stage1"); }
void BM_RoomFrame_Chapter0_Stage2(benchmark::State& s) { Run(s, "Chapter0_Stage2"); }
BENCHMARK(BM_RoomFrame_Chapter0_Stage1)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomFrame_Chapter0_Stage2)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
