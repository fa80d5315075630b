// Cost of the progress file as a long stage leaves it (1,000 saved
// interactions): writing with and without the flush to disk, and reading.
// Each repetition is one operation, so the median and p99 are per save.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/serial/NrbfWriter.h"
#include "save/SaveLoadData.h"

namespace {

PlayingData LongStage() {
    PlayingData p;
    p.savedGameData.clearedStageData = {"Chapter0_Stage1", "Chapter0_Stage2", "Chapter0_Stage3", "Chapter0_Stage4"};
    p.SaveStageName("Chapter5_Stage2");
    for (int i = 0; i < 1000; ++i) p.SaveStageInteraction("Chapter5_Stage2_Interaction_" + std::to_string(i % 400));
    p.savedStageData.savedBgm = {true, std::nullopt, "bgm0007", "BGM", 0.8f};
    p.savedStageData.savedLoopEffect = {{true, "Clock", "sfx_tick", "SFX", 0.5f}};
    return p;
}

struct Folder {
    Folder() {
        auto dir = std::filesystem::temp_directory_path() / "qmh_save_bench";
        std::filesystem::create_directories(dir);
        SaveLoadData::persistentDataPath = dir.string();
    }
    ~Folder() { std::filesystem::remove_all(SaveLoadData::persistentDataPath); }
};

double P99(const std::vector<double>& v) {
    auto s = v;
    std::sort(s.begin(), s.end());
    return s[std::min(s.size() - 1, size_t(double(s.size()) * 0.99))];
}

void WriteWithFsync(benchmark::State& state) {
    Folder folder;
    PlayingData p = LongStage();
    for (auto _ : state) {
        // A write of unchanged bytes is skipped; flip a flag so each one lands.
        p.savedStageData.IsClear = !p.savedStageData.IsClear;
        benchmark::DoNotOptimize(SaveLoadData::SaveData(p));
    }
}

// The same bytes and rename, without waiting for the disk.
void WriteWithoutFsync(benchmark::State& state) {
    Folder folder;
    PlayingData p = LongStage();
    std::string path = SaveLoadData::PathOf(SaveLoadData::dataFile_v2);
    for (auto _ : state) {
        auto bytes = eng::nrbf::Write(p, SaveLoadData::libraryName);
        std::ofstream(path + ".tmp", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        std::rename((path + ".tmp").c_str(), path.c_str());
    }
}

void Read(benchmark::State& state) {
    Folder folder;
    SaveLoadData::SaveData(LongStage());
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoadData::LoadData());
}

}  // namespace

BENCHMARK(WriteWithFsync)->Iterations(1)->Repetitions(300)->ComputeStatistics("p99", P99)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(WriteWithoutFsync)->Iterations(1)->Repetitions(300)->ComputeStatistics("p99", P99)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(Read)->Iterations(1)->Repetitions(300)->ComputeStatistics("p99", P99)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
