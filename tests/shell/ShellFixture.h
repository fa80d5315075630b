// A booted game for the shell's screens: runs frames until a condition
// holds, and reaches the scripted service stand-ins.
#pragma once
#include <functional>

#include "core/CoreFixture.h"
#include "services/LocalCloud.h"
#include "services/LocalGameServices.h"
#include "services/ServiceHub.h"
#include "ui/GlobalUI.h"
#include "ui/TitleUI.h"

namespace qmhtest {

struct Shell : Booted {
    // Unbooted, the stand-ins can be scripted before anything asks them.
    explicit Shell(bool boot = true, const std::string& lang = "en") : Booted(lang, boot) {}
    svc::LocalGameServices& games() { return *svc::ServiceHub::Of(tw.world()).localGameServices(); }
    svc::LocalCloud& cloud() { return *svc::ServiceHub::Of(tw.world()).localCloud(); }
    GlobalUI& ui() { return *GlobalUI::instance; }
    bool IsOpen(EPopUpType type) { return GlobalUI::instance && GlobalUI::instance->IsOpen(type); }
    // Frames run until `done` holds; the count run, or -1 past the limit.
    int Until(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            tw.Frames(1);
        }
        return done() ? limit : -1;
    }
    // Through the title (terms accepted beforehand, account offer closed) into the main menu.
    void ToMainMenu() {
        state().SetVolatileServicePass(true);
        Until([] { return eng::log::Contains("title: start button shown"); });
        ui().CloseAllPopUP();
        TitleUI::instacne->ClickGameStart();
        Until([&] { return At("MainMenu") && !QMCore::Get<SceneLoadManager>()->IsLoadingScene; }, 300);
    }
    void Back() {
        tw.Key("back");
        tw.Frames(1);
    }
    bool At(const std::string& scene) { return tw.world().ActiveScene() && tw.world().ActiveScene()->Name() == scene; }
};

}  // namespace qmhtest
