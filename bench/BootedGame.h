// The game as the player starts it, for benchmarks: the pack's assets and
// settings, a fresh data folder, the start scene run until the kept core
// is up. The folder goes when the game does.
#pragma once
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/QMCore.h"
#include "engine/Engine.h"

struct BootedGame {
    std::filesystem::path data;
    eng::World world;
    explicit BootedGame(const std::string& tag)
        : data(std::filesystem::temp_directory_path() / ("qmh-bench-" + tag + "-" + std::to_string(getpid()))) {
        const auto assets = std::filesystem::path(QMH_SOURCE_DIR) / "assets";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        eng::log::SetEcho(false);
        world.assets().SetRoot(assets);
        world.settings().MergeFile(assets / "settings.json");
        world.platform().SetDataFolder(data);
        world.LoadScene("Start");
        for (int i = 0; i < 60 && !QMCore::IsCoreReady(); ++i) world.Frame(1.0f / 60);
    }
    ~BootedGame() {
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};
