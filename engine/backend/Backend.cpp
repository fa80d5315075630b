/*
 * Keeps the registered window factory and software renderer, and provides the headless backend.
 * That backend opens nothing: it stores the screen size in the world's input, which Screenshot
 * later reads back as the image size.
 */
#include "engine/backend/Backend.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {
namespace {
// A static inside the function is built on first use, so a static initialiser elsewhere can
// register before this file's own statics would be ready.
BackendFactory& WindowFactory() {
    static BackendFactory f;
    return f;
}
SoftwareRenderer& Renderer() {
    static SoftwareRenderer r;
    return r;
}

class HeadlessBackend final : public Backend {
public:
    bool Open(World& world, int width, int height) override {
        world.input().screenWidth = width;
        world.input().screenHeight = height;
        return true;
    }
    bool PumpEvents(World&) override { return true; }
    void Present(World&) override {}
    // A fixed step: 60 frames advance one second, however long they take to run.
    float NextFrameDelta() override { return 1.0f / 60.0f; }
    bool Screenshot(World& world, const std::filesystem::path& file) override {
        // A skipped shot counts as success.
        if (!Renderer()) {
            log::Info("shot {}: no renderer in this build; skipped", file.filename().string());
            return true;
        }
        return Renderer()(world, world.input().screenWidth, world.input().screenHeight, file);
    }
    bool IsHeadless() const override { return true; }
};
}  // namespace

void RegisterWindowBackend(BackendFactory factory) { WindowFactory() = std::move(factory); }
std::unique_ptr<Backend> MakeWindowBackend() { return WindowFactory() ? WindowFactory()() : nullptr; }
void RegisterSoftwareRenderer(SoftwareRenderer renderer) { Renderer() = std::move(renderer); }
std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace eng
