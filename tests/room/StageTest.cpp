// The stage and its views, the stage clear, the room cameras, the
// inventory and the HUD layouts.
#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "room/InventoryUI.h"
#include "room/PathCam.h"
#include "room/RoomFixture.h"
#include "room/StageCamera.h"

using namespace qmhtest;

namespace {
// A reaction that switches the stage to the view with this key.
json ToView(const std::string& key) { return React("StageSceneChange", {{"key", key}}); }
// The links run A to B to C, with each opener at (0, 0), so tapping the same spot twice walks from
// A to C, where nothing is left to tap. The view ids lie 30 apart because View also uses id + 1
// and id + 10 to id + 12; view 10, for instance, takes 10, 11, 20, 21 and 22.
json ThreeViews(const std::string& stageKey = "Chapter1_Stage2") {
    return RoomScene(stageKey, json::array({View(10, "A", true, Trigger(100, "ToB", 0, 0, json::array({Inter("AB", json::array({ToView("B")}))}))),
                                            View(40, "B", false, Trigger(200, "ToC", 0, 0, json::array({Inter("BC", json::array({ToView("C")}))}))),
                                            View(70, "C", false, json::array())}));
}
// Gives "-" while no view is shown, so a lost view turns up as a mismatch in the compared list and
// not as a null dereference.
std::string Shown(Stage* s) { return s->currentStageScene ? s->currentStageScene->key : std::string("-"); }
}  // namespace

TEST(StageViews, ForwardChangesPushAndBackStepsPopDownToTheFirstView) {
    RoomGame g;
    Stage* s = g.Play(ThreeViews());
    g.TapWorld(0, 0);
    // The view change needs time to finish before the next tap, which has to land on B's trigger
    // and not on A's.
    g.tw.Seconds(1);
    g.TapWorld(0, 0);
    g.tw.Seconds(1);
    std::vector<std::string> seen{Shown(s)};
    // One back step more than there are views to return to: C goes to B, B to A, and the third
    // step finds nothing left and must stay on A.
    for (int i = 0; i < 3; ++i) {
        s->ChangePrevScene(false);
        g.tw.Seconds(1);
        seen.push_back(Shown(s));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"C", "B", "A", "A"}));
    EXPECT_TRUE(g.tw.Find("A", true)->ActiveSelf());
    EXPECT_FALSE(g.tw.Find("B", true)->ActiveSelf());
    EXPECT_FALSE(g.tw.Find("C", true)->ActiveSelf());
}

TEST(StageViews, WithNoFirstViewChangesAndBackStepsDoNothing) {
    RoomGame g;
    // Neither view has IsFirst set, so the stage starts with no current view and both calls below
    // have nothing to leave.
    Stage* s = g.Play(RoomScene("Chapter1_Stage2", json::array({View(10, "A", false, json::array()), View(40, "B", false, json::array())})));
    EXPECT_EQ(s->currentStageScene.get(), nullptr);
    s->ChangeStageScene("B", false);
    s->ChangePrevScene(false);
    g.tw.Seconds(2);
    EXPECT_EQ(s->currentStageScene.get(), nullptr);
    EXPECT_TRUE(s->StageScenesStack.empty());
    EXPECT_TRUE(g.tw.Logged("no view is shown; the change to \"B\" is ignored"));
}

TEST(StageViews, ANewStageResetsTheRecordBeforeItsFirstStartInteraction) {
    RoomGame g;
    g.state().ClearStageData();
    // The record belongs to another stage and already holds "Old". Without a reset the list would
    // end as Old, Start; with a reset that came after the start interaction it would end empty.
    // Only a reset before it leaves just Start.
    g.state().SaveStage("Chapter3_Stage1");
    g.state().SaveInteraction("Old");
    g.Play(RoomScene("Chapter1_Stage2", View(10, "A", true, json::array(), json::array({Inter("Start", json::array())}))));
    EXPECT_EQ(*g.state().GetSavedStageData().currentStage, "Chapter1_Stage2");
    EXPECT_EQ(g.Saved(), (std::vector<std::string>{"Start"}));
}

