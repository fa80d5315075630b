// The wardrobe: the stored costumes on its toggles once it is open, the
// choice stored when it closes or the scene is left, bought costumes marked
// on the next frame, and the illustrations of bought costumes.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "shop/ShopFixture.h"

using namespace qmhtest;

namespace {
// An entry without a toggle counts as off.
bool On(Costume& c) { return c.toggle && c.toggle->isOn; }
}  // namespace

TEST(Wardrobe, ClosingWithNoToggleOnStoresDefaultForEveryCharacterAndWritesTheCostumeFile) {
    ShopScreen g;
    g.state().SetCoustumeData("Marisol", "Costume01");
    g.state().SetCoustumeData("Piers", "Costume02");
    g.state().SaveCostumeData();
    g.OpenWardrobe();
    // The toggles are set only after the opening frame, and a close before that keeps the stored
    // costumes. Without these frames the close would store nothing and the test would see
    // Costume01 and Costume02 again.
    g.tw.Frames(2);
    // Switched off without notifying, so that it is the close, not a toggle's callback, that has
    // to store the result.
    for (Costume* c : g.wardrobe().object().GetComponentsInChildren<Costume>(true)) c->toggle->SetIsOnWithoutNotify(false);
    g.CloseWardrobe();
    // Read into an object of its own, so the file is checked apart from the state in memory. A
    // character missing from it becomes "?" below and fails instead of passing as "Default".
    CostumeSetData onDisk = SaveLoadData::LoadCostumeData();
    onDisk.MakeCostumeData();
    for (const char* who : CostumeDataList::kCharacters) {
        EXPECT_EQ(g.state().GetCoustumeName(who), "Default") << who;
        EXPECT_EQ(onDisk.GetCoustumeName(who).value_or("?"), "Default") << who;
    }
}

TEST(Wardrobe, TheStoredChoiceShowsOnTheTogglesAfterTheFrameItOpensInAtFirstAndOnReopening) {
    ShopScreen g;
    g.user().PurchaseCostumeItem("costume_marisol_01");
    g.state().SetCoustumeData("Marisol", "Costume01");
    // First opening: creation and enabling in one frame; then a reopening: enabling alone.
    for (int opening = 0; opening < 2; ++opening) {
        g.OpenWardrobe();
        // False in the frame of the opening, true one frame later. On the second pass this also
        // shows that closing resets the flag, so a reopened wardrobe does not count the last
        // opening's toggles as set.
        EXPECT_FALSE(g.wardrobe().TogglesSet()) << opening;
        g.tw.Frames(1);
        EXPECT_TRUE(g.wardrobe().TogglesSet()) << opening;
        EXPECT_TRUE(On(g.Entry("Marisol", "Costume01"))) << opening;
        EXPECT_FALSE(On(g.Entry("Marisol", "Default"))) << opening;
        // Nothing was stored for Schmitz, so his "Default" is the one that is on.
        EXPECT_TRUE(On(g.Entry("Schmitz", "Default"))) << opening;
        g.CloseWardrobe();
        g.tw.Frames(1);
        // Closing writes back what the toggles show, so an opening and closing without a tap must
        // leave the choice as it was.
        EXPECT_EQ(g.state().GetCoustumeName("Marisol"), "Costume01") << opening;
    }
}

TEST(Wardrobe, AWardrobeClosedBeforeItsTogglesWereSetKeepsTheStoredCostumes) {
    ShopScreen g;
    g.state().SetCoustumeData("Erich", "Costume02");
    g.OpenWardrobe();
    // No frame has run, so the toggles do not show the stored choice yet. Storing from them here
    // would replace Erich's Costume02 with whatever they happened to show.
    g.CloseWardrobe();  // in the same frame
    EXPECT_EQ(g.state().GetCoustumeName("Erich"), "Costume02");
}

TEST(Wardrobe, LeavingTheSceneWithTheWardrobeOpenStoresTheChoice) {
    ShopScreen g;
    g.user().PurchaseCostumeItem("costume_schmitz_02");
    g.OpenWardrobe();
    g.tw.Frames(1);
    // Turned on through the notifying call, so the group reacts and takes Schmitz's "Default" off.
    g.Entry("Schmitz", "Costume02").toggle->SetIsOn(true);
    EXPECT_FALSE(On(g.Entry("Schmitz", "Default")));  // one group per character
    // CloseWardrobe is not called: going away has to store the choice by itself, both in the state
    // and in the costume file.
    g.Go("MainMenu", EGameFlow::MainMenu);
    EXPECT_EQ(g.state().GetCoustumeName("Schmitz"), "Costume02");
    EXPECT_EQ(SaveLoadData::LoadCostumeData().schmitz, "Costume02");
    EXPECT_FALSE(ShopUI::instance) << "the screen's instance goes with it";
}

TEST(Wardrobe, ABoughtCostumeIsMarkedOnTheNextFrame) {
    ShopScreen g;
    // Exactly the price of the costume bought below, so the balance must end at 0.
    g.state().SetCurrentCoin(800);
    g.OpenWardrobe();
    g.tw.Frames(1);
    Costume& c = g.Entry("Erich", "Costume01");
    ASSERT_FALSE(c.getCheck);
    ASSERT_TRUE(c.buyBtn->ActiveSelf());
    EXPECT_TRUE(g.Entry("Erich", "Default").getCheck) << "free";
    g.Buy(ETotalItemType::Costume, "costume_erich_01");
    // The entry picks the purchase up on its own in the next frame; the wardrobe is neither closed
    // nor reopened.
    g.tw.Frames(1);
    EXPECT_TRUE(c.getCheck);
    EXPECT_FALSE(c.buyBtn->ActiveSelf());
    EXPECT_TRUE(c.selectBtn->ActiveSelf());
    EXPECT_EQ(g.state().currentCoin(), 0);
}

