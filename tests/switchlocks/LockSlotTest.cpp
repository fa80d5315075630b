// The combination lock: the wheel's index arithmetic, its layout, turns up
// and down round the value list (wheels of one to five values), the combination
// check, presses during a turn, resets during a turn and the load check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "minigames/placement/switchlocks/Mini_LockSlot.h"
#include "room/RoomFixture.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
// Describes one wheel for the fixture. The start and correct numbers are positions in the value
// list and reach the slot as keys, so start 3 becomes "V3". A test that writes {5, 3, 2} gets five
// values, start 3, answer 2 and the default five items.
struct WheelSpec {
    int values = 5;
    int start = 0;
    int correct = 0;
    // The load check wants exactly five items whatever the number of values, so tests change this
    // only to make a wheel malformed.
    int items = 5;
};

json Wheel(int w, const WheelSpec& s) {
    // Each wheel owns a block of a hundred ids: wheel 0 starts at 300, wheel 1 at 400. Inside it
    // the slot is +1, the item nodes run from +10, their SlotItem components from +20, and the
    // buttons sit at +50 and +60. Ten or more items would make the node ids run into the component
    // ids.
    const int id = 300 + 100 * w;
    json values = json::array(), items = json::array(), refs = json::array();
    // Key and image end in the same number, which lets ExpectConsistent work out the sprite an
    // item should show from its valueIndex alone.
    for (int i = 0; i < s.values; ++i) values.push_back({{"key", "V" + std::to_string(i)}, {"image", "img/V" + std::to_string(i)}});
    for (int k = 0; k < s.items; ++k) {
        items.push_back(Node(id + 10 + k, "Item" + std::to_string(w) + std::to_string(k),
                             json::array({{{"type", "SpriteRenderer"}}, {{"type", "SlotItem"}, {"id", id + 20 + k}}})));
        // The slot refers to the SlotItem components, not to the nodes that carry them, hence +20
        // and not +10.
        refs.push_back(id + 20 + k);
    }
    json slot{{"type", "Slot"}, {"id", id + 1}, {"itemList", refs}, {"valueList", values},
              {"startValue", "V" + std::to_string(s.start)}, {"correctValue", "V" + std::to_string(s.correct)}};
    // Wheel 0 stands at x = -2 and wheel 1 at x = 2. Tests that tap the buttons rely on these
    // positions.
    const float x = -2.0f + 4 * w;
    return Node(id, "Wheel" + std::to_string(w), json::array({slot}),
                json::array({Node(id + 2, "Items" + std::to_string(w), json::array(), items),
                             Button(id + 50, "Up" + std::to_string(w), 0, 3, id + 1, "UpBtnClick"),
                             Button(id + 60, "Down" + std::to_string(w), 0, -3, id + 1, "DownBtnClick")}),
                {x, 0, 0});
}

// A lock board with one wheel per spec. The constructor also enters the board, so the load check
// has already run and logged by the time a test gets the object.
struct Lock : LockBoard {
    explicit Lock(std::vector<WheelSpec> wheels, const char* type = "Rough")
        : LockBoard("Mini_LockSlot", Game(wheels.size(), type), Wheels(wheels)) {
        Enter();
    }
    static json Game(size_t n, const char* type) {
        json refs = json::array();
        // These ids must stay equal to the id + 1 that Wheel gives each slot: 301 for wheel 0, 401
        // for wheel 1.
        for (size_t w = 0; w < n; ++w) refs.push_back(301 + 100 * static_cast<int>(w));
        return {{"key", "Lock"}, {"slotList", refs}, {"slotMoveType", type}};
    }
    static json Wheels(const std::vector<WheelSpec>& wheels) {
        json out = json::array();
        for (size_t w = 0; w < wheels.size(); ++w) out.push_back(Wheel(static_cast<int>(w), wheels[w]));
        return out;
    }
    Slot& wheel(int w) { return Get<Slot>("Wheel" + std::to_string(w)); }
    // One press and the whole step (0.5 s and the frames around it).
    void Turn(int w, int steps) {
        // The sign picks the button: a positive count presses down, which moves to the next value,
        // and a negative one presses up, which moves to the previous value.
        for (int i = 0; i < std::abs(steps); ++i) {
            if (steps > 0) wheel(w).DownBtnClick();
            else wheel(w).UpBtnClick();
            // A press during a step is dropped, so each step has to finish before the next press
            // or the wheel would end short of the asked count.
            tw.Seconds(0.6);
        }
    }
    // Every item sits a whole step from the middle and shows the value that many steps after the shown one.
    void ExpectConsistent(int w) {
        // Holds for any resting wheel, whatever turns came before, because it starts from where
        // each item is and not from its place in itemList. Call it only when no step is running,
        // since an item in mid step is not a whole number of offsets from the middle.
        Slot& s = wheel(w);
        int middle = 0;
        for (const auto& item : s.itemList) {
            const float y = item->transform().localPosition.y;
            // The height gives the signed distance from the middle. An item two offsets below on a
            // five-value wheel showing 0 has steps = -2 and must carry GetRealIndex(-2), which is
            // 3.
            const int steps = static_cast<int>(std::lround(y / s.offset));
            EXPECT_NEAR(y, steps * s.offset, 1e-3) << "wheel " << w;
            EXPECT_LE(std::abs(steps), 2);
            EXPECT_EQ(item->valueIndex, s.GetRealIndex(s.currentIndex + steps)) << "wheel " << w << " at " << steps;
            EXPECT_EQ(item->GetComponent<eng::SpriteRenderer>()->sprite, "img/V" + std::to_string(item->valueIndex));
            // Counts the items in the middle. Two items on one spot there, or none, would still
            // pass the per-item checks above.
            middle += steps == 0 ? 1 : 0;
        }
        EXPECT_EQ(middle, 1);
    }
};
}  // namespace

