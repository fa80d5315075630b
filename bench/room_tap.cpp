// A tap in a room of 300 tappable objects on a trigger whose interaction
// plays 20 reactions: from the touch's end through picking to the first
// reaction (one frame of the booted game).
#include <benchmark/benchmark.h>

#include <string>
#include <nlohmann/json.hpp>

#include "BootedGame.h"
#include "core/InputManager.h"
#include "core/QMCore.h"
#include "core/StateManager.h"
#include "engine/Engine.h"
#include "room/Stage.h"
#include "room/TriggerManager.h"

namespace {
using nlohmann::json;

json Room(const std::string& stageKey) {
    json reactions = json::array();
    for (int i = 0; i < 20; ++i) reactions.push_back({{"reactionType", "ChangeState"}, {"targetObject", 101}, {"targetState", i % 2 ? "Open" : "Lock"}});
    json children = json::array();
    for (int i = 0; i < 300; ++i) {
        const bool target = i == 0;
        json inter = {{"key", "Tap" + std::to_string(i)}, {"IsDisposable", false}, {"ReactionList", target ? reactions : json::array()}};
        children.push_back({{"id", 100 + i * 2},
                            {"name", "Obj" + std::to_string(i)},
                            {"position", {target ? 0.0 : -8.0 + (i % 16), target ? 0.0 : -4.0 + (i / 16) * 0.4, target ? 0 : 1}},
                            {"components", {{{"type", "TriggerObject"}, {"id", 101 + i * 2}, {"InteractionList", {inter}}},
                                            {{"type", "BoxCollider3D"}, {"size", {0.3, 0.3, 0.3}}}}}});
    }
    children.push_back({{"id", 20}, {"name", "Pivot"}, {"components", {{{"type", "StageCamera"}, {"gameCamera", 22}}}},
                        {"children", {{{"id", 21}, {"name", "Cam"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}, {"id", 22}}}}}}}});
    return {{"objects",
             {{{"id", 1}, {"name", "Stage"}, {"components", {{{"type", "Stage"}, {"key", stageKey}, {"sceneList", {11}}}}}},
              {{"id", 10}, {"name", "View"},
               {"components", {{{"type", "StageScene"}, {"id", 11}, {"key", "V"}, {"IsFirst", true}, {"sceneCamera", 22}, {"objCameraPivot", 20}}}},
               {"children", children}}}}};
}

void Run(benchmark::State& state, const std::string& stageKey) {
    {
        BootedGame game("room");
        eng::World& world = game.world;
        world.LoadSceneNow("BenchRoom", Room(stageKey));
        world.StepFrames(2);
        GameInput* in = QMCore::INPUT()->input();
        const eng::Vec2 centre{640, 360};
        for (auto _ : state) {
            state.PauseTiming();
            world.input().QueueTouchDown(0, centre);
            world.Frame(1.0f / 60);
            world.input().QueueTouchUp(0, centre);
            state.ResumeTiming();
            world.Frame(1.0f / 60);  // the tap ends: picking, the choice and the first reaction
            state.PauseTiming();
            if (in->GetInputMode() != EInputMode::Event) state.SkipWithError("the tap started no reaction list");
            world.StepFrames(25);  // the rest of the list
            state.ResumeTiming();
        }
    }
}
// A gallery stage records nothing: the engine's own work.
void BM_TapThroughPickingToTheFirstReaction(benchmark::State& s) { Run(s, "Gallery_Stage9"); }
// A story stage also writes the progress file before the first reaction.
void BM_TapWithItsProgressWrite(benchmark::State& s) { Run(s, "Chapter1_Stage1"); }
BENCHMARK(BM_TapThroughPickingToTheFirstReaction)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TapWithItsProgressWrite)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