TEST(StageClear, TheClearPaysRecordsShowsThePanelAndItsButtonGoesToStageSelect) {
    RoomGame g;
    // The clear button ends in a scene change, so the target needs a registered source; an empty
    // scene is enough, as only its name is checked.
    g.tw.world().RegisterSceneSource("StageSelect", json::parse(R"({"objects":[]})"));
    // ChangeState stands after Clear on purpose: it would set the box (component id 101, the
    // trigger's 100 plus 1) to Open if the list ran on past the clear.
    json list = json::array({Inter("Win", json::array({React("Clear"), React("ChangeState", {{"targetObject", 101}, {"targetState", "Open"}})}))});
    g.Play(RoomScene("Chapter1_Stage2", View(10, "A", true, Trigger(100, "Box", 0, 0, list))));
    // Read before the tap, so the check is on the 200 coins paid and does not depend on the
    // starting balance.
    const int coins = g.state().currentCoin();
    g.TapWorld(0, 0);
    g.tw.Frames(3);
    EXPECT_EQ(g.state().currentCoin(), coins + 200);
    EXPECT_TRUE(g.state().IsAlreadyClear("Chapter1_Stage2"));
    EXPECT_TRUE(g.state().IsClearedStage());
    EXPECT_EQ(g.Obj("Box")->objectState, EObjectState::None);  // the list was stopped
    EXPECT_EQ(g.input().GetInputMode(), EInputMode::Game);
    ASSERT_TRUE(GlobalUI::instance->IsOpen(EPopUpType::StageClear));
    eng::Object* button = g.tw.Find("ClearBtn");
    // The two waits bracket the moment the button appears: still hidden after about 2.9 seconds,
    // shown after about 3.1.
    g.tw.Seconds(2.9);
    EXPECT_FALSE(button->ActiveSelf());
    g.tw.Seconds(0.2);
    EXPECT_TRUE(button->ActiveSelf());
    button->GetComponent<eng::Button>()->Click();
    g.tw.Seconds(2);
    EXPECT_EQ(g.tw.world().ActiveScene()->Name(), "StageSelect");
}

TEST(StageClear, TheLastStageSkipsThePanelAndAGalleryStageReturnsToTheGalleryUnrecorded) {
    struct Case { const char* stage; const char* next; bool panel; bool recorded; };
    // The last stage is recorded, opens no panel and moves on to the stage selection without a
    // click. The gallery stage opens the panel and goes back to the gallery after the click, but
    // is not marked as cleared.
    for (const Case& c : {Case{"Chapter8_Stage3", "StageSelect", false, true}, Case{"Gallery_Stage1", "Gallery", true, false}}) {
        SCOPED_TRACE(c.stage);
        RoomGame g;
        for (const char* n : {"StageSelect", "Gallery"}) g.tw.world().RegisterSceneSource(n, json::parse(R"({"objects":[]})"));
        g.Play(RoomScene(c.stage, View(10, "A", true, Trigger(100, "Box", 0, 0, json::array({Inter("Win", json::array({React("Clear")}))})))));
        g.TapWorld(0, 0);
        EXPECT_EQ(GlobalUI::instance->IsOpen(EPopUpType::StageClear), c.panel);
        EXPECT_EQ(g.state().IsAlreadyClear(c.stage), c.recorded);
        g.tw.Seconds(3.1);  // the panel's button shows after its fade and stay
        if (c.panel) g.tw.Find("ClearBtn")->GetComponent<eng::Button>()->Click();
        g.tw.Seconds(2);
        EXPECT_EQ(g.tw.world().ActiveScene()->Name(), c.next);
    }
}

TEST(RoomCamera, AFixedCameraKeepsTheSixteenByNineWidth) {
    struct Case { float orth; int w, h; float size; };
    // On a wider screen the size shrinks by the ratio of the aspects: 5 * (1920/1080) /
    // (2340/1080) = 4.1026, which is expected as 4.1. Results are rounded to two decimals, and the
    // exact tie 0.125 goes to the even 0.12, not up to 0.13.
    for (const Case& c : {Case{5, 1920, 1080, 5}, Case{5, 2340, 1080, 4.1f}, Case{5, 1280, 720, 5},
                          Case{0.125f, 1920, 1080, 0.12f}, Case{0.135f, 1920, 1080, 0.14f}})
        EXPECT_FLOAT_EQ(StageCamera::FitOrthographicSize(c.orth, c.w, c.h), c.size) << c.orth << " " << c.w << "x" << c.h;
}

