/*
 * Turns a command line into a running game. The arguments become options, the options set up a
 * world and a backend, and then either a script is played or frames run until the window closes or
 * the game asks to quit. Script and plain loop advance through the same one-frame helper, so both
 * see events, update and presentation in the same order. The exit code is 0 for a normal end, 1
 * for a failed script expectation and 2 when start-up is refused.
 */
#include "App.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/backend/Backend.h"

namespace qmh {

std::string Usage() {
    return "usage: qmh [--headless] [--data-dir DIR] [--assets DIR] [--lang ko|en|ja|zh] [--scene NAME]\n"
           "           [--script FILE] [--shots DIR] [--size WxH] [--set KEY=VALUE] [--verbose]\n";
}

// Scans left to right and stops at the first error, leaving the options read so far in place.
// --help does not stop the scan, but an error before it does, so "--help --bogus" still sets help
// while "--bogus --help" does not. A repeated option keeps its last value; --set adds up instead.
ParsedArgs ParseArgs(const std::vector<std::string>& args) {
    ParsedArgs out;
    AppOptions& o = out.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the shared index on, so the loop does not read the value again as an option. The
        // next argument is taken whatever it looks like: "--lang --verbose" takes "--verbose" as
        // the language, which the language check then refuses.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                out.error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--help" || a == "-h") out.help = true;
        else if (a == "--data-dir" || a == "--scene") {
            // The name a still refers to the option itself after value() has moved the index, so
            // the error below names the option and not its value.
            std::string& into = a == "--data-dir" ? o.dataDir : o.scene;
            if (!value(into)) return out;
            // RunApp reads an empty folder or scene as "not given", so an explicit empty value
            // would quietly select the default.
            if (into.empty()) {
                out.error = a + " needs a value that is not empty";
                return out;
            }
        }
        else if (a == "--assets") { if (!value(o.assetsDir)) return out; }
        else if (a == "--script") { if (!value(o.scriptFile)) return out; }
        else if (a == "--shots") { if (!value(o.shotsDir)) return out; }
        else if (a == "--lang") {
            if (!value(o.lang)) return out;
            if (o.lang != "ko" && o.lang != "en" && o.lang != "ja" && o.lang != "zh") {
                out.error = "--lang takes ko, en, ja or zh";
                return out;
            }
        } else if (a == "--size") {
            std::string s;
            if (!value(s)) return out;
            // Exactly digits, 'x', digits: no sign, space or trailing text.
            int w = 0, h = 0;
            auto x = s.find('x');
            // from_chars takes no leading space or plus sign but does take a minus, hence the last
            // test. A number too large for int comes back as an error code. In "1280x720x2" the
            // second part is "720x2"; parsing stops at the 'x', short of the end, and the size is
            // refused.
            auto number = [&](std::string_view part, int& v) {
                auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
                return !part.empty() && ec == std::errc() && end == part.data() + part.size() && part[0] != '-';
            };
            std::string_view sv(s);
            // The test for a missing 'x' must come first, because the substr calls after it rely
            // on a real position.
            if (x == std::string::npos || !number(sv.substr(0, x), w) || !number(sv.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 16384 || h > 16384) {
                out.error = "--size takes WxH with both between 64 and 16384, for example 1280x720";
                return out;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--set") {
            std::string kv;
            if (!value(kv)) return out;
            // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". An empty value is
            // accepted, an empty key is not.
            auto eq = kv.find('=');
            if (eq == std::string::npos || eq == 0) {
                out.error = "--set takes KEY=VALUE";
                return out;
            }
            o.settings.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
        } else {
            out.error = "unknown argument \"" + a + "\"";
            return out;
        }
    }
    return out;
}

namespace {
// Script pixels count from the top-left; the engine's from the bottom-left.
eng::Vec2 ToScreen(eng::World& w, double x, double y) {
    // With a screen 720 high, script y 100 becomes 620. The height is read at each call, so a step
    // uses the size current when it starts.
    return {static_cast<float>(x), static_cast<float>(w.input().screenHeight - y)};
}

// Returns false when the run should end. A closed window ends it before another update, while a
// quit request is looked at after Present, so the frame that asked for it is still shown.
bool OneFrame(eng::World& world, eng::Backend& backend) {
    if (!backend.PumpEvents(world)) return false;
    world.Frame(backend.NextFrameDelta());
    backend.Present(world);
    return !world.QuitRequested();
}
}  // namespace

// Plays the steps in order. The message is written only when an expectation fails, which is also
// the only case that returns 1. If the window closes or the game quits during a step, the rest of
// the script is skipped and the result is 0.
int RunScript(eng::World& world, eng::Backend& backend, const std::vector<ScriptStep>& steps,
              const std::string& shotsDir, std::string& message) {
    using K = ScriptStep::Kind;
    // Returns false as soon as one frame ends the run; a count of zero runs nothing and returns
    // true.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            if (!OneFrame(world, backend)) return false;
        return true;
    };
    // Counts 60 frames to a second, rounded to the nearest: 0.5 s gives 30 frames, and 0.008 s
    // gives 0.
    auto framesFor = [&](double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); };
    for (const ScriptStep& s : steps) {
        bool go = true;
        switch (s.kind) {
            case K::Wait: go = frames(framesFor(s.numbers[0])); break;
            case K::Frames: go = frames(static_cast<int>(s.numbers[0])); break;
            case K::Tap: {
                auto p = ToScreen(world, s.numbers[0], s.numbers[1]);
                // Press and release go into separate frames, so the game has one frame with the
                // finger down.
                world.input().QueueTouchDown(0, p);
                go = frames(1);
                world.input().QueueTouchUp(0, p);
                go = go && frames(1);
                break;
            }
            case K::Drag: {
                auto a = ToScreen(world, s.numbers[0], s.numbers[1]);
                auto b = ToScreen(world, s.numbers[2], s.numbers[3]);
                // At least one move, so a drag of zero seconds neither divides by zero below nor
                // misses its end point.
                int n = std::max(1, framesFor(s.numbers[4]));
                world.input().QueueTouchDown(0, a);
                go = frames(1);
                for (int i = 1; go && i <= n; ++i) {
                    // The fraction ends at exactly 1, so the last move lands on b. With n = 4 the
                    // moves are at 0.25, 0.5, 0.75 and 1. A drag of 0.5 s takes 32 frames: one for
                    // the press, 30 moves and one for the release.
                    world.input().QueueTouchMove(0, eng::Vec2::Lerp(a, b, static_cast<float>(i) / n));
                    go = frames(1);
                }
                world.input().QueueTouchUp(0, b);
                go = go && frames(1);
                break;
            }
            case K::Touch: {
                const int id = static_cast<int>(s.numbers[0]);
                const auto p = ToScreen(world, s.numbers[1], s.numbers[2]);
                // ParseTouch admits only down, move and up, so the last branch is "up". The finger
                // stays down across steps until the script lifts it. Tap and drag use finger 0, so
                // a finger held alongside them needs another ID.
                if (s.text == "down") world.input().QueueTouchDown(id, p);
                else if (s.text == "move") world.input().QueueTouchMove(id, p);
                else world.input().QueueTouchUp(id, p);
                go = frames(1);
                break;
            }
            case K::Type:
                world.input().QueueText(s.text);
                go = frames(1);
                break;
            case K::Key:
                world.input().QueueKeyDown(s.text);
                go = frames(1);
                world.input().QueueKeyUp(s.text);
                go = go && frames(1);
                break;
            case K::Shot: {
                std::filesystem::path dir = shotsDir.empty() ? std::filesystem::path("shots") : std::filesystem::path(shotsDir);
                std::error_code ec;
                // The error code overload keeps a folder that can't be made from throwing. A
                // failed shot is only a warning and the script goes on. No frame runs here, so the
                // shot follows the last frame already played.
                std::filesystem::create_directories(dir, ec);
                auto file = dir / (s.text + ".png");
                if (!backend.Screenshot(world, file)) eng::log::Warn("shot {} failed", file.string());
                break;
            }
            case K::ExpectScene: {
                eng::Scene* active = world.ActiveScene();
                // No active scene counts as an empty name, which never matches because the parser
                // refuses expect-scene without text. The check is immediate, so a script must
                // first wait for a scene change to finish.
                std::string found = active ? active->Name() : "";
                if (found != s.text) {
                    message = "line " + std::to_string(s.line) + ": expect-scene " + s.text + " failed: the active scene is \"" + found + "\"";
                    return 1;
                }
                break;
            }
            case K::ExpectLog:
                if (!eng::log::Contains(s.text)) {
                    message = "line " + std::to_string(s.line) + ": expect-log failed: no log line contains \"" + s.text + "\"";
                    return 1;
                }
                break;
            case K::Quit: return 0;
        }
        if (!go) return 0;  // the window was closed or the game quit
    }
    return 0;
}

