// The gallery screen as a player meets it: cells revealed by clears and
// bought for coins, rare cells revealed by their four linked cells, the
// page's lock icon and bonus stage, the cover of the second page, the
// one-time notice, the viewer and the video panel.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ResourceManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/AdsManager.h"
#include "meta/gallery/GalleryDataList.h"
#include "meta/gallery/GalleryPop.h"
#include "meta/gallery/GalleryUI.h"
#include "shell/ShellFixture.h"
#include "engine/ui/Selectable.h"
#include "room/Stage.h"
#include "ui/BuyPop.h"

using namespace qmhtest;
namespace fs = std::filesystem;

namespace {

// The ordinary cells of the first page. Together with gallery_bg_rare01 to gallery_bg_rare08 they
// make the 14 codes that the tests grant to own the whole page.
const char* const kPage1[] = {"gallery_bg_study", "gallery_bg_hall", "gallery_bg_tower", "gallery_bg_dining",
                              "gallery_bg_library", "gallery_bg_garden"};

// Puts the gallery on top of the booted shell. With boot set, the constructor already ends in the
// main menu; without it, the caller must call Boot and ToMainMenu, which leaves room to place save
// files first.
struct Gallery : Shell {
    explicit Gallery(bool boot = true, const std::string& lang = "en") : Shell(boot, lang) {
        if (boot) ToMainMenu();
    }
    UserData& user() { return *state().GetUser(); }
    // Clear and Own write straight into the data in memory. The tests call them before Enter, so
    // that the screen is first shown with that state; changes made while it is open go through
    // PurchaseGalleryItem or the buy popup.
    void Clear(const std::string& stage) { state().GetSavedGameData().clearedStageData.push_back(stage); }
    void Own(const std::string& code) { user().purchasedGalleryItems.push_back(code); }
    // Into the gallery from the main menu, the one-time notice closed.
    void Enter() {
        QMCore::Get<SceneLoadManager>()->SceneLoadNormal("Gallery", EGameFlow::Gallery, ESceneFadeType::FadeInOut);
        // Waits for the scene, the end of the load and the end of the fade, so that a following
        // tap meets a settled screen. A failed ASSERT leaves Enter only, not the test that called
        // it.
        ASSERT_GE(Until([&] { return At("Gallery") && !QMCore::Get<SceneLoadManager>()->IsLoadingScene && !ui().IsFading(); }), 0);
        ui().CloseAllPopUP();
        tw.Frames(1);
    }
    // Gives null both when the cell is missing and when it carries another kind of component, so
    // asking for CutInfo on a rare cell does not find it.
    template <class T> T* CellOf(const std::string& code) {
        eng::Object* o = tw.Find("Cell_" + code);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Dereferences without a check, so the page must exist in the loaded scene.
    GalleryDataList& Page(const std::string& name) { return *tw.Find(name)->GetComponent<GalleryDataList>(); }
    GalleryPop& Viewer() { return *ui().Entry(EPopUpType::GalleryPopup)->GetComponent<GalleryPop>(); }
    // An unset reference counts as off. ActiveSelf reads the object's own flag.
    static bool On(const eng::Ref<eng::Object>& o) { return o && o->ActiveSelf(); }
    // Returns "?" for a missing object or text, so a comparison fails with a readable value
    // instead of a crash.
    static std::string TextOf(eng::Object* o) {
        auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
        return t ? t->text : "?";
    }
    // The look as (question mark, picture, lock mark, coin tag).
    static std::string Look(const GalleryCell& c) {
        // Each mark has a fixed place, with a dash when off: "-PLC" is a picture with lock and
        // coin tag, "?---" a bare question mark.
        return std::string(On(c.unknownObj) ? "?" : "-") + (On(c.imageObj) ? "P" : "-") + (On(c.lockObj) ? "L" : "-") +
               (On(c.coinTObj) ? "C" : "-");
    }
};

}  // namespace

TEST(Gallery, ACellLooksAndAnswersATapByItsClearAndItsOwnership) {
    // The field opens names the expected popup and counts only when opensSomething is true.
    struct Case { bool cleared, owned; const char* look; EPopUpType opens; bool opensSomething; };
    const Case cases[] = {
        {false, false, "?---", EPopUpType::BuyPopup, false},  // a question mark that ignores taps
        {true, false, "-PLC", EPopUpType::BuyPopup, true},    // offered for coins
        {false, true, "-P--", EPopUpType::GalleryPopup, true},  // owned shows whatever the clear
        {true, true, "-P--", EPopUpType::GalleryPopup, true},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so no clear, purchase or open popup carries over to the
        // next.
        Gallery g;
        if (c.cleared) g.Clear("Chapter0_Stage1");
        if (c.owned) g.Own("gallery_bg_study");
        g.Enter();
        CutInfo* cell = g.CellOf<CutInfo>("gallery_bg_study");
        ASSERT_TRUE(cell);
        const std::string why = std::string("cleared ") + (c.cleared ? "yes" : "no") + ", owned " + (c.owned ? "yes" : "no");
        EXPECT_EQ(Gallery::Look(cell->cell), c.look) << why;
        EXPECT_EQ(cell->cell.unknownCheck, !c.cleared && !c.owned) << why;
        // The tap must land even on the unrevealed cell; what differs there is that no popup
        // follows.
        ASSERT_TRUE(g.tw.TapOn(&cell->object())) << why;
        g.tw.Frames(1);
        EXPECT_EQ(g.ui().PopUpList.size(), c.opensSomething ? 1u : 0u) << why;
        if (c.opensSomething) EXPECT_TRUE(g.IsOpen(c.opens)) << why;
        // The buy popup must also have been given this cell's own type and code, or the player
        // would be offered something else.
        if (c.opens == EPopUpType::BuyPopup && c.opensSomething) {
            auto& buy = *g.ui().Entry(EPopUpType::BuyPopup)->GetComponent<BuyPop>();
            EXPECT_EQ(buy.itemType, ETotalItemType::Gallery);
            EXPECT_EQ(buy.itemCode, "gallery_bg_study");
        }
    }
}

TEST(Gallery, BuyingARevealedCellOpensItOnTheNextFrameAndItsPriceFitsTheFirstClearsCoins) {
    Gallery g;
    g.Clear("Chapter0_Stage1");
    g.state().SetCurrentCoin(400);
    g.Enter();
    CutInfo* cell = g.CellOf<CutInfo>("gallery_bg_study");
    const CoinItem* item = QMCore::RESOURCE()->GetCoinItemInfo("gallery_bg_study");
    ASSERT_TRUE(cell && item);
    // The cheapest track costs 300 of the 400 a first clear leaves.
    EXPECT_LE(item->coinPrice, 100);
    // The tag on the cell must show the price from the catalogue, the same one that is taken off
    // below.
    EXPECT_EQ(Gallery::TextOf(cell->cell.coinTObj->transform().Find("Price")), std::to_string(item->coinPrice));
    ASSERT_TRUE(g.tw.TapOn(&cell->object()));
    g.tw.Frames(1);
    g.ui().Entry(EPopUpType::BuyPopup)->GetComponent<BuyPop>()->BuyBtnClick();
    // The coins are gone as soon as the click returns, while the cell's look is checked only after
    // a frame has run.
    EXPECT_EQ(g.state().currentCoin(), 400 - item->coinPrice);
    g.tw.Frames(1);
    EXPECT_EQ(Gallery::Look(cell->cell), "-P--");
}

TEST(Gallery, ARareCellTurnsBuyableTheFrameAfterItsFourthLinkedPurchase) {
    Gallery g;
    // Three of the four linked cells are owned before the screen opens, so the rare cell starts
    // one short.
    for (const char* code : {"gallery_bg_study", "gallery_bg_hall", "gallery_bg_tower"}) g.Own(code);
    g.Enter();
    RareCutInfo* rare = g.CellOf<RareCutInfo>("gallery_bg_rare01");
    ASSERT_TRUE(rare);
    // Asserted before the fourth link is read by index.
    ASSERT_EQ(rare->cutInfos.size(), 4u);
    EXPECT_EQ(rare->cutInfos[3]->cell.productKey, "gallery_bg_dining");
    EXPECT_EQ(Gallery::Look(rare->cell), "?---");
    // Bought with the screen already open, so the cell has to notice the change by itself on the
    // next frame.
    g.user().PurchaseGalleryItem("gallery_bg_dining");
    g.tw.Frames(1);
    // All four links owned makes the rare cell buyable, not owned: picture, lock and price tag
    // replace the question mark.
    EXPECT_EQ(Gallery::Look(rare->cell), "-PLC");
    EXPECT_TRUE(rare->cell.lockCheck);
    EXPECT_FALSE(rare->cell.unknownCheck);
    // Owned itself, it opens; it stays open frame after frame.
    g.user().PurchaseGalleryItem("gallery_bg_rare01");
    g.tw.Frames(2);
    EXPECT_EQ(Gallery::Look(rare->cell), "-P--");
}

TEST(Gallery, APageWithOneCodeMissingKeepsItsLockAndThePlayButtonLoadsTheBonusStageOnceAllAreOwned) {
    Gallery g;
    for (const char* code : kPage1) g.Own(code);
    // Two digits with a leading zero give the codes rare01 to rare08. Their order matters, since
    // the last one pushed is taken off again below.
    for (int i = 1; i <= 8; ++i) g.Own(fmt::format("gallery_bg_rare{:02d}", i));
    g.user().purchasedGalleryItems.pop_back();  // gallery_bg_rare08 missing
    g.Enter();
    GalleryDataList& page = g.Page("Page1");
    EXPECT_TRUE(page.DlcLockCheck());
    EXPECT_TRUE(page.dlcLockIcon->ActiveSelf());
    EXPECT_TRUE(g.Page("Page2").lockPage->ActiveSelf()) << "the second page is covered while the first is incomplete";
    eng::Object* play = g.tw.Find("Page1")->transform().Find("Play");
    ASSERT_TRUE(g.tw.TapOn(play));
    // Time for a wrongly started load to show itself before the scene is checked.
    g.tw.Seconds(1);
    EXPECT_TRUE(g.At("Gallery"));
    EXPECT_TRUE(g.tw.Logged("gallery: page \"Page1\" is not all owned"));
    // The last missing code. One frame later the lock icon of the first page and the cover of the
    // second must both be gone, without entering the screen again.
    g.user().PurchaseGalleryItem("gallery_bg_rare08");
    g.tw.Frames(1);
    EXPECT_FALSE(page.dlcLockIcon->ActiveSelf());
    EXPECT_FALSE(g.Page("Page2").lockPage->ActiveSelf());
    ASSERT_TRUE(g.tw.TapOn(play));
    g.tw.TapOn(play);  // a second tap while the load begins changes nothing
    // The loading screen is awaited first and the stage after it, so a load that went straight to
    // the stage would fail here.
    EXPECT_GE(g.Until([&] { return g.At("Loading"); }, 600), 0) << "through the loading screen";
    EXPECT_GE(g.Until([&] { return g.At("Gallery_Stage1"); }, 3000), 0);
    EXPECT_EQ(g.state().GetCurrentGameFlow(), EGameFlow::Stage);
}

TEST(Gallery, TheOneTimeNoticeShowsOnceAndNotAgainAfterARestart) {
    // Holds the save files between the two fixtures, which stand for two runs of the game.
    fs::path kept = MakeTempFolder("gallery-notice");
    {
        Gallery g;
        // Loads the scene directly because Enter closes all popups and would take the notice away
        // before it could be seen.
        QMCore::Get<SceneLoadManager>()->SceneLoadNormal("Gallery", EGameFlow::Gallery, ESceneFadeType::FadeInOut);
        ASSERT_GE(g.Until([&] { return g.At("Gallery") && g.IsOpen(EPopUpType::MessagePopup); }), 0);
        EXPECT_TRUE(g.user().disposableData.dlc2PopupCheck);
        g.ui().CloseAllPopUP();
        // Back into the gallery in the same run: no notice.
        g.Enter();
        g.Enter();
        EXPECT_FALSE(g.IsOpen(EPopUpType::MessagePopup));
        // Copied inside the block, while the first fixture and its data folder still exist.
        fs::copy(g.tw.dataDir(), kept, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // Built without booting, so the kept files are in place before Boot runs.
    Gallery again(false);
    fs::copy(kept, again.tw.dataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    again.Boot();
    again.ToMainMenu();
    EXPECT_TRUE(again.user().disposableData.dlc2PopupCheck);
    // Again without Enter, so a notice that wrongly came back would stay open. The five frames
    // after the load give it time to appear.
    QMCore::Get<SceneLoadManager>()->SceneLoadNormal("Gallery", EGameFlow::Gallery, ESceneFadeType::FadeInOut);
    ASSERT_GE(again.Until([&] { return again.At("Gallery") && !QMCore::Get<SceneLoadManager>()->IsLoadingScene; }), 0);
    again.tw.Frames(5);
    EXPECT_FALSE(again.IsOpen(EPopUpType::MessagePopup));
    fs::remove_all(kept);
}

namespace {
// Makes one picture per overlay name, where an empty name means a picture without overlay. The
// background names alternate and the overlay's x is 10 times the index, so the third one is at 20.
std::vector<GalleryCutData> Pictures(std::initializer_list<const char*> overlays) {
    std::vector<GalleryCutData> out;
    int i = 0;
    for (const char* o : overlays) {
        GalleryCutData d;
        d.name = i % 2 ? "StudyLamp" : "Gallery_StudyNight";
        d.subName = o;
        d.subPos = {float(10 * i), 20, 0};
        out.push_back(d);
        ++i;
    }
    return out;
}
// What the viewer shows: the background pictures shown, and for each shown overlay copy its slot.
std::string Shown(GalleryPop& v) {
    // Two groups of kPictures characters, backgrounds first and overlays after the space. A digit
    // is the slot shown and a dot one that is hidden or has no copy: "012.. ..2.." means three
    // backgrounds with the overlay of slot 2.
    std::string s;
    for (int i = 0; i < GalleryPop::kPictures; ++i) s += v.bgBtns[size_t(i)]->ActiveSelf() ? char('0' + i) : '.';
    s += " ";
    for (int i = 0; i < GalleryPop::kPictures; ++i) {
        eng::Object* o = v.subBacks[size_t(i)].get();
        s += o && o->ActiveSelf() ? char('0' + i) : '.';
    }
    return s;
}
}  // namespace

TEST(GalleryViewer, ThreeBackgroundsShowTheTopOneFirstEachTapRemovesOneAndTheFirstCloses) {
    Gallery g;
    // The middle picture has no overlay, so stepping down to it must show none.
    g.ui().OpenPopUp(EPopUpType::GalleryPopup, "BG", Pictures({"Gallery/Overlay_Lantern", "", "Gallery/Overlay_Moth"}));
    GalleryPop& v = g.Viewer();
    ASSERT_TRUE(g.IsOpen(EPopUpType::GalleryPopup));
    EXPECT_EQ(Shown(v), "012.. ..2..");
    // Copies for slots 0 and 2 exist from the opening on, though just the top one is shown.
    EXPECT_EQ(v.OverlayCopies(), 2);
    EXPECT_TRUE(v.bgSubFrame->ActiveSelf());
    EXPECT_EQ(v.subBacks[2]->transform().Parent(), v.bgSubFrame.get());
    // From the overlay's subPos: 10 times index 2.
    EXPECT_EQ(v.subBacks[2]->GetComponent<eng::RectTransform>()->anchoredPosition.x, 20);
    // The overlay lies over the picture, so it must let the tap through to the background button,
    // which handles it.
    EXPECT_FALSE(v.subBacks[2]->GetComponent<eng::Image>()->catchTouches);
    EXPECT_EQ(v.bgImages[1]->GetComponent<eng::Image>()->sprite, "Graphic/Image_Background/StudyLamp");
    g.tw.Frames(1);
    ASSERT_TRUE(g.tw.TapOn(v.bgBtns[2].get()));
    g.tw.Frames(1);
    // After the first tap only the next picture is on: slot 0 is switched off too, and slot 1 has
    // no overlay.
    EXPECT_EQ(Shown(v), ".1... .....");
    ASSERT_TRUE(g.tw.TapOn(v.bgBtns[1].get()));
    g.tw.Frames(1);
    // The copy made for slot 0 at the opening appears once its own background is reached.
    EXPECT_EQ(Shown(v), "0.... 0....");
    g.tw.Frames(1);
    ASSERT_TRUE(g.tw.TapOn(v.bgBtns[0].get()));
    g.tw.Frames(1);
    EXPECT_FALSE(g.IsOpen(EPopUpType::GalleryPopup));
    EXPECT_EQ(v.OverlayCopies(), 0);
    // The frame itself must be empty as well, so no copy is left hanging in the tree.
    EXPECT_EQ(v.bgSubFrame->transform().ChildCount(), 0u);
}

TEST(GalleryViewer, OnePictureClosesOnTheFirstTapAndCutScenesShowTheLastPictureOnly) {
    Gallery g;
    g.ui().OpenPopUp(EPopUpType::GalleryPopup, "BG", Pictures({"Gallery/Overlay_Cat"}));
    GalleryPop& v = g.Viewer();
    EXPECT_EQ(Shown(v), "0.... 0....");
    g.tw.Frames(1);
    ASSERT_TRUE(g.tw.TapOn(v.bgBtns[0].get()));
    g.tw.Frames(1);
    EXPECT_FALSE(g.IsOpen(EPopUpType::GalleryPopup));
    EXPECT_EQ(v.bgSubFrame->transform().ChildCount(), 0u);

    std::vector<GalleryCutData> cuts(2);
    cuts[0].name = "Gallery_Letter";
    cuts[1].name = "Gallery_Key";
    g.ui().OpenPopUp(EPopUpType::GalleryPopup, "CUT", cuts);
    EXPECT_TRUE(v.typeCheck);
    // Unlike backgrounds, which are all on at first, cut scenes start with the last picture alone,
    // and a tap on it brings up the one before.
    EXPECT_FALSE(v.cutBtns[0]->ActiveSelf());
    EXPECT_TRUE(v.cutBtns[1]->ActiveSelf());
    EXPECT_EQ(v.cutImages[1]->GetComponent<eng::Image>()->sprite, "Graphic/Image_Cutscene/Gallery_Key");
    EXPECT_FALSE(v.bgCopyRight->ActiveSelf());
    g.tw.Frames(1);  // laid out, so the picture can be found on screen
    ASSERT_TRUE(g.tw.TapOn(v.cutBtns[1].get()));
    g.tw.Frames(1);
    EXPECT_TRUE(v.cutBtns[0]->ActiveSelf());
    g.tw.TapOn(v.cutBtns[0].get());
    g.tw.Frames(1);
    EXPECT_FALSE(g.IsOpen(EPopUpType::GalleryPopup));
}

TEST(GalleryViewer, NoOverlayCopyIsLeftAfterAnyCloseNorBeforeTheNextOpening) {
    enum Close { Button, AllPopUps, ReopenedOpen };
    // The value of how is printed with each failure: 0 for the button, 1 for closing all popups
    // and 2 for opening again.
    for (Close how : {Button, AllPopUps, ReopenedOpen}) {
        Gallery g;
        g.ui().OpenPopUp(EPopUpType::GalleryPopup, "BG", Pictures({"Gallery/Overlay_Lantern", "Gallery/Overlay_Moth"}));
        GalleryPop& v = g.Viewer();
        ASSERT_EQ(v.OverlayCopies(), 2) << how;
        g.tw.Frames(1);  // laid out, so the close button can be found on screen
        if (how == Button) {
            eng::Object* close = g.ui().Entry(EPopUpType::GalleryPopup)->transform().Find("Close");
            ASSERT_TRUE(g.tw.TapOn(close));
        } else if (how == AllPopUps) {
            g.ui().CloseAllPopUP();
        } else {
            // Opened again while open: the first opening's copies go.
            g.ui().OpenPopUp(EPopUpType::GalleryPopup, "BG", Pictures({"", "Gallery/Overlay_Cat"}));
            // The new opening has one overlay among its two pictures. Had the first opening's two
            // copies stayed, the count would be 3.
            EXPECT_EQ(v.OverlayCopies(), 1);
        }
        g.tw.Frames(2);
        // The reopened viewer is still open and keeps its one overlay; after a real close nothing
        // may remain.
        const int left = how == ReopenedOpen ? 1 : 0;
        EXPECT_EQ(int(v.bgSubFrame->transform().ChildCount()), left) << how;
        EXPECT_EQ(g.IsOpen(EPopUpType::GalleryPopup), how == ReopenedOpen) << how;
    }
}

TEST(GalleryViewer, TheNoticeMarkFollowsTheLanguageAndChineseGetsTheEnglishOne) {
    struct Case { const char* lang; const char* sprite; };
    for (Case c : {Case{"ko", "Graphic/Gallery/Notice_Kor"}, Case{"en", "Graphic/Gallery/Notice_Eng"},
                   Case{"ja", "Graphic/Gallery/Notice_Jap"}, Case{"zh", "Graphic/Gallery/Notice_Eng"}}) {
        Gallery g(true, c.lang);
        g.ui().OpenPopUp(EPopUpType::GalleryPopup, "BG", Pictures({""}));
        GalleryPop& v = g.Viewer();
        EXPECT_EQ(v.bgCopyRight->GetComponent<eng::Image>()->sprite, c.sprite) << c.lang;
        // The mark for cut scenes is checked on a background opening too, so both follow the
        // language at once.
        EXPECT_EQ(v.cutCopyRight3->GetComponent<eng::Image>()->sprite, c.sprite) << c.lang;
    }
}

TEST(Gallery, TheVideoPanelFollowsAViewAndItsButtonStartsOne) {
    Gallery g;
    g.Enter();
    // Gives the video time to load, which the next line requires.
    g.tw.Seconds(1);
    ASSERT_TRUE(AdsManager::instance && AdsManager::instance->IsVideoLoaded());
    GalleryUI* screen = g.tw.Find("Canvas")->GetComponent<GalleryUI>();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->videoPanel.objADReady->ActiveSelf());
    // The ready mark is a child of the button, so its parent is what gets tapped.
    eng::Object* button = screen->videoPanel.objADReady->transform().Parent();
    ASSERT_TRUE(g.tw.TapOn(button));
    g.tw.Frames(2);
    EXPECT_TRUE(g.tw.Logged("ads stand-in: video opens"));
    EXPECT_EQ(g.state().currencyCount(), 9);
    g.tw.Seconds(0.2);
    EXPECT_FALSE(screen->videoPanel.objADReady->ActiveSelf()) << "charging after a view";
    EXPECT_TRUE(screen->videoPanel.objADCharging->ActiveSelf());
    // The text is searched for the counter alone, so the wording around it may change.
    EXPECT_NE(Gallery::TextOf(screen->videoPanel.rewardCountText.get()).find("(1/10)"), std::string::npos);
    // After one view the first reward mark is on and the second still off.
    EXPECT_TRUE(screen->videoPanel.rewardCountObj[0]->ActiveSelf());
    EXPECT_FALSE(screen->videoPanel.rewardCountObj[1]->ActiveSelf());
}

TEST(Gallery, TheBonusStageLoadsThroughTheLoadingScreenRecordsNothingAndItsClearReturnsToTheGallery) {
    Gallery g;
    for (const char* code : kPage1) g.Own(code);
    for (int i = 1; i <= 8; ++i) g.Own(fmt::format("gallery_bg_rare{:02d}", i));
    // Writes the wallet file now, so there is something to compare with at the end; an empty file
    // would make that check worthless.
    g.user().SaveValidateData();
    g.Enter();
    // Read after Enter, so that anything saved on the way in belongs to the baseline and not to
    // the bonus stage.
    const std::string progress = g.FileBytes(SaveLoadData::dataFile_v2), wallet = g.FileBytes(SaveLoadData::validateForm);
    const int coins = g.state().currentCoin();
    ASSERT_FALSE(wallet.empty());
    ASSERT_TRUE(g.tw.TapOn(g.tw.Find("Page1")->transform().Find("Play")));
    ASSERT_GE(g.Until([&] { return g.At("Loading"); }, 600), 0);
    ASSERT_GE(g.Until([&] { return g.At("Gallery_Stage1") && !QMCore::Get<SceneLoadManager>()->IsLoadingScene; }, 3000), 0);
    g.tw.Seconds(2);
    // Set while the bonus stage is running; the checks at the end show that neither clear, coins
    // nor files changed.
    EXPECT_TRUE(g.state().DlcNotSavaCheck);
    Stage* stage = g.state().GetCurrentStage<Stage>();
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->key, "Gallery_Stage1");
    // The room played as a player would (points from the top-left, as in a screenshot).
    auto tap = [&](float x, float y, double wait) {
        // The tap's y is counted from the bottom of a 720-high screen, so the point (640, 600) is
        // sent as (640, 120).
        g.tw.Tap(x, 720 - y);
        g.tw.Seconds(wait);
    };
    g.tw.Seconds(2);
    for (int i = 0; i < 4; ++i) tap(640, 600, 1);  // the opening's two lines
    g.tw.Seconds(2);
    EXPECT_TRUE(g.tw.Logged("dialogue Gallery_Stage1_Opening ended"));
    // The door is tried before the puzzle is solved and must answer as locked. The same point is
    // tapped again after the easel and then clears the stage.
    tap(971, 360, 3);
    EXPECT_TRUE(g.tw.Logged("interaction StudioDoor_Locked"));
    tap(424, 324, 2);  // the easel
    EXPECT_TRUE(g.tw.Logged("mini-game FindPiers"));
    tap(640, 600, 1);
    EXPECT_TRUE(g.tw.Logged("dialogue Mini_FindPiers_Start ended"));
    // Three picks on one row finish the mini-game; the longer wait after the last lets the clear
    // be logged.
    tap(748, 338, 0.3);
    tap(316, 338, 0.3);
    tap(964, 338, 2.5);
    EXPECT_TRUE(g.tw.Logged("mini-game clear FindPiers"));
    tap(60, 660, 4);  // the board's exit
    EXPECT_TRUE(g.tw.Logged("interaction Easel_Solved"));
    tap(971, 360, 6);
    EXPECT_TRUE(g.tw.Logged("stage clear Gallery_Stage1"));
    g.tw.Seconds(3.1);  // the panel's button shows after its fade and stay
    eng::Object* button = g.tw.Find("ClearBtn");
    ASSERT_TRUE(button);
    // Clicked through the component rather than by a tap at a screen position.
    button->GetComponent<eng::Button>()->Click();
    ASSERT_GE(g.Until([&] { return g.At("Gallery") && !QMCore::Get<SceneLoadManager>()->IsLoadingScene; }, 600), 0);
    EXPECT_EQ(g.state().GetCurrentGameFlow(), EGameFlow::Gallery);
    // The stage was cleared just now, yet it must not count as cleared in the player's progress.
    EXPECT_FALSE(g.state().IsAlreadyClear("Gallery_Stage1"));
    EXPECT_EQ(g.state().currentCoin(), coins);
    // Compared byte for byte, so even a rewrite with one changed value would be noticed.
    EXPECT_EQ(g.FileBytes(SaveLoadData::dataFile_v2), progress) << "the progress file is untouched";
    EXPECT_EQ(g.FileBytes(SaveLoadData::validateForm), wallet) << "the wallet file is untouched";
}
