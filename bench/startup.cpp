// Start-up of the qmh process to the "Title" scene, headless, on an empty
// and on a filled data folder: wall time per run (measured from outside,
// spawn to exit) and peak memory; and the peak memory of a window run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

const fs::path kScript = fs::temp_directory_path() / "qmh-bench-startup.qmhs";

// Runs qmh once; returns its peak resident memory in KiB, or -1 when it
// failed. posix_spawn shares this process's memory until the exec, so the
// child's peak is its own, not this process's copied at a fork.
long RunOnce(const fs::path& dataDir, const fs::path& script = kScript, bool headless = true) {
    std::vector<std::string> args = {QMH_BINARY, "--data-dir", dataDir.string(), "--assets", std::string(QMH_SOURCE_DIR) + "/assets",
                                     "--script", script.string(), "--shots", dataDir.string() + "-shots"};
    if (headless) args.insert(args.begin() + 1, "--headless");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int err = posix_spawn(&pid, QMH_BINARY, &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (err != 0) return -1;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

void Run(benchmark::State& state, bool filled) {
    // The title is the active scene after six frames (the first load lands at the end of the start frame).
    std::ofstream(kScript) << "frames 6\nexpect-scene Title\nquit\n";
    fs::path dir = fs::temp_directory_path() / ("qmh-bench-data-" + std::to_string(getpid()));
    long peak = 0;
    if (filled) {
        fs::remove_all(dir);
        RunOnce(dir);
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!filled) fs::remove_all(dir);
        state.ResumeTiming();
        long kib = RunOnce(dir);
        if (kib < 0) {
            state.SkipWithError("qmh did not reach the title");
            break;
        }
        peak = std::max(peak, kib);
    }
    fs::remove_all(dir);
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
}

void BM_StartupEmptyData(benchmark::State& s) { Run(s, false); }
void BM_StartupFilledData(benchmark::State& s) { Run(s, true); }
BENCHMARK(BM_StartupEmptyData)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_StartupFilledData)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// A window run through the first room (its whole play-through script),
// for the peak memory a player's machine sees; needs a display.
void BM_WindowFirstRoom(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const fs::path script = fs::path(QMH_SOURCE_DIR) / "tests" / "e2e" / "room_chapter0_stage1.qmhs";
    fs::path dir = fs::temp_directory_path() / ("qmh-bench-window-" + std::to_string(getpid()));
    long peak = 0;
    for (auto _ : state) {
        fs::remove_all(dir);
        long kib = RunOnce(dir, script, false);
        if (kib < 0) {
            state.SkipWithError("the first room's script failed in a window");
            break;
        }
        peak = std::max(peak, kib);
    }
    fs::remove_all(dir);
    fs::remove_all(dir.string() + "-shots");
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_WindowFirstRoom)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
