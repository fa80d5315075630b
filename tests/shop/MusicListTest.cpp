// The shop's music list: which rows can be bought or chosen, the refill
// after a purchase, the 15 s preview of long and short tracks, and choosing
// the lobby music.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "meta/shop/ProductInfo.h"
#include "ui/GameUIArt.h"
#include "shop/ShopFixture.h"

using namespace qmhtest;

namespace {
// A missing object counts as hidden, so an expected "shown" fails cleanly and does not crash.
bool Shown(const eng::Ref<eng::Object>& o) { return o && o->ActiveSelf(); }
// "?" stands for a missing object and so stays distinct from a text that is there but empty, which
// the last test expects.
std::string TextOf(const eng::Ref<eng::Object>& o) { return o ? o->GetComponent<eng::Text>()->text : "?"; }
bool ToggleOn(ShopBgmItem& r) { return r.uiToggle && r.uiToggle->isOn; }
}  // namespace

TEST(MusicList, TheFreeTracksCanBeChosenAndTheOthersBoughtAndAPurchaseRefillsTheRowsAtOnce) {
    ShopScreen g;
    g.OpenMusic();
    // Exactly the price of the track bought below, which is why the purse must end at 0.
    g.state().SetCurrentCoin(300);
    struct Case { const char* code; bool owned; };
    for (Case c : {Case{"bgm0001", true}, Case{"bgm0052", true}, Case{"bgm0002", false}, Case{"bgm0006", false}}) {
        // Each row shows one of the two buttons, never both: "choose" for an owned track, "buy"
        // for the others.
        ShopBgmItem& r = g.Row(c.code);
        EXPECT_EQ(Shown(r.objBGMSelect), c.owned) << c.code;
        EXPECT_EQ(Shown(r.objBGMBuy), !c.owned) << c.code;
        // The expected texts come from the catalogue, not from literals, so a changed name or
        // price there needs no change here.
        const CoinItem* item = QMCore::RESOURCE()->GetCoinItemInfo(c.code);
        EXPECT_EQ(TextOf(r.uiBGMName), item->NameIn(EGameLanuage::English)) << c.code;
        EXPECT_EQ(TextOf(r.uiBGMChapter), item->DescIn(EGameLanuage::English)) << c.code;
        EXPECT_EQ(TextOf(r.uiPrice), std::to_string(item->coinPrice)) << c.code;
    }
    // The buy pop-up refreshes the open shop: no frame runs in between.
    g.Buy(ETotalItemType::BGM, "bgm0002");
    EXPECT_EQ(g.state().currentCoin(), 0);
    // Looked up again after the purchase, since the refill is free to fill the rows anew.
    EXPECT_TRUE(Shown(g.Row("bgm0002").objBGMSelect));
    EXPECT_FALSE(Shown(g.Row("bgm0002").objBGMBuy));
}

TEST(MusicList, WithoutAShopThePurchaseSkipsTheRefreshAndIsOtherwiseTheSame) {
    Shell g;
    g.ToMainMenu();
    // Makes sure that the purchase really meets a missing shop; with one open it would repeat the
    // case above.
    ASSERT_FALSE(ShopUI::instance);
    g.state().SetCurrentCoin(300);
    g.ui().OpenPopUp(EPopUpType::BuyPopup, ETotalItemType::BGM, "bgm0002");
    g.ui().Entry(EPopUpType::BuyPopup)->GetComponent<BuyPop>()->BuyBtnClick();
    EXPECT_EQ(g.state().currentCoin(), 0);
    EXPECT_TRUE(g.state().GetUser()->IsInBGMItem("bgm0002"));
    EXPECT_TRUE(g.IsOpen(EPopUpType::GainPopup));
}

TEST(MusicList, TheLobbyTracksToggleIsOnAfterEveryFill) {
    ShopScreen g;
    g.OpenMusic();
    EXPECT_TRUE(ToggleOn(g.Row("bgm0001")));
    // The second value moves the choice back, so the toggle that was on must also go off. A code
    // that no row carries leaves every toggle off.
    for (const char* lobby : {"bgm0052", "bgm0001", "bgm9999"}) {
        g.user().disposableData.lobbyBGM = lobby;
        g.shop().RefreshShop();
        for (auto& r : g.list().shopBgmItemList) EXPECT_EQ(ToggleOn(*r), r->Code() == lobby) << lobby << " " << r->Code();
    }
}

TEST(MusicList, APreviewFollowsTheTrackAndStopsWithAFadeAfterFifteenSeconds) {
    struct Case { const char* code; bool longTrack; };
    for (Case c : {Case{"bgm0006", true}, Case{"bgm0002", false}}) {
        ShopScreen g;
        g.OpenMusic();
        // Opening the list fades the lobby music out; the wait keeps that fade from mixing with
        // the preview.
        g.tw.Seconds(1);
        ShopBgmItem& r = g.Row(c.code);
        r.PreviewBtnClick();
        g.tw.Seconds(6);
        ASSERT_TRUE(r.IsPreviewOn) << c.code;
        ASSERT_TRUE(g.music().clip) << c.code;
        // Checks the premise of the case: the track is longer or shorter than the preview, which
        // decides how the time is measured.
        EXPECT_EQ(g.sound().GetBGMLength() > r.previewTime, c.longTrack) << c.code;
        // Long: the play position; short: the counted physics time (the track loops).
        const float elapsed = c.longTrack ? g.sound().GetBGMTime() : r.addPreviewTime;
        // After 6 s the gauge stands near 6 / 15 = 0.4.
        EXPECT_NEAR(r.uiGage->fillAmount, elapsed / 15.0f, 0.02f) << c.code;
        EXPECT_NEAR(elapsed, 6.0f, 0.3f) << c.code;
        // 15.3 s in all: the preview has just ended with a full gauge, and the following 0.7 s
        // cover its fade.
        g.tw.Seconds(9.3);
        EXPECT_FALSE(r.IsPreviewOn) << c.code;
        EXPECT_FLOAT_EQ(r.uiGage->fillAmount, 1.0f) << c.code;
        g.tw.Seconds(0.7);
        EXPECT_FALSE(g.music().IsPlaying()) << c.code << ": faded out";
    }
}