// The order matters: arguments and script are checked before the world exists, so a mistake in
// either ends the run without touching the data folder.
int RunApp(const std::vector<std::string>& args) {
    ParsedArgs parsed = ParseArgs(args);
    if (parsed.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "qmh: %s\n%s", parsed.error.c_str(), Usage().c_str());
        return 2;
    }
    const AppOptions& o = parsed.options;
    eng::log::SetPrintLevel(o.verbose ? eng::log::Level::Debug : eng::log::Level::Info);

    std::vector<ScriptStep> steps;
    if (!o.scriptFile.empty()) {
        auto read = eng::files::Read(o.scriptFile, eng::files::kAssetFileCap);
        if (!read) {
            std::fprintf(stderr, "qmh: cannot read script %s: %s\n", o.scriptFile.c_str(), read.why.c_str());
            return 2;
        }
        ScriptParse sp = ParseScript(read.bytes);
        if (!sp.error.empty()) {
            std::fprintf(stderr, "qmh: %s: %s\n", o.scriptFile.c_str(), sp.error.c_str());
            return 2;
        }
        steps = std::move(sp.steps);
    }

    eng::World world;
    std::filesystem::path assets = o.assetsDir.empty() ? std::filesystem::path("assets") : std::filesystem::path(o.assetsDir);
    if (o.assetsDir.empty()) {
        // Run from anywhere: fall back to the pack installed beside the binary's source tree.
        if (!std::filesystem::exists(assets / "settings.json")) {
            // Consulted only when --assets is absent and the working directory has no
            // assets/settings.json; an empty variable is ignored.
            if (const char* env = std::getenv("QMH_ASSETS"); env && *env) assets = env;
        }
    }
    world.assets().SetRoot(assets);
    // Settings are layered from here on: the pack's file, then the data folder's, then --set, each
    // applied over the one before.
    world.settings().MergeFile(assets / "settings.json");
    if (!o.dataDir.empty()) world.platform().SetDataFolder(o.dataDir);
    // One run per data folder, or the two would overwrite each other's saves.
    if (!world.platform().LockDataFolder()) {
        std::fprintf(stderr, "qmh: the data folder %s is in use by another qmh\n", world.platform().DataFolder().c_str());
        return 2;
    }
    // Must follow the lock: without it, this could remove temporaries that another running qmh is
    // still writing.
    eng::files::RemoveStaleTemporaries(world.platform().DataFolder());
    world.settings().MergeFile(world.platform().DataFolder() / "settings.json");
    for (auto& [k, v] : o.settings) {
        // A value that parses as JSON keeps its type, so 0.5 becomes a number and true a boolean.
        // Anything else, such as a bare word, is stored as a string.
        auto j = eng::ParseJson(v);
        world.settings().Set(k, j.is_discarded() ? nlohmann::json(v) : j);
    }
    world.platform().deviceLanguage = o.lang.empty() ? eng::Platform::LanguageFromEnvironment() : o.lang;
    // Read after the --set values, so randomSeed can be given on the command line. The fixed
    // default gives runs without that setting the same seed.
    world.platform().Seed(static_cast<std::uint32_t>(world.settings().GetInt("randomSeed", 20190101)));
    eng::log::Debug("settings: {}", world.settings().DescribeForLog());

    bool wantWindow = !o.headless && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
    // Declared after world, so it is destroyed first, while the world it was opened with still
    // exists. Running headless is the fallback for a missing display, a build without a window
    // backend and a window that fails to open.
    std::unique_ptr<eng::Backend> backend = wantWindow ? eng::MakeWindowBackend() : nullptr;
    if (wantWindow && !backend) eng::log::Info("no window backend in this build; running headless");
    if (backend && !backend->Open(world, o.width, o.height)) {
        eng::log::Warn("cannot open a window; running headless");
        backend.reset();
    }
    if (!backend) {
        backend = eng::MakeHeadlessBackend();
        backend->Open(world, o.width, o.height);
        world.platform().launchBrowser = false;
    } else {
        world.platform().launchBrowser = true;
    }

    // --scene wins over the startScene setting, and "Demo" is used when neither is given.
    std::string start = o.scene.empty() ? world.settings().GetString("startScene", "Demo") : o.scene;
    if (!world.SceneExists(start)) {
        std::fprintf(stderr, "qmh: scene \"%s\" not found under %s\n", start.c_str(), (assets / "Scenes").c_str());
        return 2;
    }
    eng::log::Info("qmh starting at scene \"{}\" ({})", start, backend->IsHeadless() ? "headless" : "window");
    world.LoadScene(start);
    world.Frame(0);  // the load lands at the end of this frame

    int code = 0;
    // A script holding only comments yields no steps, so the file name is tested too; such a run
    // ends at once instead of entering the endless loop.
    if (!steps.empty() || !o.scriptFile.empty()) {
        std::string message;
        code = RunScript(world, *backend, steps, o.shotsDir, message);
        if (code != 0) std::fprintf(stderr, "qmh: %s\n", message.c_str());
    } else {
        while (OneFrame(world, *backend)) {
        }
    }
    eng::log::Info("qmh exits with {}", code);
    return code;
}

}  // namespace qmh
