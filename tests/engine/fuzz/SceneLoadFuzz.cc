// libFuzzer entry for the scene loader: any JSON text ends in a scene built
// (every field read through the checked readers, creation hooks run) or a
// refusal. Built apart from the unit tests as the clang-only target
// scene_load_fuzz over an instrumented copy of the engine layer; the test
// engine.scene_fuzz runs it for QMH_FUZZ_SECONDS from the seeds.
#include <cstdint>
#include <string_view>

#include "engine/Engine.h"
#include "engine/core/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    auto spec = eng::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!spec.is_discarded()) {
        eng::World world;
        world.LoadSceneNow("Fuzz", spec);
        world.Frame(1.0f / 60);
    }
    eng::log::Clear();
    return 0;
}
