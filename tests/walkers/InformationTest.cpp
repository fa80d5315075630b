// The information walk: a target's sensor ends the day (its found icon lit,
// the figure back at its one origin), the last one clears once, a reset goes
// back to day 1 with the found icons kept, and a malformed board is inert.
#include <gtest/gtest.h>

#include "minigames/action/walkers/Mini_Information.h"
#include "walkers/WalkersFixture.h"

using namespace qmhtest;

namespace {
// Builds a whole board as JSON, then plays it through its real components: the figure is put onto
// a target, simulated time runs, and the checks read icons, label, flags and log. InfoBoard wires
// the parts together by numeric id. Info loads that board and enters it, so a test starts on day 1
// with the start button showing. The usual order is Start, then Reach, once per day, because a
// finished day leaves the game paused until the next start. Tests about the state before the first
// entry load a plain Board instead.
json InfoBoard(json fields = json::object(), int days = 3) {
    json targets = json::array(), on = json::array(), off = json::array(), maps = json::array(), children = json::array();
    // Each kind of object takes a block of ten ids (300, 310, 320, 330), so more than ten days
    // would make ids collide.
    for (int i = 0; i < days; ++i) {
        const std::string n = std::to_string(i + 1);
        // Targets stand 3 apart on x (3, 6, 9) in boxes 1 wide, so a figure of radius 0.3 touches
        // one at a time. Reach uses the same spacing and must change with it.
        children.push_back(Sensor(300 + i, "Target" + n, {3.0f * (i + 1), 0, 0}, "InformationSensor"));
        children.push_back(Obj(310 + i, "On" + n, {}, json::array()));
        children.push_back(Obj(320 + i, "Off" + n, {}, json::array()));
        children.push_back(Obj(330 + i, "Map" + n, {}, json::array()));
        // The four lists are parallel: index i in each belongs to day i + 1.
        targets.push_back(300 + i), on.push_back(310 + i), off.push_back(320 + i), maps.push_back(330 + i);
    }
    children.push_back(Figure(200, "Player", {0, 0, -3}, Comp("InformationPlayer", {{"id", 201}, {"controller", 101}, {"inforBase", 51}})));
    children.push_back(Obj(400, "Start", {}, json::array()));
    // Ids that point elsewhere: 101 is the component of Stick(100), and 502 is the text that
    // Label(500) creates.
    json game{{"id", 51}, {"key", "Info"}, {"minigameCamera", 2}, {"objPlayer", 200}, {"informationAcquisitions", 52},
              {"objUIStartBt", 400}, {"uiLevelText", 502}, {"uIController", 101},
              {"processDialogueKey", json::array({"", "Info_Day2", ""})}};
    // The caller's fields replace whole entries of the defaults. The default dialogue keys number
    // three, so a board with another number of days has to pass its own list.
    game.update(fields);
    // Order matters here: the unequal-lists test reaches the acquisition lists as object 2,
    // component 1.
    return json::array({Stick(100), Label(500, "DayText"),
                        Obj(50, "Info", {},
                            {Comp("Mini_Information", game),
                             Comp("InformationAcquisitions", {{"id", 52}, {"AcquisitionList", targets}, {"AcquisitionOnList", on},
                                                              {"AcquisitionOffList", off}, {"AcquisitionMapList", maps}})},
                            children)});
}

struct Info : Board {
    explicit Info(json fields = json::object(), int days = 3) : Board(InfoBoard(std::move(fields), days)) { Enter(*this, game()); }
    Mini_Information& game() { return Get<Mini_Information>("Info"); }
    bool Shown(const std::string& n) { return tw.Find(n)->ActiveSelf(); }
    std::string Label() { return Get<eng::Text>("DayText").text; }
    void Start() { game().StageStart(), tw.Frames(1); }
    // Walks the figure onto day `i`'s target (1-based) and lets the day end.
    void Reach(int i) {
        tw.Find("Player")->transform().SetPosition({3.0f * i, 0, 0});
        // The day ends through the sensor while time runs, not through the move itself. Afterwards
        // the figure is already back at its origin, unless nothing was triggered.
        tw.Seconds(0.1);
    }
};
}  // namespace

