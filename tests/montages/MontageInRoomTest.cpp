// The first montage in a room with the core: the exit shows only once the
// clear is recorded (and again at every later entry), the clear is recorded
// once, and the process dialogue plays as the last cut comes in.
#include <gtest/gtest.h>

#include "montages/MontageFixture.h"
#include "room/DialogueSeam.h"
#include "room/RoomFixture.h"

using namespace qmhtest;

namespace {
// The dialogue seam is shared by the whole test program, so the fixture keeps the real starter in
// `saved`, installs its own, and puts the real one back on destruction. The room is played before
// the swap, so `played` holds only what starts from then on.
struct MontageRoom : RoomGame {
    std::vector<std::string> played;
    std::function<eng::RoutineHandle(const std::string&, const std::string&)> saved;
    MontageRoom() {
        json opener = json::array({Inter("Open", json::array({React("MiniGame", {{"targetMiniGame", 700001}})}), json::array(), false)});
        json scene = RoomScene("Chapter1_Stage4", View(10, "A", true, Trigger(100, "Opener", 0, 0, opener)));
        scene["objects"].push_back(MontageRoot());
        Play(scene);
        tw.Frames(2);
        saved = DialogueSeam::StartDialogue();
        // The returned handle belongs to a real one-second routine, so a caller that waits for the
        // dialogue waits a second. The lambda captures this fixture and must not stay in the seam
        // after it is gone.
        DialogueSeam::StartDialogue() = [this](const std::string& key, const std::string&) {
            played.push_back(key);
            return stage()->StartRoutine(OneSecond());
        };
    }
    ~MontageRoom() { DialogueSeam::StartDialogue() = saved; }
    static eng::Routine OneSecond() { co_await eng::Seconds(1); }
    Mini_Montage1& game() { return *tw.Find("Mini_Montage1")->GetComponent<Mini_Montage1>(); }
    bool ExitShown() { return hud().objExitBtn && hud().objExitBtn->ActiveInHierarchy(); }
    void Enter() {
        TapWorld(0, 0);
        tw.Seconds(2.5);
    }
    void Leave() {
        stage()->ChangePrevScene(false);
        tw.Seconds(1.5);
    }
    int Records() {
        int n = 0;
        // Each exact match adds one, so a clear recorded twice gives 2 and not just true.
        for (const auto& s : Saved()) n += s == "MiniGameClear,Mini_Montage1";
        return n;
    }
};
}  // namespace

TEST(MontageInRoom, TheExitShowsOnlyAfterTheClearAndTheClearIsRecordedOnce) {
    MontageRoom g;
    Mini_Montage1& m = g.game();
    ASSERT_FALSE(m.IsInert());
    g.Enter();
    EXPECT_EQ(g.played, std::vector<std::string>{"Mini_Montage1_Start"});
    EXPECT_FALSE(g.ExitShown()) << "a montage is left only after its clear";
    for (int i = 0; i < 6; ++i) {
        m.FadeScreen();
        g.tw.Seconds(1 + 2 * m.fadeTime + 0.2);
    }
    ASSERT_EQ(m.nowCutCount, 6);
    EXPECT_EQ(g.played.back(), "Chapter1_Stage4_Process") << "the last cut brings the process dialogue";
    EXPECT_TRUE(g.state().StageLoadComplete);
    EXPECT_FALSE(g.ExitShown());
    MomDie& last = *m.PieceOn<MomDie>(6);
    last.gameClear = true;
    last.StartRoutine(last.BlockOut());
    // This wait stops 0.2 s before the black-out's full time and the next one ends 0.2 s after it,
    // so the two sets of checks enclose the moment of the record.
    g.tw.Seconds(0.5 + 2 + last.fadeTime - 0.2);
    EXPECT_FALSE(g.ExitShown()) << "not during the black-out";
    EXPECT_EQ(g.Records(), 0);
    g.tw.Seconds(0.4);
    EXPECT_EQ(g.Records(), 1);
    EXPECT_TRUE(m.GameSaved);
    EXPECT_TRUE(g.ExitShown());
    // A second clear test changes only GameClear.
    m.GameClear = false;
    m.CheckGameClear();
    g.tw.Seconds(1);
    EXPECT_TRUE(m.GameClear);
    EXPECT_EQ(g.Records(), 1);
    g.Leave();
    g.Enter();
    EXPECT_TRUE(g.ExitShown()) << "shown at every later entry";
    EXPECT_EQ(m.nowCutCount, 6);
}

TEST(MontageInRoom, AnEmptyProcessKeyPlaysNothingAndLeavesTheFlagAlone) {
    MontageRoom g;
    Mini_Montage1& m = g.game();
    m.processDialogueKey.clear();
    // In the test above the flag is true after the last cut, so it starts false here to make any
    // write to it visible.
    g.state().StageLoadComplete = false;
    g.Enter();
    for (int i = 0; i < 6; ++i) {
        m.FadeScreen();
        g.tw.Seconds(1 + 2 * m.fadeTime + 0.2);
    }
    EXPECT_EQ(m.nowCutCount, 6);
    EXPECT_FALSE(g.state().StageLoadComplete);
    // The one entry is the start dialogue, played on entering.
    EXPECT_EQ(g.played.size(), 1u);
}