TEST(LockSlot, AnIndexComesBackIntoTheValueListRoundInBothDirections) {
    struct Case {
        int values, index, real;
    };
    // The index may lie several rounds outside the list on either side. With three values, -7 plus
    // three rounds (9) gives 2, and 8 less two rounds (6) also gives 2.
    const Case cases[] = {
        {5, -1, 4}, {5, 5, 0}, {5, 2, 2}, {5, -5, 0}, {5, 9, 4},
        {3, -1, 2}, {3, 3, 0}, {3, -7, 2}, {3, 8, 2},  // more than one turn of the list
        {4, -6, 2}, {2, 5, 1}, {1, -3, 0}, {1, 7, 0},
    };
    for (const Case& c : cases) {
        // Only the number of values is given, so start and answer stay 0 and the wheel still has
        // its five items.
        Lock l({{c.values}});
        EXPECT_EQ(l.wheel(0).GetRealIndex(c.index), c.real) << c.values << " values, index " << c.index;
    }
}

TEST(LockSlot, AKeyNotInTheValuesCountsAsTheFirstForStartAndAnswer) {
    Lock l({{5, 3, 2}});
    EXPECT_EQ(l.wheel(0).GetKeyIndex("V3"), 3);
    EXPECT_EQ(l.wheel(0).GetKeyIndex("Nope"), 0);
    // The keys are changed after the board has opened with start 3 and answer 2. Only a reset that
    // looks both keys up again can bring the two indices to 0.
    l.wheel(0).startValue = "Nope";
    l.wheel(0).correctValue = "Nope";
    l.wheel(0).ResetGame();
    EXPECT_EQ(l.wheel(0).currentIndex, 0);
    EXPECT_EQ(l.wheel(0).correctIndex, 0);
    // Both unknown keys fall back to index 0, so the wheel already shows its answer and opens
    // without a turn.
    EXPECT_TRUE(l.Check());
}