TEST(Wardrobe, AnIllustrationOpensOnlyForABoughtCostumeTurnedAQuarterForTypeZero) {
    ShopScreen g;
    g.OpenWardrobe();
    g.tw.Frames(1);
    std::vector<IllustData*> all = g.wardrobe().object().GetComponentsInChildren<IllustData>(true);
    ASSERT_EQ(all.size(), 10u);
    struct Case { int type; bool bought; bool opens; float turn; };
    // The order within a type matters: purchases last for the whole test, so the unbought case has
    // to come before the bought one. Type 0 expects a turn of 90 degrees, type 1 none.
    for (Case c : {Case{0, false, false, 0}, Case{0, true, true, 90}, Case{1, false, false, 0}, Case{1, true, true, 0}}) {
        IllustData* d = nullptr;
        for (IllustData* x : all)
            if (x->illustType == c.type) d = x;
        ASSERT_TRUE(d) << c.type;
        // Closes the picture of the case before. Left open by the bought type 0 case, it would
        // make the unbought type 1 case look as if it had opened one.
        g.ui().CloseAllPopUP();
        if (c.bought) g.user().PurchaseCostumeItem(d->productKey);
        d->IllustButton();
        ASSERT_EQ(g.IsOpen(EPopUpType::IllustPopup), c.opens) << d->productKey;
        if (!c.opens) continue;
        auto* pop = g.ui().Entry(EPopUpType::IllustPopup)->GetComponent<IllustPop>();
        eng::Image& image = *pop->illust;
        EXPECT_EQ(image.sprite, "Graphic/Image_Illust/" + d->illustName);
        EXPECT_TRUE(image.GetSprite()) << d->illustName;
        // The size is the same for both types; only the turn differs.
        EXPECT_EQ(image.GetComponent<eng::RectTransform>()->sizeDelta, eng::Vec2(1152, 1152));
        EXPECT_NEAR(image.transform().LocalEulerAngles().z, c.turn, 0.01f) << d->productKey;
    }
    // A "free" costume has no illustration to open.
    IllustData& any = *all.front();
    // The key of an existing entry is overwritten to get a free one. A free costume counts as
    // owned on its wardrobe entry, yet it must open no picture.
    any.productKey = "free";
    g.ui().CloseAllPopUP();
    any.IllustButton();
    EXPECT_FALSE(g.IsOpen(EPopUpType::IllustPopup));
}

TEST(IllustPop, AnotherValueLeavesSizeAndTurnAsTheyWere) {
    ShopScreen g;
    g.ui().OpenPopUp(EPopUpType::IllustPopup, "Illust_marisol_02", 0);
    auto* pop = g.ui().Entry(EPopUpType::IllustPopup)->GetComponent<IllustPop>();
    g.ui().CloseAllPopUP();
    // The first opening, with type 0, turned the picture by 90 degrees. Type 7 is neither 0 nor 1,
    // so the sprite changes but the 90 stays. The same IllustPop serves both openings, which is
    // why the pointer fetched before still holds.
    g.ui().OpenPopUp(EPopUpType::IllustPopup, "Illust_piers_01", 7);
    EXPECT_NEAR(pop->illust->transform().LocalEulerAngles().z, 90, 0.01f);
    EXPECT_EQ(pop->illust->sprite, "Graphic/Image_Illust/Illust_piers_01");
}

// A second tap on what is already chosen must not take the choice back:
// each list's toggles form a group that always keeps its chosen one.
TEST(ShopChoice, ATapOnTheChosenToggleAgainKeepsItChosenInTheWardrobeAndTheMusicList) {
    ShopScreen g;
    g.user().PurchaseCostumeItem("costume_schmitz_01");
    g.OpenWardrobe();
    g.tw.Frames(2);
    eng::Object* schmitz = &g.Entry("Schmitz", "Costume01").toggle->object();
    // The first tap chooses the costume, the second lands on the one already chosen; both must
    // leave it on.
    for (int tap = 0; tap < 2; ++tap) {
        ASSERT_TRUE(g.tw.TapOn(schmitz)) << tap;
        g.tw.Frames(1);
        EXPECT_TRUE(On(g.Entry("Schmitz", "Costume01"))) << tap;
    }
    g.CloseWardrobe();
    // Read from the file after the close, so the choice is shown to have outlived the second tap
    // and not just to look right on screen.
    EXPECT_EQ(SaveLoadData::LoadCostumeData().schmitz, "Costume01");

    g.OpenMusic();
    g.tw.Seconds(1);
    ShopBgmItem& row = g.Row("bgm0052");
    // The same two taps on the music list; the track must also be the stored lobby music at the
    // end.
    for (int tap = 0; tap < 2; ++tap) {
        ASSERT_TRUE(g.tw.TapOn(&row.uiToggle->object())) << tap;
        g.tw.Frames(1);
        EXPECT_TRUE(row.uiToggle->isOn) << tap;
    }
    EXPECT_EQ(g.user().disposableData.lobbyBGM, "bgm0052");
}