TEST(RoomCamera, PathProgressStepsBetweenSegments) {
    struct Case { int points, segment; float set; int wantSegment; float wantProgress; };
    // Four points make three segments, so index 2 is the last. The overshoot is not carried over:
    // 1.2 enters the next segment at 0.01, not at 0.2. It cannot enter at 0 either, since 0 on a
    // later segment means going back.
    const Case cases[] = {
        {4, 1, 1.2f, 2, 0.01f},   // past the end of a middle segment: on to the next
        {4, 2, 1.2f, 2, 1.0f},    // the last segment stops at its end
        {4, 0, -0.1f, 0, 0.0f},   // below 0 on the first segment stays at 0
        {4, 2, 0.0f, 1, 0.99f},   // 0 on a later segment goes back
        {2, 0, 1.5f, 0, 1.0f},    // two points: one segment only
        {4, 1, 0.5f, 1, 0.5f},
    };
    eng::World w;
    for (const Case& c : cases) {
        PathCam p;
        for (int i = 0; i < c.points; ++i) p.points.emplace_back(eng::Vec3{static_cast<float>(i), 0, 0}, eng::Quat{});
        // The segment has to be set before the progress, because SetCurProgress decides from the
        // current segment whether to step on, step back or clamp.
        p.currentWaypointIndex = c.segment;
        p.SetCurProgress(c.set);
        EXPECT_EQ(p.currentWaypointIndex, c.wantSegment) << c.set;
        EXPECT_FLOAT_EQ(p.curProgress, c.wantProgress) << c.set;
    }
}

TEST(RoomCamera, PickingGoesThroughTheShownViewsOrthographicOrPerspectiveCamera) {
    for (bool perspective : {false, true}) {
        SCOPED_TRACE(perspective ? "perspective" : "orthographic");
        RoomGame g;
        // Near and Far both lie at z 0; the names do not stand for depth. They sit on opposite
        // sides of the view's centre, so a mirrored or shifted projection would miss them.
        json scene = RoomScene("Chapter1_Stage2", View(10, "A", true, json::array({Trigger(100, "Near", 2, 1, json::array()),
                                                                                      Trigger(200, "Far", -3, -2, json::array())})));
        if (perspective) {
            // The path to the camera follows the layout View builds: children 0 and 1 are the two
            // triggers, child 2 is the pivot appended after them, and its only child holds the
            // Camera. Adding a trigger to this view moves the pivot's index.
            auto& cam = scene["objects"][0]["children"][2]["children"][0]["components"][0];
            cam["orthographic"] = false;
            cam["fieldOfView"] = 60;
        }
        g.Play(scene);
        eng::Camera* cam = g.stage()->currentStageScene->sceneCamera.get();
        ASSERT_NE(cam, nullptr);
        for (const char* name : {"Near", "Far"}) {
            // The touch point comes from the shown view's own camera, so the same check holds for
            // both projections without fixed pixel values.
            eng::Vec3 at = cam->WorldToScreenPoint(g.tw.Find(name)->transform().Position());
            g.input().Slot(EInputCommand::TouchEnd).Set(EInputState::Up, {at.x, at.y});
            EXPECT_EQ(g.input().PickingObject(), g.tw.Find(name));
        }
        // A point close to the screen corner, clear of both boxes, must pick nothing.
        g.input().Slot(EInputCommand::TouchEnd).Set(EInputState::Up, {5, 5});
        EXPECT_EQ(g.input().PickingObject(), nullptr);
    }
}

TEST(Inventory, TheSameKeyTwiceMakesTwoRowsAndSpendingRemovesTheSelectedOne) {
    RoomGame g;
    g.Play(RoomScene("Chapter1_Stage2", View(10, "A", true, json::array())));
    g.AddItem("Key");
    g.AddItem("Map");
    Inventory& inv = g.state().userInven();
    InventoryUI& bar = *g.hud().InvenUI;
    inv.AddInvenItem("Key");
    inv.AddInvenItem("Map");
    inv.AddInvenItem("Key");
    // No item text was added for this key, so it makes neither a row nor an inventory entry; the
    // counts below stay at 3.
    inv.AddInvenItem("Unknown");
    ASSERT_EQ(bar.objInventoryList.size(), 3u);
    EXPECT_EQ(inv.invenItemList.size(), 3u);
    // Kept only to compare addresses after the removal; it must not be dereferenced then, as the
    // row may be gone.
    eng::Object* second = bar.objInventoryList[2].get();
    // Selects the later of the two Key rows. Removing by key alone could take the first one, so
    // this shows that the selection decides.
    bar.Row(2)->ItemClick();
    EXPECT_TRUE(bar.SelectItemCheck("Key"));
    EXPECT_TRUE(GlobalUI::instance->IsOpen(EPopUpType::Infomation));
    inv.RemoveInvenItem(nullptr, "Key", {100, 100});
    ASSERT_EQ(bar.objInventoryList.size(), 2u);
    EXPECT_NE(bar.objInventoryList[0].get(), second);
    EXPECT_NE(bar.objInventoryList[1].get(), second);
    // The first Key row is still there, so the item counts as owned although one copy was spent.
    EXPECT_TRUE(inv.IsItemHave("Key"));
    EXPECT_FALSE(bar.IsSelectedItem);
    EXPECT_TRUE(g.hud().objSpendItem->ActiveSelf());
    // Spending something else drops the selection and every mark with it.
    bar.Row(0)->ItemClick();
    // Row 0, a Key, is selected while the Map in row 1 is spent. The Key row stays, but unselected
    // and unmarked.
    inv.RemoveInvenItem(nullptr, "Map", {});
    EXPECT_FALSE(bar.SelectItemCheck("Key"));
    EXPECT_FALSE(bar.Row(0)->objSelectMark->ActiveSelf());
    EXPECT_EQ(bar.Row(0)->listIndex, 0);
    inv.RemoveInvenItem(nullptr, "Nothing", {});
    EXPECT_EQ(inv.invenItemList.size(), 1u);
}