TEST(LockSlot, TheStartLayoutPutsTheStartValueInTheMiddleWithItsNeighboursAroundIt) {
    struct Case {
        int values, start;
        std::vector<int> shown;  // bottom to top
    };
    // Item k shows the start value plus k - 2, taken round the list. Start 3 of five gives 1, 2,
    // 3, 4 and then 5, which comes back as 0. With fewer than five values some show twice, as 1
    // and 2 do on the three-value wheel.
    const Case cases[] = {{5, 0, {3, 4, 0, 1, 2}}, {5, 3, {1, 2, 3, 4, 0}}, {3, 0, {1, 2, 0, 1, 2}}, {1, 0, {0, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        Lock l({{c.values, c.start}});
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(l.wheel(0).itemList[k]->valueIndex, c.shown[k]) << c.values << " item " << k;
            // At the start the list order is also the height order: item 0 is at -2, item 2 in the
            // middle, item 4 at 2.
            EXPECT_FLOAT_EQ(l.wheel(0).itemList[k]->transform().localPosition.y, k - 2.0f);
        }
        EXPECT_EQ(l.wheel(0).currentIndex, c.start);
    }
}

TEST(LockSlot, TurnsGoRoundTheValuesUpToThePreviousAndDownToTheNextForAnyWheelSize) {
    struct Case {
        int values, start;
        std::vector<int> turns;  // + down, - up
        int shown;
    };
    // The final value is the start plus the sum of the turns, taken round the list. Four values
    // from 0 with -9 gives -9 + 12 = 3, and three values from 0 with 7 and -2 gives 5 - 3 = 2.
    const Case cases[] = {
        {5, 0, {-1}, 4},             // up on the first value shows the last
        {5, 4, {1}, 0},              // down on the last shows the first
        {5, 0, {2, -1}, 1},
        {5, 2, {-5}, 2},             // a whole round
        {5, 1, {7}, 3},
        {3, 1, {-4}, 0},             // fewer values than items
        {3, 0, {7, -2}, 2},
        {4, 0, {-9}, 3},
        {2, 0, {5}, 1},
        {1, 0, {-2, 3}, 0},
    };
    // Both move types must end on the same value with the same resting layout.
    for (const char* type : {"Rough", "Soft"}) {
        for (const Case& c : cases) {
            Lock l({{c.values, c.start}}, type);
            for (int t : c.turns) l.Turn(0, t);
            EXPECT_EQ(l.wheel(0).currentIndex, c.shown) << type << " " << c.values << " values from " << c.start;
            // The shown index alone would not reveal items left at the wrong height or with a
            // stale picture after several rounds.
            l.ExpectConsistent(0);
        }
    }
}

TEST(LockSlot, TheCheckOpensOnlyWhenEveryWheelShowsItsAnswer) {
    struct Case {
        int turns0, turns1;
        bool open;
    };
    // Wheel 0 starts at 0 with answer 2; wheel 1 (three values) starts at 1 with answer 0.
    const Case cases[] = {
        {2, -1, true},
        {-3, 2, true},   // round the other way on both
        {2, 0, false},   // one wheel wrong
        {0, -1, false},
        {1, -1, false},
        {0, 0, false},
    };
    for (const Case& c : cases) {
        Lock l({{5, 0, 2}, {3, 1, 0}});
        l.Turn(0, c.turns0);
        l.Turn(1, c.turns1);
        EXPECT_EQ(l.Check(), c.open) << c.turns0 << " " << c.turns1;
        // The clear must be logged in exactly the cases where the check returns true, so a failed
        // check may not leave a clear behind.
        EXPECT_EQ(l.tw.Logged("mini-game clear Lock"), c.open);
    }
}

TEST(LockSlot, TheTappedButtonsTurnTheWheel) {
    Lock l({{5, 0, 4}});
    // Taps the up button of wheel 0 at (-2, 3) through the input path instead of calling the slot.
    // Up from the first value goes round to the last, 4.
    l.Down(-2, 3), l.Up(-2, 3);
    l.tw.Seconds(0.6);
    EXPECT_EQ(l.wheel(0).currentIndex, 4);
    // The down button sits at the same x below the wheel and brings 4 round to 0 again.
    l.Down(-2, -3), l.Up(-2, -3);
    l.tw.Seconds(0.6);
    EXPECT_EQ(l.wheel(0).currentIndex, 0);
}

TEST(LockSlot, EachStepTakesHalfASecondAndAPressDuringItAddsNothing) {
    for (const char* type : {"Rough", "Soft"}) {
        Lock l({{5, 0}}, type);
        l.wheel(0).DownBtnClick();
        l.tw.Seconds(0.2);
        EXPECT_TRUE(l.wheel(0).IsActing()) << type;
        // These come 0.2 s into the step. A down and an up would cancel out if both were kept for
        // later, so the final index alone could not show it; the wheel being idle at 0.55 s does.
        l.wheel(0).DownBtnClick();
        l.wheel(0).UpBtnClick();
        l.tw.Seconds(0.25);
        // 0.45 s after the press the step is still running. The next wait goes to 0.55 s, which
        // brackets its end at half a second.
        EXPECT_TRUE(l.wheel(0).IsActing()) << type;
        l.tw.Seconds(0.1);
        EXPECT_FALSE(l.wheel(0).IsActing()) << type;
        l.tw.Seconds(1);
        EXPECT_EQ(l.wheel(0).currentIndex, 1) << type;
        l.ExpectConsistent(0);
    }
}

TEST(LockSlot, AResetOrALeaveDuringATurnPutsEveryItemBackAndNothingMovesAfterwards) {
    for (bool leave : {false, true}) {
        Lock l({{5, 2, 2}, {5, 0, 0}});
        // Wheel 1 finishes one turn first, so the reset has to bring it back from a completed step
        // as well as from the one that is cut short below.
        l.Turn(1, 1);
        l.wheel(0).UpBtnClick();
        l.wheel(1).DownBtnClick();
        l.tw.Seconds(0.2);
        if (leave) l.Leave(), l.Enter();
        else l.game().ResetMiniGame();
        // Longer than a whole step, so a movement that survived the reset would have time to shift
        // the items.
        l.tw.Seconds(1);
        for (int w = 0; w < 2; ++w) {
            EXPECT_FALSE(l.wheel(w).IsActing());
            EXPECT_EQ(l.wheel(w).currentIndex, l.wheel(w).startIndex) << leave;
            for (int k = 0; k < 5; ++k)
                EXPECT_FLOAT_EQ(l.wheel(w).itemList[k]->transform().localPosition.y, k - 2.0f) << leave << " wheel " << w;
            l.ExpectConsistent(w);
        }
        // Both wheels are authored with their start as the answer, so the board opens only if the
        // reset really returned both of them.
        EXPECT_TRUE(l.Check());
    }
}

TEST(LockSlot, MalformedWheelsOpenInertAndIgnoreEveryPress) {
    struct Case {
        WheelSpec spec;
        const char* problem;
    };
    // Too few items, too many items and an empty value list. Each problem text names the wheel and
    // the authored and needed counts, and must appear in the log.
    const Case cases[] = {
        {{5, 0, 0, 4}, "wheel 0 items: 4 authored, 5 needed"},
        {{5, 0, 0, 6}, "wheel 0 items: 6 authored, 5 needed"},
        {{0, 0, 0, 5}, "wheel 0 values: 0 authored, at least 1 needed"},
    };
    for (const Case& c : cases) {
        Lock l({c.spec});
        EXPECT_TRUE(l.game().IsInert()) << c.problem;
        EXPECT_TRUE(l.tw.Logged(c.problem)) << c.problem;
        // The buttons' methods are called directly, past the input, so the wheel itself has to
        // ignore them.
        l.wheel(0).UpBtnClick();
        l.wheel(0).DownBtnClick();
        l.tw.Seconds(0.6);
        EXPECT_FALSE(l.wheel(0).IsActing());
        EXPECT_FALSE(l.Check());
        EXPECT_FALSE(l.tw.Logged("mini-game clear"));
    }
}

TEST(LockSlot, AScanListsEveryWheelUnderTheBoardDepthFirst) {
    Lock l({{5}, {5}});
    auto& game = l.board<Mini_LockSlot>();
    // Empties the authored list, so what is found afterwards can only come from the scan of the
    // node tree.
    game.slotList.clear();
    game.ScanSlotObject();
    ASSERT_EQ(game.slotList.size(), 2u);
    EXPECT_EQ(game.slotList[0].get(), &l.wheel(0));
    EXPECT_EQ(game.slotList[1].get(), &l.wheel(1));
}

TEST(LockSlot, InARoomTheHudCheckRecordsTheClearOnceAndLeavingTurnsTheWheelsBack) {
    RoomGame g;
    // A tap on this trigger at the world origin opens the mini-game whose component id is 501,
    // which must match the lock built below.
    json opener = json::array({Inter("Open", json::array({React("MiniGame", {{"targetMiniGame", 501}})}), json::array(), false)});
    json scene = RoomScene("Chapter1_Stage2", View(10, "A", true, Trigger(100, "Opener", 0, 0, opener)));
    json lock = Node(500, "Mini_LockSlot",
                     json::array({{{"type", "Mini_LockSlot"}, {"id", 501}, {"key", "Lock"}, {"OnCheckButton", true}, {"slotList", {301}}}}),
                     json::array({Node(502, "Cam", json::array({{{"type", "MiniGameCamera"}}})), Wheel(0, {5, 0, 4})}));
    scene["objects"].push_back(lock);
    Stage* stage = g.Play(scene);
    g.TapWorld(0, 0);
    g.tw.Seconds(2);
    ASSERT_EQ(g.state().GetCurrentGameFlow(), EGameFlow::MiniGame);
    Slot& wheel = *g.tw.Find("Wheel0")->GetComponent<Slot>();
    // The wheel still shows 0 while the answer is 4, so this first check must not clear the stage.
    g.hud().CheckMiniGame();
    EXPECT_FALSE(stage->IsMiniGameClear("Lock"));
    // One step up from 0 goes round to 4, the answer.
    wheel.UpBtnClick();
    g.tw.Seconds(0.6);
    g.hud().CheckMiniGame();
    // The second check of a solved board must not save the clear again; the count of saved lines
    // below proves it.
    g.hud().CheckMiniGame();
    EXPECT_TRUE(stage->IsMiniGameClear("Lock"));
    const std::vector<std::string> saved = g.Saved();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "MiniGameClear,Lock"), 1);
    // Switching the board's node off stands for leaving it, and the wheel has to be back at its
    // start value without a reset call.
    g.tw.Find("Mini_LockSlot")->SetActive(false);
    EXPECT_EQ(wheel.currentIndex, 0);
}
