// The dialogue, clear, fail and leaving roads of a mini-game inside a room,
// the load check of a malformed board, and the test stand of a board run alone.
#include <gtest/gtest.h>

#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/MiniGame.h"
#include "minigames/framework/MiniGameTestStand.h"
#include "room/DialogueSeam.h"
#include "room/RoomFixture.h"

using namespace qmhtest;

namespace {
// A board whose rule is one authored flag; it counts its resets.
class ProbeBoard : public MiniGame {
    ENG_COMPONENT(ProbeBoard)
public:
    bool solved = false;
    // Handed to ResetOnDisable: when true, the deactivation that belongs to the board's own
    // start-up does not count as leaving.
    bool swallowFirst = false;
    int pieces = 1;
    int resets = 0;
    void Fields(eng::FieldVisitor& v) override {
        // The base reads the shared fields such as the key and the dialogue keys. Without this
        // call the tests' JSON would set only the three fields below.
        MiniGame::Fields(v);
        v("solved", solved);
        v("swallowFirst", swallowFirst);
        v("pieces", pieces);
    }
    void OnFirstFrame() override {
        // Exactly one piece is accepted, so a test makes the board malformed by authoring any
        // other number. The check comes before FinishInit, so its result is known when the
        // start-up ends.
        BoardCheck(*this).Exactly("pieces", static_cast<size_t>(pieces), 1).Done();
        FinishInit();
    }
    void OnDisable() override { ResetOnDisable(swallowFirst); }
    void ResetMiniGame() override {
        ++resets;
        GameClear = false;
    }
    void CheckGameClear() override { FinishCheck(solved); }
};
}  // namespace
ENG_REGISTER_COMPONENT(ProbeBoard, MiniGame);

namespace {
json MiniObject(json board) {
    // The id must be 501, the target of the opener in MiniRoom, and the type must match the class
    // registered above.
    board["type"] = "ProbeBoard";
    board["id"] = 501;
    return {{"id", 500},
            {"name", "Mini"},
            {"components", {board}},
            {"children", {{{"id", 502}, {"name", "Cam"}, {"components", {{{"type", "MiniGameCamera"}, {"id", 503}}}}}}}};
}

struct MiniRoom : RoomGame {
    std::vector<std::string> played;  // dialogue keys, in order
    explicit MiniRoom(json board) {
        json opener = json::array({Inter("Open", json::array({React("MiniGame", {{"targetMiniGame", 501}})}), json::array(), false)});
        json scene = RoomScene("Chapter1_Stage2", View(10, "A", true, Trigger(100, "Opener", 0, 0, opener)));
        scene["objects"].push_back(MiniObject(std::move(board)));
        Play(scene);
        tw.Frames(2);
        // The seam is shared by the whole program, so the old function is kept first and put back
        // in the destructor. The replacement captures this and would dangle if it outlived the
        // room.
        saved_ = DialogueSeam::StartDialogue();
        // Each dialogue lasts one second of play.
        DialogueSeam::StartDialogue() = [this](const std::string& key, const std::string&) {
            played.push_back(key);
            // The routine runs on the stage, and its handle lets the caller wait for the end of
            // the dialogue as it would for a real one.
            return stage()->StartRoutine(OneSecond());
        };
    }
    ~MiniRoom() { DialogueSeam::StartDialogue() = saved_; }
    static eng::Routine OneSecond() { co_await eng::Seconds(1); }
    ProbeBoard& board() { return *tw.Find("Mini")->GetComponent<ProbeBoard>(); }
    // Also false while the board has no camera bound, so a test can ask at any time.
    bool CamInput() { return board().minigameCamera && board().minigameCamera->CanInput; }
    bool Shown(const eng::Ref<eng::Object>& o) { return o && o->ActiveInHierarchy(); }
    void Enter() {
        TapWorld(0, 0);
        tw.Seconds(1);
    }
    void Leave() {
        stage()->ChangePrevScene(false);
        tw.Seconds(1.5f);
    }

private:
    std::function<eng::RoutineHandle(const std::string&, const std::string&)> saved_;
};
}  // namespace

