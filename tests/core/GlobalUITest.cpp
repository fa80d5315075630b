/*
 * Drives the pop-up layer of the HUDNew scene and checks which pop-ups are open, how they stack
 * and draw, where touches land and how long fades take. Layer loads the scene, keeps the GlobalUI
 * pointer and replaces two kinds with probes that write down how they were opened. Tests then act
 * through that pointer and read back the open state, PopUpList, the blocker's place among its
 * siblings or fadeAlpha. Fades are awaited from a component's routine, which marks the frame on
 * which each one ends.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Renderer.h"
#include "harness/TestWorld.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include "ui/GlobalUI.h"

using namespace qmhtest;

namespace {
// Records which opening overload reached it.
class ProbePop : public PopUp {
    ENG_COMPONENT(ProbePop)
public:
    std::vector<std::string> calls;
    int updates = 0;
    // Overwritten on each entry, so it tells whether the object was already active at the latest
    // one; opening has to activate before it enters.
    bool activeWhenEntered = false;
    void EnterPopUp() override { Note("()"); }
    void EnterPopUp(const std::string& t, float v) override { Note("(" + t + "," + std::to_string(static_cast<int>(v)) + ")"); }
    void EnterPopUp(const InvenItem& i) override { Note("item " + i.key); }
    void EnterPopUp(const std::vector<std::string>& s) override { Note("list " + std::to_string(s.size())); }
    void EnterPopUp(ETotalItemType t, const std::string& k) override { Note(std::string(eng::EnumName(t)) + " " + k); }
    void EnterPopUp(const std::string& t, const std::vector<GalleryCutData>& d) override {
        Note("gallery " + t + " " + std::to_string(d.size()));
    }
    void UpdatePopup() override { ++updates; }
    void Note(std::string s) {
        activeWhenEntered = object().ActiveInHierarchy();
        calls.push_back(std::move(s));
    }
};
ENG_REGISTER_COMPONENT(ProbePop, PopUp);

struct Layer {
    TestWorld tw;
    GlobalUI* ui = nullptr;
    Layer() {
        tw.LoadAsset("HUDNew");
        ui = GlobalUI::instance.get();
        // Probes replace the stand-in pop-ups of two kinds.
        for (EPopUpType k : {EPopUpType::MessagePopup, EPopUpType::Hint}) {
            eng::Object* o = ui->Entry(k);
            // The original goes before the probe comes, so the entry does not keep two pop-ups,
            // and the frame run after the loop lets the change settle before a test opens
            // anything.
            eng::Destroy(o->GetComponent<PopUp>());
            o->AddComponent<ProbePop>();
        }
        tw.Frames(1);
    }
    ProbePop* Probe(EPopUpType k) { return ui->Entry(k)->GetComponent<ProbePop>(); }
};
}  // namespace

TEST(GlobalUI, EveryEntryStartsHiddenAndEachOverloadReachesItsEnter) {
    Layer l;
    ASSERT_NE(l.ui, nullptr);
    for (int i = 0; i < GlobalUI::kKinds; ++i) EXPECT_FALSE(l.ui->IsOpen(static_cast<EPopUpType>(i))) << i;
    auto k = EPopUpType::MessagePopup;
    l.ui->OpenPopUp(k);
    l.ui->OpenPopUp(k, std::string("NoHintCoupon"));
    l.ui->OpenPopUp(k, std::string("x"), 2.0f);
    l.ui->OpenPopUp(k, InvenItem{"key01", {}, {}, {}, {}});
    l.ui->OpenPopUp(k, std::vector<std::string>{"a", "b"});
    l.ui->OpenPopUp(k, ETotalItemType::Hint, "hint_01");
    l.ui->OpenPopUp(k, std::string("BG"), std::vector<GalleryCutData>(3));
    EXPECT_EQ(l.Probe(k)->calls, (std::vector<std::string>{"()", "(NoHintCoupon,0)", "(x,2)", "item key01", "list 2",
                                                            "Hint hint_01", "gallery BG 3"}));
    EXPECT_TRUE(l.Probe(k)->activeWhenEntered);
    // Refilled each time, stacked once.
    EXPECT_EQ(l.ui->PopUpList.size(), 1u);
}

TEST(GlobalUI, StackClosesFromTheTopAndAKindOpenedTwiceIsStackedOnce) {
    Layer l;
    l.ui->OpenPopUp(EPopUpType::Hint);
    l.ui->OpenPopUp(EPopUpType::MessagePopup);
    l.ui->OpenPopUp(EPopUpType::MessagePopup);
    EXPECT_EQ(l.ui->PopUpList.size(), 2u);
    // Hint lies beneath the message here, so its count of 1 shows that the update goes down the
    // stack and not just to the top.
    l.ui->UpdateOpenPopup();
    EXPECT_EQ(l.Probe(EPopUpType::Hint)->updates, 1);
    l.ui->ClosePopUp();
    EXPECT_FALSE(l.ui->IsOpen(EPopUpType::MessagePopup));
    EXPECT_TRUE(l.ui->IsOpen(EPopUpType::Hint));
    l.ui->ClosePopUp();
    EXPECT_FALSE(l.ui->IsOpen(EPopUpType::Hint));
    EXPECT_TRUE(l.ui->PopUpList.empty());
    l.ui->ClosePopUp();  // empty: nothing
}

TEST(GlobalUI, ABlockerSitsUnderTheTopmostPopUpAndTheNewestPopUpDrawsOverTheOlder) {
    Layer l;
    eng::Object* b = l.ui->Blocker();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->ActiveSelf());
    // Sibling order decides both what draws over what and what a touch meets first, so the checks
    // compare positions: hint, blocker, options, fade.
    auto index = [](eng::Object* o) { return o->transform().SiblingIndex(); };
    // The hint pop-up comes after the options in the scene; opened later, the options draw over it.
    l.ui->OpenPopUp(EPopUpType::Hint);
    l.ui->OpenPopUp(EPopUpType::Option);
    eng::Object* hint = l.ui->Entry(EPopUpType::Hint);
    eng::Object* option = l.ui->Entry(EPopUpType::Option);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_LT(index(hint), index(b));
    EXPECT_EQ(index(b) + 1, index(option));
    EXPECT_LT(index(option), index(l.ui->Entry(EPopUpType::FadeInOut)));
    l.tw.Frames(1);
    eng::Graphic* hit = l.tw.world().GetSystem<eng::UISystem>().HitTest({30, 30});  // a corner beside every panel
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->object(), b);
    l.tw.Tap(30, 30);  // does nothing
    EXPECT_EQ(l.ui->PopUpList.size(), 2u);
    l.ui->ClosePopUp();
    // With the options closed the blocker moves back down to sit directly beneath the hint, now
    // the topmost.
    EXPECT_EQ(index(b) + 1, index(hint));
    l.ui->CloseAllPopUP();
    EXPECT_FALSE(b->ActiveSelf());
}

TEST(GlobalUI, ClosingOneKindLeavesTheOthersAndTheItemPopUpLetsTapsThrough) {
    Layer l;
    l.ui->OpenPopUp(EPopUpType::ItemGet, InvenItem{"ring", {}, {}, {}, {}});
    l.ui->OpenPopUp(EPopUpType::Hint);
    // Closes the lower of two stacked pop-ups, so the entry is taken from beneath the top; the
    // hint still needs the blocker.
    l.ui->ClosePopUpOf(EPopUpType::ItemGet);
    EXPECT_FALSE(l.ui->IsOpen(EPopUpType::ItemGet));
    EXPECT_TRUE(l.ui->IsOpen(EPopUpType::Hint));
    l.ui->ClosePopUpOf(EPopUpType::ItemGet);  // not on the stack: nothing
    EXPECT_EQ(l.ui->PopUpList.size(), 1u);
    EXPECT_TRUE(l.ui->Blocker()->ActiveSelf());
    l.ui->CloseAllPopUP();
    // The reaction that opened it waits for a tap anywhere.
    l.ui->OpenPopUp(EPopUpType::ItemGet, InvenItem{"ring", {}, {}, {}, {}});
    l.tw.Frames(1);
    EXPECT_FALSE(l.ui->Blocker()->ActiveSelf());
    EXPECT_EQ(l.tw.world().GetSystem<eng::UISystem>().HitTest({30, 30}), nullptr);
}

TEST(GlobalUI, CloseAllEndsTheTermsAndCompareButLeavesTheStageClearPanel) {
    Layer l;
    l.ui->OpenTermOfServicePop();
    l.ui->OpenDataComparePop();
    l.ui->OpenStageClearPop("Chapter1_Stage1");
    l.ui->OpenInformationPopUp("info", 0);
    l.ui->OpenPopUp(EPopUpType::Hint);
    // Opening the terms lowers this flag and closing raises it again, even when they are closed
    // along with the rest.
    EXPECT_FALSE(l.ui->IsTermOfServicePopEnd);
    l.ui->CloseAllPopUP();
    EXPECT_TRUE(l.ui->IsTermOfServicePopEnd);
    EXPECT_TRUE(l.ui->IsDataComparePopEnd);
    EXPECT_FALSE(l.ui->IsOpen(EPopUpType::Infomation));
    EXPECT_FALSE(l.ui->IsOpen(EPopUpType::Hint));
    // Still open while PopUpList is empty: the stage clear panel is not held on the stack, so
    // closing the stack does not reach it.
    EXPECT_TRUE(l.ui->IsOpen(EPopUpType::StageClear));
    EXPECT_TRUE(l.ui->PopUpList.empty());
}

TEST(GlobalUI, OpeningAKindWithoutAPopUpLogsAndDoesNothing) {
    Layer l;
    l.ui->OpenPopUp(EPopUpType::Notice);
    EXPECT_FALSE(l.ui->IsOpen(EPopUpType::Notice));
    EXPECT_TRUE(l.ui->PopUpList.empty());
    EXPECT_TRUE(l.tw.Logged("has no pop-up to open"));
}

namespace {
class FadeCaller : public eng::Component {
    ENG_COMPONENT(FadeCaller)
public:
    std::vector<std::pair<std::string, std::int64_t>> marks;
    // Waits for each fade to finish before noting the frame, so the difference between the two
    // marks is the length of the second fade.
    eng::Routine Run(float inTime, float outTime, float inTarget = 1) {
        GlobalUI* ui = GlobalUI::instance.get();
        co_await ui->OpenFadeIn(inTarget, inTime);
        marks.emplace_back("covered", world().time().frameCount);
        co_await ui->OpenFadeOut(0, outTime);
        marks.emplace_back("clear", world().time().frameCount);
    }
};
ENG_REGISTER_COMPONENT(FadeCaller, eng::Component);
}  // namespace

TEST(GlobalUI, FadesRunOverTheirTimeAndEndOneFrameAfterReachingTheirAlpha) {
    Layer l;
    auto* c = eng::CreateObject("Caller")->AddComponent<FadeCaller>();
    auto start = l.tw.world().time().frameCount;
    c->StartRoutine(c->Run(0.5f, 0.5f));
    // The routine has run up to its first wait by the time StartRoutine returns, so the overlay is
    // open before a frame has passed.
    EXPECT_FLOAT_EQ(l.ui->fadeAlpha, 0.0f);  // a cover restarts from clear
    EXPECT_TRUE(l.ui->IsOpen(EPopUpType::FadeInOut));
    l.tw.Frames(15);
    // 15 frames are 0.25 s, half of the 0.5 s fade, hence alpha 0.5.
    EXPECT_NEAR(l.ui->fadeAlpha, 0.5f, 0.02f);
    l.tw.Frames(80);
    ASSERT_EQ(c->marks.size(), 2u);
    // 30 frames of 1/60 s to reach alpha 1, then one more frame.
    EXPECT_NEAR(static_cast<double>(c->marks[0].second - start), 31.0, 1.0);
    EXPECT_NEAR(static_cast<double>(c->marks[1].second - c->marks[0].second), 31.0, 1.0);
    EXPECT_FALSE(l.ui->IsOpen(EPopUpType::FadeInOut));
}

TEST(GlobalUI, ZeroTimeOrHopelessFadesEndInTheSameFrame) {
    Layer l;
    auto* c = eng::CreateObject("Caller")->AddComponent<FadeCaller>();
    auto frame = l.tw.world().time().frameCount;
    c->StartRoutine(c->Run(0, 0));
    // No frame has been run, so both awaits must have finished inside StartRoutine.
    ASSERT_EQ(c->marks.size(), 2u);
    EXPECT_EQ(c->marks[1].second, frame);
    auto* d = eng::CreateObject("Caller2")->AddComponent<FadeCaller>();
    // From 0 to a target of 0 there is no distance to cover, so a speed worked out from it is 0
    // and waiting on it would never end; the fade has to finish at once.
    d->StartRoutine(d->Run(0.5f, 0, /*inTarget*/ 0));  // a cover with no speed
    EXPECT_EQ(d->marks.size(), 2u);
    EXPECT_FLOAT_EQ(l.ui->fadeAlpha, 0.0f);
}

