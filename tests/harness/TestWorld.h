// A world for tests: assets from the source tree, a fresh data folder,
// scenes from inline JSON, frames and seconds on the virtual clock,
// touches in screen pixels, and the log.
#pragma once
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"

namespace qmhtest {

class TestWorld {
public:
    TestWorld();
    ~TestWorld();

    eng::World& world() { return world_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Builds a scene at once from JSON text ({"objects": [...]}).
    eng::Scene* Load(const std::string& name, const std::string& json, eng::LoadMode mode = eng::LoadMode::Single);
    // Loads a scene from assets/Scenes through the deferred path and runs one frame.
    void LoadAsset(const std::string& name);
    void Frames(int n = 1) { world_.StepFrames(n); }
    void Seconds(double s) { world_.StepSeconds(s); }
    // A press in one frame and its release in the next.
    void Tap(float x, float y);
    // A tap on the middle of a UI element's screen box, as of the last
    // layout; false (and no tap) when it has no rect or is hidden.
    bool TapOn(eng::Object* element);
    void Key(const std::string& key);
    eng::Object* Find(const std::string& name, bool includeInactive = true) {
        return world_.FindObject(name, eng::FindScope::LoadedScenes, includeInactive);
    }
    bool Logged(const std::string& text) const { return eng::log::Contains(text); }

private:
    eng::World world_;
    std::filesystem::path dataDir_;
};

// A new empty folder under the system's temporary folder, named after `stem`.
std::filesystem::path MakeTempFolder(const std::string& stem);

// Components that record their hooks into one shared list, for order tests.
std::vector<std::string>& Trace();

}  // namespace qmhtest