TEST(MiniGameRoads, EveryEntryPlaysTheStartDialogueWithTheCameraOffUntilItEnds) {
    MiniRoom g({{"key", "M"}, {"startDialogueKey", "Hello"}, {"OnGameUI", false}});
    for (int entry = 1; entry <= 2; ++entry) {
        g.TapWorld(0, 0);
        // Half a second falls inside the one-second dialogue, and the further 1.5 seconds below
        // pass its end. The two samples therefore see the camera and the bar before and after.
        g.tw.Seconds(0.5f);
        EXPECT_EQ(g.played.size(), static_cast<size_t>(entry));
        EXPECT_FALSE(g.CamInput()) << "entry " << entry;
        EXPECT_FALSE(g.Shown(g.hud().objMiniGame)) << "the bar hides while the dialogue plays";
        g.tw.Seconds(1.5f);
        EXPECT_TRUE(g.CamInput());
        EXPECT_TRUE(g.Shown(g.hud().objMiniGame));
        g.Leave();
    }
    EXPECT_EQ(g.played, (std::vector<std::string>{"Hello", "Hello"}));
}

TEST(MiniGameRoads, TheClearShowsTheMarkAtOnceOrAfterItsDialogueAndOnlyADialogueFreezesThePieces) {
    struct Case {
        std::string clearKey;
        // With no key there is no dialogue and the camera keeps its input. With "Done" it stays
        // off even after the dialogue has ended.
        bool camAfter;
    } cases[] = {{"", true}, {"Done", false}};
    for (const Case& c : cases) {
        MiniRoom g({{"key", "M"}, {"solved", true}, {"clearDialogueKey", c.clearKey}, {"OnGameUI", false}});
        g.Enter();
        g.board().CheckGameClear();
        g.tw.Seconds(2);
        EXPECT_TRUE(g.board().GameClear);
        EXPECT_TRUE(g.Shown(g.hud().objMiniClear)) << c.clearKey;
        EXPECT_EQ(g.CamInput(), c.camAfter) << c.clearKey;
        EXPECT_EQ(g.played.size(), c.clearKey.empty() ? 0u : 1u);
        // A second solve in the same load shows nothing again.
        g.hud().ResetMiniGameUI();
        g.board().CheckGameClear();
        g.tw.Seconds(2);
        EXPECT_FALSE(g.Shown(g.hud().objMiniClear)) << c.clearKey;
    }
}

TEST(MiniGameRoads, AFailResetsAtOnceOrAfterItsDialogueWithTheCameraBackOn) {
    for (std::string failKey : {"", "Oops"}) {
        MiniRoom g({{"key", "M"}, {"failDialogueKey", failKey}});
        g.Enter();
        // Start-up has already reset this board once, since swallowFirst is false, so only the
        // difference from here on is compared.
        const int before = g.board().resets;
        g.board().GameFailRoutine();
        g.tw.Frames(1);
        // After one frame the reset has happened only if there is no dialogue. With "Oops" it must
        // wait, and two seconds later both cases stand at exactly one.
        EXPECT_EQ(g.board().resets - before, failKey.empty() ? 1 : 0) << failKey;
        g.tw.Seconds(2);
        EXPECT_EQ(g.board().resets - before, 1) << failKey;
        EXPECT_TRUE(g.CamInput()) << failKey;
    }
}

TEST(MiniGameRoads, LeavingResetsAndASwallowingBoardIgnoresOnlyItsOwnInitDeactivation) {
    for (bool swallow : {false, true}) {
        MiniRoom g({{"key", "M"}, {"swallowFirst", swallow}});
        EXPECT_FALSE(g.tw.Find("Mini")->ActiveSelf());
        const int afterInit = g.board().resets;
        // The board is switched off once while the room starts. A plain board counts that as a
        // reset and a swallowing one does not.
        EXPECT_EQ(afterInit, swallow ? 0 : 1);
        for (int round = 1; round <= 2; ++round) {
            g.Enter();
            EXPECT_EQ(g.state().GetCurrentGameFlow(), EGameFlow::MiniGame);
            g.Leave();
            // Each leave adds exactly one: the plain board goes 1, 2, 3 and the swallowing one 0,
            // 1, 2. Only the first deactivation is skipped.
            EXPECT_EQ(g.board().resets, afterInit + round) << "swallow " << swallow;
        }
    }
}

