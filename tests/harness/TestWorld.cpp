/*
 * Builds an engine world on the source tree's assets with a data folder of its own, and turns test
 * input into queued events followed by frames. A press and its release are stepped separately, so
 * the engine sees them in different frames. The log, its echo setting and the trace list are
 * shared by the process, and constructing a world resets them.
 */
#include "harness/TestWorld.h"

#include <atomic>
#include <unistd.h>

#include "engine/ui/RectTransform.h"

namespace qmhtest {

std::vector<std::string>& Trace() {
    static std::vector<std::string> t;
    return t;
}

TestWorld::TestWorld() {
    static std::atomic<int> counter{0};
    // The process id keeps test processes apart and the counter keeps worlds within one process
    // apart: process 4321 gets qmh-test-4321-0, then qmh-test-4321-1.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("qmh-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    world_.assets().SetRoot(std::filesystem::path(QMH_SOURCE_DIR) / "assets");
    world_.settings().MergeFile(std::filesystem::path(QMH_SOURCE_DIR) / "assets" / "settings.json");
    world_.platform().SetDataFolder(dataDir_);
    eng::log::SetEcho(false);
    eng::log::Clear();
    Trace().clear();
}

TestWorld::~TestWorld() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dataDir_, ec);
}

eng::Scene* TestWorld::Load(const std::string& name, const std::string& json, eng::LoadMode mode) {
    auto spec = nlohmann::json::parse(json);
    return world_.LoadSceneNow(name, spec, mode);
}

void TestWorld::LoadAsset(const std::string& name) {
    world_.LoadScene(name);
    world_.Frame(1.0f / 60);
}

void TestWorld::Tap(float x, float y) {
    world_.input().QueueTouchDown(0, {x, y});
    Frames(1);
    world_.input().QueueTouchUp(0, {x, y});
    Frames(1);
}

bool TestWorld::TapOn(eng::Object* element) {
    auto* rt = element ? element->GetComponent<eng::RectTransform>() : nullptr;
    if (!rt || !element->ActiveInHierarchy()) return false;
    eng::Vec2 c = rt->ScreenRect().Center();
    Tap(c.x, c.y);
    return true;
}

void TestWorld::Key(const std::string& key) {
    world_.input().QueueKeyDown(key);
    Frames(1);
    world_.input().QueueKeyUp(key);
    Frames(1);
}

std::filesystem::path MakeTempFolder(const std::string& stem) {
    // mkdtemp replaces the X's in place, so it needs a writable string that ends in them.
    std::string templ = (std::filesystem::temp_directory_path() / (stem + "_XXXXXX")).string();
    return ::mkdtemp(templ.data());
}

}  // namespace qmhtest
