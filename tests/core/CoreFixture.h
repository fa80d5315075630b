// A world that boots the real start scene on a fresh data folder.
#pragma once
#include "core/QMCore.h"
#include "engine/core/Files.h"
#include "core/SceneLoadManager.h"
#include "core/SoundManager.h"
#include "core/StateManager.h"
#include "harness/TestWorld.h"
#include "save/SaveLoadData.h"
#include "ui/GlobalUI.h"

namespace qmhtest {

struct Booted {
    TestWorld tw;
    explicit Booted(const std::string& lang = "en", bool run = true) {
        tw.world().platform().deviceLanguage = lang;
        if (run) Boot();
    }
    void Boot() {
        tw.world().LoadScene("Start");
        tw.Frames(1);
    }
    // Runs until the title is up, accepting the terms as a player would when they are shown.
    void ToTitle() {
        for (int i = 0; i < 600 && !(tw.world().ActiveScene()->Name() == "Title" && tw.Logged("Touch Start")); ++i) {
            tw.Frames(1);
            GlobalUI* ui = GlobalUI::instance.get();
            if (ui && ui->IsOpen(EPopUpType::TermsOfService)) {
                state().SetVolatileServicePass(true);
                ui->CloseTermOfServicePop();
            }
        }
        // Signed out, the title offers the account pop-up; the player closes it.
        if (GlobalUI* ui = GlobalUI::instance.get()) ui->CloseAllPopUP();
    }
    StateManager& state() { return *QMCore::STATE(); }
    SoundManager& sound() { return *QMCore::SOUND(); }
    std::string FileBytes(std::string_view name) {
        auto t = eng::files::ReadText(tw.dataDir() / std::string(name).substr(1));
        return t ? *t : std::string();
    }
};

}  // namespace qmhtest