TEST(Hud, EachFlowLaysOutEveryElementAndKeepsWhatItKeeps) {
    RoomGame g;
    GameUI& h = g.hud();
    // The order here is the column order of the table strings below, so the two must change
    // together. In the Stage row, for example, the tenth cell "x" belongs to objExitBtn and the
    // eleventh, "k", to objSpendItem.
    const std::vector<eng::Ref<eng::Object>*> el{&h.objTopBar, &h.objInventory, &h.objCoin, &h.objPrevDial, &h.objHelp,
                                                 &h.objPause, &h.objSetting, &h.objPrevBtn, &h.objMiniGame, &h.objExitBtn,
                                                 &h.objSpendItem, &h.objMiniCheck, &h.objMiniReset};
    // 1 on, 0 off, k kept, x the exit flag.
    const std::vector<std::pair<EGameFlow, std::string>> table{
        {EGameFlow::Title, "0000000000000"},       {EGameFlow::MainMenu, "101000100000k"},
        {EGameFlow::StageSelect, "101000010000k"}, {EGameFlow::Gallery, "101000010000k"},
        {EGameFlow::Stage, "111111000xk0k"},       {EGameFlow::MiniGame, "000000001xkk1"},
        {EGameFlow::Loading, "000000000000k"},     {EGameFlow::Dialogue, "000000000000k"},
        {EGameFlow::MiniGameOnly, "101111000000k"}, {EGameFlow::Shop, "kkkkkkkkkkkkk"}};
    for (const auto& [flow, cells] : table) {
        // The loop below indexes the string by element, so a row of the wrong length has to stop
        // the test first.
        ASSERT_EQ(cells.size(), el.size());
        // Two passes with opposite starting states. One pass could not tell a kept element from
        // one that is set to the value it already had.
        for (bool mixed : {false, true}) {
            SCOPED_TRACE(std::string(eng::EnumName(flow)) + (mixed ? " from the opposite state" : ""));
            // A known mixed state: alternate elements on, the exit flag on.
            h.SetExitBtn(true);
            for (size_t i = 0; i < el.size(); ++i) (*el[i])->SetActive(((i % 2) == 0) != mixed);
            std::vector<bool> before;
            for (auto* e : el) before.push_back((*e)->ActiveSelf());
            // Not part of the table: it is switched on here because each flow must hide it, even
            // Shop, which keeps the thirteen elements as they are.
            h.objMiniClear->SetActive(true);
            h.SetGameUI(flow);
            for (size_t i = 0; i < el.size(); ++i) {
                const char c = cells[i];
                const bool want = c == '1' || (c == 'x' && h.IsExitBtnOn) || (c == 'k' && before[i]);
                EXPECT_EQ((*el[i])->ActiveSelf(), want) << "element " << i;
            }
            EXPECT_FALSE(h.objMiniClear->ActiveSelf());
            // The flag has to follow the real state of the element. In the Shop row the test
            // itself turns objMiniGame on in the first pass and off in the second, and the flag
            // must match both times.
            EXPECT_EQ(h.IsMiniGameHudOn, h.objMiniGame->ActiveSelf());
        }
    }
}

