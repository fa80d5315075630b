// Cost of the UI module's per-frame work: tweens advancing, canvas
// layout with hit testing, and a headless screenshot.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

// Builds the scene as JSON, each row a button with a stretched text label as its child. Offsets
// repeat every 18 rows, from 0 down to -680, so row 18 lies exactly on row 0. With 50 rows the
// upper offsets hold three rows each, which gives the hit test overlapping candidates.
nlohmann::json Canvas(int rows) {
    nlohmann::json kids = nlohmann::json::array();
    for (int i = 0; i < rows; ++i)
        kids.push_back({{"name", "Row" + std::to_string(i)},
                        {"components", {{{"type", "RectTransform"}, {"sizeDelta", {300, 40}}, {"anchoredPosition", {0, -40 * (i % 18)}}},
                                        {{"type", "Image"}},
                                        {{"type", "Button"}}}},
                        {"children", {{{"name", "Label"},
                                       {"components", {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                                                       {{"type", "Text"}, {"text", "row " + std::to_string(i)}}}}}}}});
    return {{"objects", {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}, {{"type", "CanvasScaler"}}}}, {"children", kids}}}}};
}

// N position tweens advancing in one frame.
void BM_TweenFrame(benchmark::State& state) {
    eng::log::SetEcho(false);
    eng::World w;
    int n = int(state.range(0));
    std::vector<eng::Object*> objs;
    for (int i = 0; i < n; ++i) objs.push_back(eng::CreateObject("T"));
    // Runs before the measured loop, so that the first frame after creating the objects isn't
    // counted.
    w.Frame(1.0f / 60);
    for (auto _ : state) {
        state.PauseTiming();
        // The tweens are started and carried through one frame while the clock is paused; the
        // timed frame then holds their advance, not their creation.
        for (auto* o : objs) eng::tween::LocalMove(o->transform(), {10, 0, 0}, 100).SetEase(eng::tween::EEase::OutBack);
        w.Frame(1.0f / 60);
        state.ResumeTiming();
        w.Frame(1.0f / 60);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000)->Arg(5000);

// Layout of a canvas with N rows (image, button, text) plus a hit test.
void BM_UiLayoutAndHitTest(benchmark::State& state) {
    eng::log::SetEcho(false);
    eng::World w;
    w.LoadSceneNow("Ui", Canvas(int(state.range(0))));
    w.Frame(1.0f / 60);
    auto& ui = w.GetSystem<eng::UISystem>();
    for (auto _ : state) {
        // Called directly instead of through a whole frame, so the other systems stay out of the
        // figure.
        ui.UpdateLayout(w);
        // The result is handed to DoNotOptimize because an unused one could let the compiler drop
        // the work.
        benchmark::DoNotOptimize(ui.HitTest({640, 360}));
    }
}
BENCHMARK(BM_UiLayoutAndHitTest)->Arg(50)->Arg(500);

// A 1280x720 headless screenshot of a canvas of 100 rows.
void BM_Screenshot(benchmark::State& state) {
    eng::log::SetEcho(false);
    eng::World w;
    w.LoadSceneNow("Ui", Canvas(100));
    w.Frame(1.0f / 60);
    auto file = std::filesystem::temp_directory_path() / "qmh-bench-shot.png";
    for (auto _ : state) eng::RenderWorldToPng(w, 1280, 720, file);
    // Deleted after the loop, which keeps the removal out of the timing.
    std::filesystem::remove(file);
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
