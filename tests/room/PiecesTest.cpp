// The HUD's and rooms' small pieces on the virtual clock.
#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "room/RoomDecorations.h"
#include "room/RoomFixture.h"
#include "ui/DelayButton.h"
#include "ui/InformationPop.h"

using namespace qmhtest;

// Checks timed pieces by stepping the virtual clock to just before and just after the moment each
// should change. A toast given 0 stays for 3 s, otherwise for the value passed. Opening it again
// replaces the text and restarts the count: 1.6 s after the first opening, only 0.8 s of the
// second toast's 1 s has passed.
TEST(Pieces, TheToastStaysForItsTimeOrThreeSecondsAndReopeningRestartsIt) {
    RoomGame g;
    GlobalUI& ui = *GlobalUI::instance;
    struct Case { float value; double closedBy; };
    for (const Case& c : {Case{0, 3.0}, Case{1.5f, 1.5}}) {
        ui.OpenInformationPopUp("hello", c.value);
        g.tw.Seconds(c.closedBy - 0.1);
        EXPECT_TRUE(ui.IsOpen(EPopUpType::Infomation)) << c.value;
        g.tw.Seconds(0.2);
        EXPECT_FALSE(ui.IsOpen(EPopUpType::Infomation)) << c.value;
    }
    ui.OpenInformationPopUp("one", 1);
    g.tw.Seconds(0.8);
    ui.OpenInformationPopUp("two", 1);
    g.tw.Seconds(0.8);
    EXPECT_TRUE(ui.IsOpen(EPopUpType::Infomation));
    EXPECT_EQ(ui.Entry(EPopUpType::Infomation)->GetComponent<InformationPop>()->shownText, "two");
}

TEST(Pieces, TheClearButtonIsEnabledAfterItsDelayEvenWhenDisabledMeanwhile) {
    RoomGame g;
    eng::Object* mark = g.hud().objMiniClear.get();
    auto* delay = mark->GetComponent<DelayButton>();
    auto* button = delay->uiClearButton->GetComponent<eng::Button>();
    g.hud().SetMiniGameClear();
    EXPECT_FALSE(button->interactable);
    g.tw.Seconds(0.3);
    // Disabling the button midway must not cancel the pending enable, which has arrived by 0.6 s.
    delay->SetClearButton(false);
    EXPECT_FALSE(button->interactable);
    g.tw.Seconds(0.3);
    EXPECT_TRUE(button->interactable);
}

TEST(Pieces, TheCarriageStripLoopsBackToItsStart) {
    TestWorld tw;
    tw.Load("Strip", R"({"objects":[{"name":"Strip","position":[2,1,3],"components":[
        {"type":"CarriageMoveBackground","startPos":2,"endPos":-2,"moveSpeed":2}]}]})");
    eng::Object* strip = tw.Find("Strip");
    tw.Seconds(1);
    EXPECT_NEAR(strip->transform().localPosition.x, 0, 0.05);
    EXPECT_FLOAT_EQ(strip->transform().localPosition.y, 1);
    // A pass from 2 to -2 at speed 2 takes 2 s, so at 2.1 s the strip has wrapped and is near 1.8.
    tw.Seconds(1.1);
    EXPECT_GT(strip->transform().localPosition.x, 1.5);
}
