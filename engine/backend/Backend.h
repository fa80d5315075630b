// Where frames go: a window, or nowhere (headless, on a virtual clock).
// The UI module registers the window backend and the software renderer.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class World;

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Open(World& world, int width, int height) = 0;
    // Feeds window input into the world; false once the window is closed.
    virtual bool PumpEvents(World& world) = 0;
    virtual void Present(World& world) = 0;
    // Seconds the next frame advances by.
    virtual float NextFrameDelta() = 0;
    virtual bool Screenshot(World& world, const std::filesystem::path& file) = 0;
    virtual bool IsHeadless() const = 0;
};

using BackendFactory = std::function<std::unique_ptr<Backend>()>;
// The window backend, when the UI module is linked in.
void RegisterWindowBackend(BackendFactory factory);
std::unique_ptr<Backend> MakeWindowBackend();  // nullptr when none is registered

// Draws the world into an RGBA image for headless screenshots.
using SoftwareRenderer = std::function<bool(World&, int width, int height, const std::filesystem::path& file)>;
void RegisterSoftwareRenderer(SoftwareRenderer renderer);
std::unique_ptr<Backend> MakeHeadlessBackend();

}  // namespace eng
