// A log-in and a sign-up on the cloud stand-in at the shipped PBKDF2 count
// (20000 rounds): each answer, hash included, as the pop-ups wait for it.
// Target: under 100 ms each.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Engine.h"
#include "services/LocalCloud.h"
#include "services/ServiceHub.h"

namespace {

// Cleared on entry as well as on exit, so accounts left by an interrupted run don't carry over.
// Each benchmark declares it before the world, so the world is destroyed before its folder is
// removed.
struct Folder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "qmh_cloud_bench";
    Folder() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~Folder() { std::filesystem::remove_all(dir); }
};

void SignUp(benchmark::State& state) {
    Folder folder;
    eng::World world;
    world.platform().SetDataFolder(folder.dir);
    auto& cloud = *svc::ServiceHub::Of(world).localCloud();
    int n = 0;
    for (auto _ : state) {
        bool done = false;
        // The counter gives each iteration a new address, so no sign-up meets an account made by
        // an earlier one.
        cloud.CreateAccount("player" + std::to_string(n++) + "@example.org", "secret-77",
                            [&](const svc::Result<svc::CloudUser>& r) { done = r.ok(); });
        // The frame is part of the measured time. The callback writes to a local of this
        // iteration, so the answer must arrive by the end of this frame.
        world.StepFrames(1);
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(SignUp)->Unit(benchmark::kMillisecond)->Iterations(20);

void LogIn(benchmark::State& state) {
    Folder folder;
    eng::World world;
    world.platform().SetDataFolder(folder.dir);
    auto& cloud = *svc::ServiceHub::Of(world).localCloud();
    // The account is made, and a frame stepped, before the timed loop, so only the log-in is
    // measured.
    cloud.CreateAccount("player@example.org", "secret-77", nullptr);
    world.StepFrames(1);
    for (auto _ : state) {
        bool done = false;
        cloud.SignIn("player@example.org", "secret-77", [&](const svc::Result<svc::CloudUser>& r) { done = r.ok(); });
        world.StepFrames(1);
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(LogIn)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
