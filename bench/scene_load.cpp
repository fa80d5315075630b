// Loading every scene of the pack with the game booted: the frame whose
// end reads the scene file, parses it, builds its objects and runs their
// creation hooks. BM_SlowestScene reports, per round over all scenes, the
// slowest one's load (its name in the label); BM_Load/NAME each alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BootedGame.h"

namespace {
namespace fs = std::filesystem;

const fs::path kAssets = fs::path(QMH_SOURCE_DIR) / "assets";

std::vector<std::string> SceneNames() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(kAssets / "Scenes")) {
        std::string f = e.path().filename().string();
        const std::string ext = ".scene.json";
        if (f.size() > ext.size() && f.ends_with(ext)) out.push_back(f.substr(0, f.size() - ext.size()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Processor seconds of the frame in which `name` lands, from an empty
// scene (processor time: the machine may be busy with other work).
double Load(eng::World& world, const std::string& name) {
    world.LoadSceneNow("Empty", nlohmann::json::object());
    world.Frame(1.0f / 60);
    world.LoadScene(name);
    const double t0 = ThreadSeconds();
    world.Frame(0);
    return ThreadSeconds() - t0;
}

void BM_Load(benchmark::State& state, std::string name) {
    BootedGame b("load");
    for (auto _ : state) state.SetIterationTime(Load(b.world, name));
    eng::Scene* s = b.world.ActiveScene();
    if (!s || s->Name() != name) state.SkipWithError("the scene did not load");
}

void BM_SlowestScene(benchmark::State& state) {
    BootedGame b("load");
    const auto names = SceneNames();
    std::map<std::string, double> best;  // each scene's fastest load over the rounds
    for (auto _ : state) {
        double slowest = 0;
        for (auto& n : names) {
            double t = Load(b.world, n);
            slowest = std::max(slowest, t);
            auto it = best.find(n);
            if (it == best.end() || t < it->second) best[n] = t;
        }
        state.SetIterationTime(slowest);
    }
    auto worst = std::max_element(best.begin(), best.end(), [](auto& a, auto& b) { return a.second < b.second; });
    if (worst != best.end()) {
        state.SetLabel(worst->first);
        state.counters["slowest_best_ms"] = worst->second * 1e3;
    }
    state.counters["scenes"] = double(names.size());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_SlowestScene", BM_SlowestScene)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
    for (auto& n : SceneNames())
        benchmark::RegisterBenchmark(("BM_Load/" + n).c_str(), BM_Load, n)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
