// Start-up of the qmh process to the "Title" scene, headless, on an empty
// and on a filled data folder: wall time per run and peak memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

const fs::path kScript = fs::temp_directory_path() / "qmh-bench-startup.qmhs";

// Runs qmh once; returns its peak resident memory in KiB, or -1 when it failed.
long RunOnce(const fs::path& dataDir) {
    pid_t pid = fork();
    if (pid == 0) {
        int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        std::string data = dataDir.string(), assets = std::string(QMH_SOURCE_DIR) + "/assets", script = kScript.string();
        execl(QMH_BINARY, QMH_BINARY, "--headless", "--data-dir", data.c_str(), "--assets", assets.c_str(), "--script",
              script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

void Run(benchmark::State& state, bool filled) {
    std::ofstream(kScript) << "frames 12\nexpect-scene Title\nquit\n";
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
}  // namespace

BENCHMARK_MAIN();
