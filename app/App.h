// The qmh command: options, start-up, the main loop and the script runner.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Script.h"

namespace eng {
class World;
class Backend;
}

namespace qmh {

struct AppOptions {
    bool headless = false;
    std::string dataDir;
    std::string assetsDir;
    std::string lang;
    std::string scene;
    std::string scriptFile;
    std::string shotsDir;
    int width = 1280;
    int height = 720;
    bool verbose = false;
    std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE
};

// Empty error when the arguments parse; `help` is set for --help.
struct ParsedArgs {
    AppOptions options;
    std::string error;
    bool help = false;
};
ParsedArgs ParseArgs(const std::vector<std::string>& args);
std::string Usage();

// Runs the steps; returns the exit code (0 ok, 1 a failed expectation) and a message.
int RunScript(eng::World& world, eng::Backend& backend, const std::vector<ScriptStep>& steps,
              const std::string& shotsDir, std::string& message);

int RunApp(const std::vector<std::string>& args);

}  // namespace qmh
