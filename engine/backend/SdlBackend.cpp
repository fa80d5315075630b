// The window backend: an SDL2 window and renderer, fingers as touches with
// stable ids and the mouse as touch 0 while no finger is down, keys as the
// engine's key names, a frame clock held to the target frame rate, and sound
// through SDL2_mixer. Registered with the software renderer for headless
// screenshots at start-up.
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <map>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/audio/MixerDevice.h"
#include "engine/backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlLibs.h"

namespace eng {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QMH_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QMH_LEAK_CHECKED 1
#endif

// In a sanitizer build the leak check runs after exit, when the GL driver
// has been unloaded: its few leaks would show with no module to name them.
// Keeping the driver's libraries mapped lets the suppression file name them.
void KeepGraphicsDriversMapped() {
#ifdef QMH_LEAK_CHECKED
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "dri") || std::strstr(name, "libGL") || std::strstr(name, "gallium") ||
                         std::strstr(name, "libLLVM") || std::strstr(name, "glapi")))
                dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

std::string KeyName(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return "back";
        case SDLK_SPACE: return "space";
        case SDLK_RETURN: return "return";
        case SDLK_BACKSPACE: return "backspace";
        case SDLK_TAB: return "tab";
        case SDLK_LEFT: return "left";
        case SDLK_RIGHT: return "right";
        case SDLK_UP: return "up";
        case SDLK_DOWN: return "down";
        default: break;
    }
    if (k > 0 && k < 128 && std::isalnum(k)) return std::string(1, char(std::tolower(k)));
    return {};
}

class SdlBackend final : public Backend {
public:
    ~SdlBackend() override {
        KeepGraphicsDriversMapped();
        renderer_.reset();
        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (window_) SDL_DestroyWindow(window_);
        // The mixer's voices and chunks go while the sound output is still
        // open: halting them after it closed crashed every quit.
        if (audio_ && world_) world_->GetSystem<AudioSystem>().ReleaseDevice();
        if (audio_) sdllib::MixerLib()->Mix_CloseAudio();
        SDL_Quit();
    }

    bool Open(World& world, int width, int height) override {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            log::Warn("window: SDL failed to start: {}", SDL_GetError());
            return false;
        }
        // The software renderer draws into the window's own pixels, without
        // GL: a 2D frame of this size costs a few milliseconds, while a GL
        // driver that rasterises on the processor (a virtual display, a
        // machine without a graphics driver) alone takes over 60 MB. The
        // environment's SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still win.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        window_ = SDL_CreateWindow("qmh", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
        if (!window_) {
            log::Warn("window: cannot create a window: {}", SDL_GetError());
            return false;
        }
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!sdlRenderer_) {
            log::Warn("window: no renderer: {}", SDL_GetError());
            return false;
        }
        renderer_ = std::make_unique<SceneRenderer>(sdlRenderer_);
        width_ = width;
        height_ = height;
        world.input().screenWidth = width;
        world.input().screenHeight = height;
        // Sound is optional: a machine without an audio device plays silently.
        const sdllib::Mixer* mixer = sdllib::MixerLib();
        if (mixer && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && mixer->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            audio_ = true;
            world_ = &world;
            mixer->Mix_AllocateChannels(64);
            world.GetSystem<AudioSystem>().SetDevice(MakeMixerDevice());
        } else {
            log::Info("no audio device ({}); playing silently", SDL_GetError());
        }
        last_ = SDL_GetPerformanceCounter();
        log::Info("window {}x{} open ({})", width, height, RendererName());
        return true;
    }

    bool PumpEvents(World& world) override {
        SDL_Event e;
        Input& in = world.input();
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: return false;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: Finger(in, e.tfinger); break;
                case SDL_MOUSEBUTTONDOWN:
                    // SDL also reports a finger as a mouse; the finger itself already counts.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                    if (!fingers_.empty() || mouseDown_) break;
                    in.QueueTouchDown(kMouseTouch, Pixel(e.button.x, e.button.y));
                    mouseDown_ = true;
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                    // Outside the window (SDL reports the held mouse there) it ends at the edge.
                    in.QueueTouchUp(kMouseTouch, Pixel(e.button.x, e.button.y));
                    mouseDown_ = false;
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) in.QueueTouchMove(kMouseTouch, Pixel(e.motion.x, e.motion.y));
                    break;
                case SDL_KEYDOWN:
                    if (!e.key.repeat)
                        if (auto k = KeyName(e.key.keysym.sym); !k.empty()) in.QueueKeyDown(k);
                    break;
                case SDL_KEYUP:
                    if (auto k = KeyName(e.key.keysym.sym); !k.empty()) in.QueueKeyUp(k);
                    break;
                case SDL_TEXTINPUT: in.QueueText(e.text.text); break;
                default: break;
            }
        }
        return true;
    }

    void Present(World& world) override {
        renderer_->Draw(world, width_, height_);
        SDL_RenderPresent(sdlRenderer_);
        // Hold the frame rate the game asked for.
        int fps = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
        Uint64 freq = SDL_GetPerformanceFrequency();
        double spent = double(SDL_GetPerformanceCounter() - last_) / double(freq);
        double wait = 1.0 / fps - spent;
        if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
    }

    float NextFrameDelta() override {
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = float(double(now - last_) / double(SDL_GetPerformanceFrequency()));
        last_ = now;
        return std::clamp(dt, 0.0f, 0.25f);
    }

    // The window's own pixels, as the player sees them.
    bool Screenshot(World& world, const std::filesystem::path& file) override {
        // Drawn again through the software path: reading back a GL window is
        // not reliable on every driver (a virtual X server gives a blank frame).
        bool ok = RenderWorldToPng(world, width_, height_, file);
        if (ok) log::Info("shot {} written from the window's frame", file.filename().string());
        else log::Warn("shot {} failed", file.string());
        return ok;
    }

    bool IsHeadless() const override { return false; }