TEST(Hud, TheBackKeyReachesTheHudButtonsByFlowAndMode) {
    RoomGame g;
    for (const char* n : {"MainMenu"}) g.tw.world().RegisterSceneSource(n, json::parse(R"({"objects":[]})"));
    g.Play(RoomScene("Chapter1_Stage2", View(10, "A", true, json::array())));
    // One press of the back key and a frame for the HUD to react to it.
    auto back = [&] {
        g.tw.Key("back");
        g.tw.Frames(1);
    };
    GlobalUI& ui = *GlobalUI::instance;
    // In a stage, Game mode: pop-ups close, then the stage options open.
    ui.OpenPopUp(EPopUpType::Hint);
    back();
    // A single press does both: it closes the open hint and then opens the stage options.
    EXPECT_FALSE(ui.IsOpen(EPopUpType::Hint));
    EXPECT_TRUE(ui.IsOpen(EPopUpType::Option));
    // Event mode: only the closing.
    g.input().SetInputMode(EInputMode::Event);
    back();
    EXPECT_FALSE(ui.IsOpen(EPopUpType::Option));
    g.input().SetInputMode(EInputMode::Game);
    // Main menu: lobby options; other flows: nothing; stage selection: to the main menu.
    g.state().SetGameFlow(EGameFlow::MainMenu);
    back();
    EXPECT_TRUE(ui.IsOpen(EPopUpType::OptionLobby));
    // The lobby options are closed first, so that an empty list after the next press proves that
    // Shop opened nothing.
    ui.CloseAllPopUP();
    g.state().SetGameFlow(EGameFlow::Shop);
    back();
    EXPECT_TRUE(ui.PopUpList.empty());
    g.state().SetGameFlow(EGameFlow::StageSelect);
    back();
    g.tw.Seconds(2);
    EXPECT_EQ(g.tw.world().ActiveScene()->Name(), "MainMenu");
}

TEST(StageStart, AContinueFlagWithoutASaveStillLetsTheLoadingScreenGoOn) {
    RoomGame g;
    // Undoes the SetStageUnLoad call in RoomGame's constructor, so the stage starts as a continued
    // one with nothing to replay and must still report its loading as complete.
    g.state().SetStageLoad();  // asked to continue, but this stage has no save
    g.tw.LoadAsset("Chapter0_Stage1");
    g.tw.Frames(2);
    EXPECT_TRUE(g.state().StageLoadComplete);
}

TEST(RoomCamera, ResettingAPathCameraPutsItBackOnItsFirstSegment) {
    eng::World w;
    eng::Object* o = eng::CreateObject("PathPivot");
    auto* path = o->AddComponent<PathCam>();
    for (int i = 0; i < 4; ++i) path->points.emplace_back(eng::Vec3{static_cast<float>(i), 0, 0}, eng::Quat{});
    path->currentWaypointIndex = 0;
    path->curProgress = 0.25f;
    auto* cam = o->AddComponent<StageCamera>();
    cam->cameraType = ECameraType::Path;
    // Init comes after the path has its starting values, since segment 0 at 0.25 is the position
    // ResetCamera must bring back.
    cam->Init();
    path->currentWaypointIndex = 2;
    path->SetCurProgress(0.7f);
    cam->ResetCamera();
    EXPECT_EQ(path->currentWaypointIndex, 0);
    EXPECT_FLOAT_EQ(path->curProgress, 0.25f);
}

TEST(RoomCamera, ADragTurnsTheSurroundCameraByItsShareOfTheScreenWidth) {
    struct Case { int width; float angle; };
    // The drag is 128 pixels in both cases: a tenth of 1280 turns by 3.5 and a fifth of 640 by
    // 7.0, which is 35 for the full width.
    for (const Case& c : {Case{1280, 3.5f}, Case{640, 7.0f}}) {
        SCOPED_TRACE(c.width);
        RoomGame g;
        g.Play(ThreeViews());
        g.tw.world().input().screenWidth = c.width;
        auto* cam = eng::CreateObject("Pivot")->AddComponent<StageCamera>();
        cam->cameraType = ECameraType::Surround;
        GameInput& in = g.input();
        // The drag is written straight into the input state; the update is then called once by
        // hand, so the angle comes from exactly one step.
        in.touchEnable = true;
        in.IsDrag = true;
        in.Slot(EInputCommand::Drag).on = true;
        in.deltaPos = {128, 0};
        cam->UpdateSurroundCamera();
        EXPECT_FLOAT_EQ(cam->currentAngle, c.angle);
    }
}

TEST(TouchInput, TheDragDeltaScaledToTheBaseWidthIsStoredBack) {
    RoomGame g;
    g.tw.world().input().screenWidth = 640;
    GameInput& in = g.input();
    in.Slot(EInputCommand::Drag).on = true;
    in.deltaPos = {10, 4};
    // The unscaled read has to come first, because the scaled one overwrites deltaPos. At a width
    // of 640 the factor is 1280 / 640 = 2, applied to both axes: (10, 4) becomes (20, 8).
    EXPECT_EQ(in.GetInputDeltaPos(false), (eng::Vec2{10, 4}));
    EXPECT_EQ(in.GetInputDeltaPos(true), (eng::Vec2{20, 8}));
    EXPECT_EQ(in.deltaPos, (eng::Vec2{20, 8}));
}