TEST(MiniGameRoads, AMalformedBoardOpensInertWithItsExitShown) {
    // The rule is already solved and the exit button is authored off, so the checks below show
    // that being inert overrides both.
    MiniRoom g({{"key", "Broken"}, {"pieces", 3}, {"solved", true}, {"OnExitButton", false}});
    EXPECT_TRUE(g.board().IsInert());
    EXPECT_TRUE(g.tw.Logged("mini-game Broken (Mini): pieces: 3 authored, 1 needed"));
    g.Enter();
    EXPECT_TRUE(g.Shown(g.hud().objExitBtn));
    EXPECT_FALSE(g.CamInput());
    g.board().CheckGameClear();
    EXPECT_FALSE(g.board().RecordClear());
    EXPECT_FALSE(g.board().GameClear);
    EXPECT_FALSE(g.stage()->IsMiniGameClear("Broken"));
}

TEST(MiniGameRoads, TheTestStandEntersABoardRunAloneAndDrivesItsCheckAndReset) {
    TestWorld tw;
    json board = MiniObject({{"key", "Alone"}, {"solved", true}, {"OnCheckButton", true}});
    json scene{{"objects", {board, {{"template", "Templates/MiniGameTestStand"}}}}};
    tw.Load("Mini_Alone", scene.dump());
    tw.Frames(5);
    ASSERT_TRUE(tw.Find("Mini")->ActiveSelf());
    auto& b = *tw.Find("Mini")->GetComponent<ProbeBoard>();
    EXPECT_TRUE(b.minigameCamera && b.minigameCamera->CanInput);
    // 720 - 664 turns a height measured from one edge of the 720-pixel screen into 56 from the
    // other. The tap at x = 1040 is the stand's check button and the one at x = 1190 its reset.
    tw.Tap(1040, 720 - 664);
    tw.Frames(2);
    EXPECT_TRUE(b.GameClear);
    EXPECT_TRUE(tw.Logged("mini-game clear Alone"));
    EXPECT_EQ(tw.Find("Status")->GetComponent<eng::Text>()->text, "Solved");
    // Counted just before the tap, so resets made while the stand entered the board do not matter.
    const int resets = b.resets;
    tw.Tap(1190, 720 - 664);
    tw.Frames(2);
    EXPECT_EQ(b.resets, resets + 1);
    EXPECT_FALSE(b.GameClear);
}

TEST(MiniGameRoads, TheTestStandHidesItsCheckButtonWhenTheBoardHasNoCheck) {
    TestWorld tw;
    json board = MiniObject({{"key", "NoCheck"}, {"solved", true}});
    json scene{{"objects", {board, {{"template", "Templates/MiniGameTestStand"}}}}};
    tw.Load("Mini_NoCheck", scene.dump());
    tw.Frames(5);
    // The board must be open here, or the tap below would change nothing for the wrong reason.
    ASSERT_TRUE(tw.Find("Mini")->ActiveSelf());
    auto& b = *tw.Find("Mini")->GetComponent<ProbeBoard>();
    // The same spot as the check button in the test before. The board is solved, so a button still
    // there would clear it.
    tw.Tap(1040, 720 - 664);
    tw.Frames(2);
    EXPECT_FALSE(b.GameClear);
    EXPECT_FALSE(tw.Logged("mini-game clear NoCheck"));
    const int resets = b.resets;
    tw.Tap(1190, 720 - 664);
    tw.Frames(2);
    // The reset still answers, which shows that the stand is running and receives taps, and that
    // only the check is missing.
    EXPECT_EQ(b.resets, resets + 1);
}