private:
    static constexpr int kMouseTouch = 0;

    // Window pixels (top-left origin) to the engine's screen pixels (bottom-left),
    // kept on the window: a touch never lies outside the screen.
    Vec2 Pixel(float x, float y) const {
        x = std::clamp(x, 0.0f, float(std::max(width_ - 1, 0)));
        y = std::clamp(y, 0.0f, float(std::max(height_ - 1, 0)));
        return {x, float(height_) - y};
    }

    // A finger keeps the smallest id free when it went down (the mouse holds 0
    // while pressed) until it lifts, so the ids stay small and stable.
    void Finger(Input& in, const SDL_TouchFingerEvent& f) {
        const std::pair<SDL_TouchID, SDL_FingerID> key{f.touchId, f.fingerId};
        const Vec2 p = Pixel(f.x * float(width_), f.y * float(height_));
        auto it = fingers_.find(key);
        if (f.type == SDL_FINGERDOWN) {
            if (it != fingers_.end()) {
                in.QueueTouchMove(it->second, p);
                return;
            }
            int id = mouseDown_ ? kMouseTouch + 1 : kMouseTouch;
            auto taken = [&](int n) {
                return std::any_of(fingers_.begin(), fingers_.end(), [n](auto& f) { return f.second == n; });
            };
            while (taken(id)) ++id;
            fingers_[key] = id;
            in.QueueTouchDown(id, p);
            return;
        }
        if (it == fingers_.end()) return;  // a finger that went down before the window opened
        if (f.type == SDL_FINGERMOTION) {
            in.QueueTouchMove(it->second, p);
        } else {
            in.QueueTouchUp(it->second, p);
            fingers_.erase(it);
        }
    }

    std::string RendererName() const {
        SDL_RendererInfo info;
        return SDL_GetRendererInfo(sdlRenderer_, &info) == 0 ? info.name : "unknown";
    }
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SceneRenderer> renderer_;
    int width_ = 0, height_ = 0;
    bool mouseDown_ = false;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    bool audio_ = false;
    World* world_ = nullptr;  // outlives the backend (made first, destroyed last)
    Uint64 last_ = 0;
};

[[maybe_unused]] const bool kRegistered = [] {
    RegisterWindowBackend([] { return std::make_unique<SdlBackend>(); });
    RegisterSoftwareRenderer(RenderWorldToPng);
    return true;
}();

}  // namespace
}  // namespace eng