TEST(InformationWalk, EachTargetEndsItsDayAndTheLastClearsOnce) {
    Info b;
    EXPECT_EQ(b.Label(), "Day 1");
    EXPECT_TRUE(b.Shown("Target1"));
    EXPECT_FALSE(b.Shown("Target2"));
    EXPECT_TRUE(b.Shown("Start"));
    b.Start();
    EXPECT_FALSE(b.Shown("Start"));
    b.Reach(1);
    EXPECT_EQ(b.Label(), "Day 2");
    EXPECT_TRUE(b.Shown("On1"));
    EXPECT_FALSE(b.Shown("Off1"));
    EXPECT_FALSE(b.Shown("Target1"));
    EXPECT_TRUE(b.Shown("Target2"));
    EXPECT_TRUE(b.Shown("Map2"));
    EXPECT_FALSE(b.Shown("Map1"));
    EXPECT_TRUE(b.Shown("Start")) << "each day waits for its start";
    EXPECT_TRUE(b.game().GamePause);
    // Touching a later target before it is shown does nothing.
    b.Reach(3);
    EXPECT_EQ(b.Label(), "Day 2");
    b.Start();
    b.Reach(2);
    b.Start();
    EXPECT_FALSE(b.game().GameClear);
    b.Reach(3);
    EXPECT_TRUE(b.game().GameClear);
    EXPECT_TRUE(b.Shown("On3")) << "the last found icon is lit";
    EXPECT_TRUE(b.game().GamePause);
    EXPECT_TRUE(b.tw.Logged("mini-game clear Info"));

    // Left and played again: no second clear.
    eng::log::Clear();
    b.game().object().SetActive(false);
    b.tw.Frames(1);
    Enter(b, b.game());
    for (int i = 1; i <= 3; ++i) b.Start(), b.Reach(i);
    EXPECT_TRUE(b.game().GameClear);
    // GameClear is true after the replay as well, so only the missing log line shows that the
    // clear was not given twice.
    EXPECT_FALSE(b.tw.Logged("mini-game clear Info"));
}

TEST(InformationWalk, EveryDayStartsFromTheOneOrigin) {
    Info b;
    // Must equal the Player position authored in InfoBoard.
    const eng::Vec3 origin{0, 0, -3};
    for (int i = 1; i <= 2; ++i) {
        b.Start();
        b.Reach(i);
        EXPECT_EQ(b.Pos("Player"), origin) << "after day " << i;
    }
    // This spot is clear of every target, and no frame runs before the check, so the reset itself
    // has to move the figure.
    b.tw.Find("Player")->transform().SetPosition({1, 0, 5});
    b.game().ResetMiniGame();
    EXPECT_EQ(b.Pos("Player"), origin) << "a reset too";
}

TEST(InformationWalk, AResetGoesBackToDayOneAndKeepsTheFoundIconsLit) {
    Info b;
    b.Start(), b.Reach(1);
    b.Start(), b.Reach(2);
    EXPECT_EQ(b.Label(), "Day 3");
    b.game().ResetMiniGame();
    EXPECT_EQ(b.Label(), "Day 1");
    EXPECT_TRUE(b.Shown("Target1"));
    EXPECT_FALSE(b.Shown("Target3"));
    EXPECT_TRUE(b.Shown("Start"));
    for (const char* n : {"On1", "On2"}) EXPECT_TRUE(b.Shown(n)) << n;
    EXPECT_FALSE(b.Shown("On3"));
    // Finding day 1 again lights nothing new.
    b.Start(), b.Reach(1);
    EXPECT_FALSE(b.Shown("On3"));
    EXPECT_FALSE(b.Shown("Off1"));
    EXPECT_TRUE(b.Shown("Off3"));
}

TEST(InformationWalk, TheBoardsOwnInitIsItsFirstLeaveSoTheStartButtonWorksFromTheFirstEntry) {
    // A plain Board is used because Info would already have entered the game in its constructor.
    Board raw(InfoBoard());
    auto& g = raw.Get<Mini_Information>("Info");
    // The board's Init ran in its first frame and hid it: that was its first leave.
    EXPECT_FALSE(g.object().ActiveSelf());
    g.object().SetActive(true);
    raw.tw.Frames(1);
    g.StageStart();
    EXPECT_FALSE(g.GamePause) << "started";
}

TEST(InformationWalk, MisfitListsOpenTheBoardInert) {
    // Each case breaks one rule, and problem is the log text expected for it. The case with no
    // days also empties the key list, so that the three default keys don't add a second mismatch.
    struct Case {
        const char* what;
        json fields;
        int days;
        const char* problem;
    } cases[] = {
        {"no days", json::object({{"processDialogueKey", json::array()}}), 0, "days: 0 authored, at least 1 needed"},
        {"a key missing", json::object({{"processDialogueKey", {"", ""}}}), 3, "processDialogueKey entries: 2 authored, 3 needed"},
        {"names not one a day", json::object({{"processDialogueName", {"A"}}}), 3, "processDialogueName entries: 1 authored, 3 needed"},
    };
    for (const Case& c : cases) {
        // Cleared before the board is built, so a message from the previous case can't pass for
        // this one.
        eng::log::Clear();
        Info b(c.fields, c.days);
        EXPECT_TRUE(b.game().IsInert()) << c.what;
        EXPECT_TRUE(b.tw.Logged(c.problem)) << c.what;
        b.Start();
        EXPECT_TRUE(b.game().GamePause) << c.what << ": the start button does nothing";
        // With no days there is no target to walk onto.
        if (c.days > 0) b.Reach(1);
        EXPECT_FALSE(b.game().GameClear) << c.what;
    }
    // Lists of unequal length.
    eng::log::Clear();
    json board = InfoBoard();
    // Removes one of three map markers from the finished JSON. The board is never entered
    // afterwards, so the mismatch has to be found while it loads.
    board[2]["components"][1]["AcquisitionMapList"].erase(0);
    Board raw(board);
    EXPECT_TRUE(raw.Get<Mini_Information>("Info").IsInert());
    EXPECT_TRUE(raw.tw.Logged("map markers: 2 authored, 3 needed"));
}