TEST(GlobalUI, ReviewFeedKeepsRowsAndRemoveEmptiesTheContainer) {
    Layer l;
    l.ui->AddDialogue("Marisol", "Hello");
    l.ui->AddNarration("The door creaks.");
    ASSERT_EQ(l.ui->reviewRows.size(), 2u);
    EXPECT_TRUE(l.ui->reviewRows[1].narration);
    eng::Object* row = eng::CreateObject("Row", l.ui->objDialContainer.get());
    // A child below the row checks that the container is emptied even when its rows have children
    // of their own.
    eng::CreateObject("Deep", row);
    l.ui->RemoveDialContainer();
    l.tw.Frames(1);
    EXPECT_EQ(l.ui->objDialContainer->transform().ChildCount(), 0u);
    EXPECT_TRUE(l.ui->reviewRows.empty());
}

TEST(GlobalUI, AHeadlessScreenshotShowsAnOpenPopUpOverTheFade) {
    Layer l;
    l.ui->OpenPopUp(EPopUpType::MessagePopup, std::string("NoHintCoupon"));
    l.tw.Frames(15);  // the open effect settles
    auto file = l.tw.dataDir() / "layer.png";
    // Input and picture get the same size, so positions laid out for the screen match pixels in
    // the image.
    l.tw.world().input().screenWidth = 640;
    l.tw.world().input().screenHeight = 360;
    ASSERT_TRUE(eng::RenderWorldToPng(l.tw.world(), 640, 360, file));
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr);
    // The conversion fixes the byte order to red, green, blue, alpha whatever format the file
    // loaded as, so index 0 is red and 2 is blue.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    // Rows are pitch bytes apart, which may exceed width times 4, and a pixel is 4 bytes: (5, 5)
    // is at 5 * pitch + 20.
    auto at = [&](int x, int y) { return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4; };
    const Uint8* centre = at(320, 200);  // the panel's light background, below its title
    EXPECT_GT(centre[0], 200);
    EXPECT_GT(centre[2], 180);
    const Uint8* corner = at(5, 5);  // outside the panel: nothing drawn there
    EXPECT_LT(corner[0], 100);
    SDL_FreeSurface(s);
}
