// The mini-game base on a small room: entering, the clear record and the
// fail road.
#include <gtest/gtest.h>

#include <algorithm>

#include "minigames/framework/MiniGame.h"
#include "room/RoomFixture.h"

using namespace qmhtest;

namespace {
// The opener's reaction targets 501, so the id is set here over whatever the caller passed. The
// camera starts inactive and is not referenced by the board's JSON, so the board has to find it
// among its children by itself.
Stage* RoomWithMiniGame(RoomGame& g, json mini) {
    json opener = json::array({Inter("Open", json::array({React("MiniGame", {{"targetMiniGame", 501}})}), json::array(), false)});
    json scene = RoomScene("Chapter1_Stage2", View(10, "A", true, Trigger(100, "Opener", 0, 0, opener)));
    mini["type"] = "MiniGame";
    mini["id"] = 501;
    scene["objects"].push_back({{"id", 500},
                                {"name", "Mini"},
                                {"components", {mini}},
                                {"children", {{{"id", 502}, {"name", "Cam"}, {"active", false}, {"components", {{{"type", "MiniGameCamera"}}}}}}}});
    return g.Play(scene);
}
MiniGame* Game(RoomGame& g) { return g.tw.Find("Mini")->GetComponent<MiniGame>(); }
}  // namespace

TEST(MiniGameLifecycle, TheFirstActivationOnlyMarksAndEnteringFindsTheInactiveCameraAndTurnsItsInputOn) {
    RoomGame g;
    RoomWithMiniGame(g, {{"key", "M"}, {"startDialogueKey", "Hello"}});
    // Read before the tap: loading the room has not used up the first-enable mark.
    EXPECT_TRUE(Game(g)->IsFirstEnable);
    g.TapWorld(0, 0);
    // Two seconds leave time for the way into the board, after which the flow and the camera can
    // be checked.
    g.tw.Seconds(2);
    EXPECT_EQ(g.state().GetCurrentGameFlow(), EGameFlow::MiniGame);
    ASSERT_TRUE(Game(g)->minigameCamera);
    EXPECT_TRUE(Game(g)->minigameCamera->CanInput);
}

TEST(MiniGameLifecycle, ASolveRecordsTheClearOnceAndASecondSolveRecordsNothing) {
    RoomGame g;
    Stage* s = RoomWithMiniGame(g, {{"key", "M"}});
    g.TapWorld(0, 0);
    g.tw.Seconds(2);
    MiniGame* m = Game(g);
    EXPECT_TRUE(m->RecordClear());
    // The flag is dropped by hand so that the second call has something to restore. That call
    // returns false because the key is already recorded, but it still sets GameClear.
    m->GameClear = false;
    EXPECT_FALSE(m->RecordClear());
    EXPECT_TRUE(m->GameClear);
    EXPECT_TRUE(s->IsMiniGameClear("M"));
    const std::vector<std::string> saved = g.Saved();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "MiniGameClear,M"), 1);
    EXPECT_TRUE(g.tw.Logged("mini-game clear M"));
}

TEST(MiniGameLifecycle, WhileAStageIsRebuiltTheDialogueGateIsClosed) {
    RoomGame g;
    EXPECT_TRUE(MiniGame::DialogueGate());
    // The gate closes only on the two flags together: a load from saved data that is not yet
    // complete. Completing the load opens it again while LoadSavedData stays true.
    g.state().LoadSavedData = true;
    g.state().StageLoadComplete = false;
    EXPECT_FALSE(MiniGame::DialogueGate());
    g.state().StageLoadComplete = true;
    EXPECT_TRUE(MiniGame::DialogueGate());
}
