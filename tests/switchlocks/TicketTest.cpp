// The ticket strip: the drag and its bounds, the snap to the nearest stop,
// the selected line and the check, the reset and the load check.
#include <gtest/gtest.h>

#include <vector>

#include "minigames/placement/switchlocks/Mini_Ticket.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
// A strip at y 1 holding two tickets (x 0 and 4), each with lines A and B two
// levels below it; the right line is B of ticket 1. Stops at the given x, level with the strip.
json TicketChildren(const std::vector<float>& stops) {
    json tickets = json::array();
    for (int t = 0; t < 2; ++t) {
        const int id = 300 + 100 * t;
        json lines = json::array();
        for (int k = 0; k < 2; ++k) {
            const int lid = id + 10 + 10 * k;
            const std::string name = std::string("Line") + std::to_string(t) + (k ? "B" : "A");
            lines.push_back(Button(lid, name, 0, 1.0f - 2 * k, lid + 5, "ClickSchedule", nullptr,
                                   json::array({{{"type", "ScheduleLine"}, {"id", lid + 5}, {"IsCorrectLine", t == 1 && k == 1}}})));
        }
        tickets.push_back(Node(id, "Ticket" + std::to_string(t), json::array({{{"type", "Ticket"}}}),
                               json::array({Node(id + 1, "Lines" + std::to_string(t), json::array(), lines)}), {4.0f * t, 0, 0}));
    }
    tickets.push_back(Node(290, "Mark"));
    json stopObjs = json::array(), stopRefs = json::array();
    for (size_t i = 0; i < stops.size(); ++i) {
        stopObjs.push_back(Node(250 + static_cast<int>(i), "Stop" + std::to_string(i), json::array(), json::array(), {stops[i], 1, 0}));
        stopRefs.push_back(250 + static_cast<int>(i));
    }
    return json::array({Node(200, "Strip", json::array({{{"type", "Tickets"}, {"id", 201}, {"objSelectMark", 290}}}), tickets, {0, 1, 0}),
                        Node(240, "Stops", json::array(), stopObjs)});
}
json TicketGame(const std::vector<float>& stops) {
    json refs = json::array();
    for (size_t i = 0; i < stops.size(); ++i) refs.push_back(250 + static_cast<int>(i));
    return {{"key", "Ticket"}, {"tickets", 201}, {"snapPoint", refs}, {"snapDistance", 1.5}};
}

struct TicketBoard : LockBoard {
    explicit TicketBoard(std::vector<float> stops = {0, -4})
        : LockBoard("Mini_Ticket", TicketGame(stops), TicketChildren(stops)) {
        Enter();
    }
    Mini_Ticket& ticket() { return board<Mini_Ticket>(); }
    Tickets& strip() { return Get<Tickets>("Strip"); }
    float X() { return Pos("Strip").x; }
    // The strip let go at x: the next physics step snaps it.
    void DropAt(float x) {
        tw.Find("Strip")->transform().SetPosition({x, 1, 0});
        ticket().clickCheck = true;
        tw.Seconds(0.05);
    }
    void Select(const std::string& line) { Get<ScheduleLine>(line).ClickSchedule(); }
};
}  // namespace

TEST(Ticket, ALetGoStripSnapsToTheNearestStopWithinReachOrElseToTheFirst) {
    struct Case {
        float at;
        float snapped;
    };
    // Stops at 0, -4 and -6, reach 1.5.
    const Case cases[] = {
        {-3.2f, -4}, {-4.9f, -4}, {-5.2f, -6}, {0.7f, 0},
        {-2, 0},     // out of every stop's reach
        {8, 0},
        {-5, -4},    // as near to -4 as to -6: the earlier stop keeps it
    };
    for (const Case& c : cases) {
        TicketBoard b({0, -4, -6});
        b.DropAt(c.at);
        EXPECT_FLOAT_EQ(b.X(), c.snapped) << c.at;
        EXPECT_FALSE(b.ticket().clickCheck);
        EXPECT_FLOAT_EQ(b.Pos("Strip").y, 1);
    }
}