TEST(MusicList, AnotherRowsPreviewResetsTheGauges) {
    ShopScreen g;
    g.OpenMusic();
    ShopBgmItem& first = g.Row("bgm0006");
    first.PreviewBtnClick();
    g.tw.Seconds(3);
    // 3 s give about 0.2, so the zero below comes from the reset and not from a preview that had
    // hardly begun.
    ASSERT_GT(first.uiGage->fillAmount, 0.1f);
    g.Row("bgm0003").PreviewBtnClick();
    // Checked without a frame in between: the second row's click itself stops and empties the
    // first.
    EXPECT_FALSE(first.IsPreviewOn);
    EXPECT_EQ(first.uiGage->fillAmount, 0.0f);
    EXPECT_EQ(first.addPreviewTime, 0.0f);
    EXPECT_TRUE(g.Row("bgm0003").IsPreviewOn);
}

TEST(MusicList, ChoosingNeedsTheToggleOnAndKeepsTheNewLobbyMusicPlayingThroughAPreview) {
    ShopScreen g;
    g.OpenMusic();
    g.tw.Seconds(1);
    ShopBgmItem& chosen = g.Row("bgm0052");
    // Off: nothing changes.
    chosen.uiToggle->SetIsOnWithoutNotify(false);
    // Called directly, as the click would, with the toggle off. Setting it without notifying kept
    // the change event from running first.
    chosen.SelectBGMClick();
    EXPECT_EQ(g.user().disposableData.lobbyBGM, "bgm0001");
    // During a long track's preview the player chooses another one.
    ShopBgmItem& preview = g.Row("bgm0006");
    preview.PreviewBtnClick();
    g.tw.Seconds(4);
    chosen.uiToggle->SetIsOn(true);  // the toggle's change event chooses
    EXPECT_EQ(g.user().disposableData.lobbyBGM, "bgm0052");
    // Read back from the save, so the choice lasts beyond this run.
    EXPECT_EQ(SaveLoadData::LoadDisposableData().lobbyBGM, "bgm0052");
    EXPECT_TRUE(g.tw.Logged("lobby music: bgm0052"));
    EXPECT_FALSE(preview.IsPreviewOn);
    // The stopped preview had about 11 s left. Waiting past that shows that its end no longer
    // fades out the music now playing.
    g.tw.Seconds(15);
    ASSERT_TRUE(g.music().clip);
    // The same clip as the lobby's, not merely some music: the preview's track must be gone.
    EXPECT_EQ(g.music().clip, g.sound().lobbyClip);
    EXPECT_TRUE(g.music().IsPlaying());
    EXPECT_GT(g.music().volume, 0.0f);
}

TEST(MusicList, OpeningTheListFadesTheMusicOutAndClosingItPlaysTheLobbyMusic) {
    ShopScreen g;
    g.tw.Seconds(1);
    ASSERT_TRUE(g.music().IsPlaying());
    const float before = g.music().volume;
    ASSERT_GT(before, 0.0f);
    g.OpenMusic();
    // In the middle of the fade: quieter than before but not yet silent. By 0.65 s it is over.
    g.tw.Seconds(0.25);
    EXPECT_GT(g.music().volume, 0.0f);
    EXPECT_LT(g.music().volume, before);
    g.tw.Seconds(0.4);
    EXPECT_FALSE(g.music().IsPlaying());
    g.CloseMusic();
    // One frame is enough for the lobby music to be back and audible, so the faded volume must be
    // restored too.
    g.tw.Frames(1);
    EXPECT_TRUE(g.music().IsPlaying());
    EXPECT_EQ(g.music().clip, g.sound().lobbyClip);
    EXPECT_GT(g.music().volume, 0.0f);
}

TEST(MusicList, ARowWhoseCodeTheCatalogueLacksShowsNothingAndCannotBeBought) {
    ShopScreen g;
    g.OpenMusic();
    ShopBgmItem& r = g.Row("bgm0003");
    // The row takes its code from ProductInfo when Init runs, so changing it there and filling
    // again imitates a wrong code in the scene.
    r.GetComponent<ProductInfo>()->itemCode = "bgm7777";
    r.Init();
    // Run twice on purpose: the log count below must stay at 1, so refilling a broken row does not
    // repeat its line.
    r.Init();
    EXPECT_EQ(TextOf(r.uiBGMName), "");
    EXPECT_EQ(TextOf(r.uiPrice), "");
    // The row stays in the list, but its buy button cannot be pressed, so no purchase starts for
    // an item without a price.
    EXPECT_FALSE(GameUIArt::Interactable(r.objBGMBuy.get()));
    EXPECT_EQ(eng::log::Count("ShopBgmItem: \"bgm7777\" is not in the coin-shop catalogue"), 1);
}
