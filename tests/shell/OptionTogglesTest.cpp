// The options' toggle groups, tapped as a player taps them: any language or
// graphics level can be chosen from any other, and only one stays ticked.
#include <gtest/gtest.h>

#include "core/LocalizedText.h"
#include "core/ResourceManager.h"
#include "engine/ui/Selectable.h"
#include "shell/ShellFixture.h"
#include "ui/GameUI.h"

using namespace qmhtest;

namespace {
// Taps through the option pop-ups and checks the chosen setting, the ticks and the texts on
// screen. Child finds a part of a pop-up by name and gives null when the pop-up has no entry, and
// Ticked counts a null object as not ticked. OpenLobbyOptions brings the game to the lobby
// options, where both tests start, and each tap is then compared with the game state and the
// toggles.
eng::Object* Child(Shell& s, EPopUpType kind, const char* name) {
    eng::Object* pop = s.ui().Entry(kind);
    return pop ? pop->transform().Find(name) : nullptr;
}
bool Ticked(eng::Object* o) { return o && o->GetComponent<eng::Toggle>()->isOn; }
// Into the lobby options through the HUD's settings button.
void OpenLobbyOptions(Shell& s) {
    s.ToMainMenu();
    s.tw.Frames(2);
    ASSERT_TRUE(s.tw.TapOn(GameUI::instance->objSetting.get()));
    ASSERT_TRUE(s.IsOpen(EPopUpType::OptionLobby));
}
}  // namespace

TEST(OptionToggles, EveryLanguageCanBeTappedFromEveryOtherAndEveryShownTextFollows) {
    struct Case { const char* device; const char* toggle; EGameLanuage chosen; const char* closeText; };
    // In each row the device language differs from the chosen one, so the tick and the texts must
    // really change.
    for (const Case& c : {Case{"en", "Korean", EGameLanuage::Korean, "닫기"}, Case{"ja", "English", EGameLanuage::English, "Close"},
                          Case{"en", "Chinese", EGameLanuage::Chinese, "关闭"}, Case{"ko", "Japanese", EGameLanuage::Japanese, "閉じる"}}) {
        SCOPED_TRACE(std::string(c.device) + " -> " + c.toggle);
        Shell s(true, c.device);
        OpenLobbyOptions(s);
        ASSERT_TRUE(s.tw.TapOn(Child(s, EPopUpType::OptionLobby, "Language")));
        ASSERT_TRUE(s.IsOpen(EPopUpType::LanguageSelect));
        ASSERT_TRUE(s.tw.TapOn(Child(s, EPopUpType::LanguageSelect, c.toggle)));
        EXPECT_EQ(s.state().GetGameLanuage(), c.chosen);
        int ticked = 0;
        // Each ticked toggle adds 1, so a sum of exactly 1 means that the former language lost its
        // tick.
        for (const char* t : {"Korean", "English", "Japanese", "Chinese"}) ticked += Ticked(Child(s, EPopUpType::LanguageSelect, t));
        EXPECT_EQ(ticked, 1);
        EXPECT_TRUE(Ticked(Child(s, EPopUpType::LanguageSelect, c.toggle)));
        // Every text on screen that has shown itself is in the new language.
        auto* res = QMCore::RESOURCE();
        for (LocalizedText* t : s.tw.world().FindComponents<LocalizedText>(eng::FindScope::LoadedScenes, false)) {
            if (!t->IsReady) continue;
            std::string want = res->GetLocalUIText(t->key);
            // The table's text holds a line break as two characters, a backslash and an n, while
            // the shown text holds a real one. Each pair becomes a single character, so the search
            // goes on one place further.
            for (size_t at = want.find("\\n"); at != std::string::npos; at = want.find("\\n", at + 1)) want.replace(at, 2, "\n");
            EXPECT_EQ(t->shown, want) << t->object().name << " " << t->key;
        }
        eng::Object* close = Child(s, EPopUpType::LanguageSelect, "Close");
        ASSERT_NE(close, nullptr);
        // The loop takes its expected texts from the game's own lookup and would accept a wrong
        // language there. This fixed word would not.
        EXPECT_EQ(close->transform().Find("Label")->GetComponent<LocalizedText>()->shown, c.closeText);
    }
}

TEST(OptionToggles, TheGraphicsLevelSwitchesBothWaysInBothOptionPopUps) {
    Shell s;
    OpenLobbyOptions(s);
    for (EPopUpType kind : {EPopUpType::OptionLobby, EPopUpType::Option}) {
        SCOPED_TRACE(eng::EnumName(kind));
        // The lobby options are already open from the start, so only the second pop-up has to be
        // opened here.
        if (kind == EPopUpType::Option) {
            s.ui().CloseAllPopUP();
            s.ui().OpenPopUp(EPopUpType::Option);
            s.tw.Frames(1);
        }
        // Low, high, low again: the switch is made in both directions.
        for (auto [toggle, level] : {std::pair{"GraphicLow", EGraphicSet::Low}, std::pair{"GraphicHigh", EGraphicSet::High},
                                     std::pair{"GraphicLow", EGraphicSet::Low}}) {
            ASSERT_TRUE(s.tw.TapOn(Child(s, kind, toggle)));
            EXPECT_EQ(s.state().userOption().currentGraphic, level) << toggle;
            EXPECT_TRUE(Ticked(Child(s, kind, toggle)));
            // Two truth values that differ mean that exactly one of the two levels is ticked.
            EXPECT_NE(Ticked(Child(s, kind, "GraphicLow")), Ticked(Child(s, kind, "GraphicHigh")));
        }
        // Ending on high makes the first tap on low in the next pop-up a real change, since both
        // pop-ups set the same option.
        ASSERT_TRUE(s.tw.TapOn(Child(s, kind, "GraphicHigh")));
        EXPECT_EQ(s.state().userOption().currentGraphic, EGraphicSet::High);
    }
}