TEST(Ticket, ADragAnywhereSlidesTheStripWhichKeepsGoingWhileTheFingerRestsAndStopsAtTheBound) {
    TicketBoard b({-4, 0});
    b.Down(3, -3);
    b.MovePx(Board::Screen(3, -3) + eng::Vec2{-40, 0});
    EXPECT_FLOAT_EQ(b.X(), 0);  // the move event comes after this frame's physics step
    b.tw.Seconds(0.05);
    const float afterMove = b.X();
    EXPECT_LT(afterMove, 0);
    b.tw.Seconds(0.2);  // no new move event: the last delta goes on every step
    EXPECT_LT(b.X(), afterMove - 0.2f);
    b.tw.Seconds(10);
    EXPECT_FLOAT_EQ(b.X(), -10);
    b.Up(3, -3);
    b.tw.Seconds(0.05);
    EXPECT_FLOAT_EQ(b.X(), -4);  // nothing within reach of -10: the first stop
}

TEST(Ticket, ATouchWithinTheDragThresholdNeitherMovesNorSnapsTheStrip) {
    TicketBoard b({-4});
    b.Down(3, -3);
    b.MovePx(Board::Screen(3, -3) + eng::Vec2{-8, 0});
    b.Up(3, -3);
    b.tw.Seconds(0.1);
    EXPECT_FLOAT_EQ(b.X(), 0);
    EXPECT_FALSE(b.ticket().clickCheck);
}

TEST(Ticket, TheLastSelectedLineDecidesTheCheck) {
    struct Case {
        std::vector<std::string> picks;
        bool open;
    };
    const Case cases[] = {
        {{"Line1B"}, true},
        {{}, false},
        {{"Line1A"}, false},
        {{"Line1B", "Line0B"}, false},  // a wrong line after the right one
        {{"Line0A", "Line1B"}, true},
    };
    for (const Case& c : cases) {
        TicketBoard b;
        for (const auto& p : c.picks) b.Select(p);
        EXPECT_EQ(b.Check(), c.open) << c.picks.size();
        EXPECT_EQ(b.tw.Logged("mini-game clear Ticket"), c.open);
    }
}

TEST(Ticket, ATappedLineMovesTheMarkOntoItAndTheResetHidesItAndCentresTheStrip) {
    TicketBoard b;
    b.DropAt(-3.5f);
    ASSERT_FLOAT_EQ(b.X(), -4);
    b.Down(0, 0), b.Up(0, 0);  // ticket 1's line B, now in the middle
    EXPECT_TRUE(b.strip().IsCorrectLine);
    EXPECT_TRUE(b.Active("Mark"));
    EXPECT_NEAR(eng::Vec3::Distance(b.Pos("Mark"), b.Pos("Line1B")), 0, 1e-4);
    b.game().ResetMiniGame();
    EXPECT_FALSE(b.strip().IsCorrectLine);
    EXPECT_FALSE(b.Active("Mark"));
    EXPECT_FLOAT_EQ(b.X(), 0);
    b.tw.Seconds(0.1);
    EXPECT_FLOAT_EQ(b.X(), 0);  // no stop there, and none is sought until the next drag
    b.Select("Line1B");
    b.Leave();
    b.Enter();
    EXPECT_FALSE(b.Check());
}

TEST(Ticket, WithoutAStopItOpensInertAndIgnoresDrags) {
    LockBoard b("Mini_Ticket", TicketGame({}), TicketChildren({}));
    b.Enter();
    EXPECT_TRUE(b.game().IsInert());
    EXPECT_TRUE(b.tw.Logged("ticket stops: 0 authored, at least 1 needed"));
    b.Get<Mini_Ticket>("Mini_Ticket").clickCheck = true;
    b.Drag(3, -3, -3, -3);
    b.tw.Seconds(0.1);
    EXPECT_FLOAT_EQ(b.Pos("Strip").x, 0);
    b.Get<ScheduleLine>("Line1B").ClickSchedule();
    EXPECT_FALSE(b.Check());
}

TEST(Ticket, BoundsAuthoredTheWrongWayRoundHoldTheDraggedStripAtTheLowerOne) {
    json game = TicketGame({0});
    game["minWidth"] = 5;
    game["maxWidth"] = -5;
    LockBoard b("Mini_Ticket", game, TicketChildren({0}));
    b.Enter();
    b.Down(-3, -3);
    b.MovePx(Board::Screen(-3, -3) + eng::Vec2{40, 0});
    for (int step = 0; step < 6; ++step) {
        b.tw.Seconds(0.05);
        EXPECT_FLOAT_EQ(b.Pos("Strip").x, 5) << step;
    }
}
