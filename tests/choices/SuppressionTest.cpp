// The suppression dodge: the bar under its scripts, the judgement, swipes and
// the stay timer, the level order, the HUD reset and the load check.
#include <gtest/gtest.h>

#include "minigames/action/choices/Mini_Suppression.h"
#include "engine/render/SpriteRenderer.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;
using namespace MINI_SUPPRESSION;

namespace {
// Scale heights: Move zone 2..0, Ready 0..-1, Fire -1..-2.
constexpr float kStart = 2, kMiddle = 0, kEnd = -1, kLast = -2;

// The time covers all passes of a step together, not a single pass. A Move with time 3 and count 3
// crosses its zone once a second.
json Step(const char* kind, const char* lane, float time, int count) {
    return {{"enemyStep", kind}, {"enemyPosition", lane}, {"time", time}, {"count", count}};
}
// Move 1 s, Ready 1 s, Fire: the shot lands 3 s after the start.
json Short(const char* lane) {
    // Move covers 2 units in 1 s and Ready covers 1 unit in 1 s. Fire keeps the Ready speed of 1,
    // so the last unit down to lastPoint takes the third second.
    return json::array({Step("Move", lane, 1, 1), Step("Ready", lane, 1, 1), Step("Fire", lane, 0, 1)});
}

// A default board that passes the load check. Tests copy it and alter single fields, and the
// malformed cases depend on everything else staying valid.
struct Levels {
    // Each entry is a step number followed by its script. The numbers are deliberately out of
    // order, so playing them as 1, 2, 3 proves that the board sorts them. In play order the shots
    // come from the Middle, the Right and the Left.
    json levels = json::array({json::array({3, Short("Left")}), json::array({1, Short("Middle")}), json::array({2, Short("Right")})});
    int startLevel = 0;
    // A board needs one mark fewer than it has levels: two for three levels, none for a single
    // one.
    int marks = 2;
    int enemyPictures = 9;
};

// Builds the node tree, with components wired by id. Most components take the id after their
// node's, so 230 carries 231, and the game's own references must match these numbers.
json Children(const Levels& s) {
    json levels = json::array();
    int id = 300;
    for (const auto& l : s.levels) {
        levels.push_back(Node(id, "Level" + std::to_string(l[0].get<int>()),
                              json::array({{{"type", "Sp_StepInfo"}, {"id", id + 1}, {"stepNumber", l[0]}, {"suppressionSteps", l[1]}}})));
        // A level uses two ids, one for its node and the next for its component, so three levels
        // occupy 300 to 305.
        id += 2;
    }
    json marks = json::array(), markIds = json::array();
    for (int i = 0; i < s.marks; ++i) marks.push_back(Node(222 + i, "Mark" + std::to_string(i))), markIds.push_back(222 + i);
    json pictures = json::array(), pictureIds = json::array();
    // The order matters, because the pictures are handed over as a plain id list: three lanes for
    // Idle, then three for Ready, then three for Fire. MiddleReady is at index 4 and gets id 264.
    const char* names[] = {"LeftIdle", "MiddleIdle", "RightIdle", "LeftReady", "MiddleReady", "RightReady", "LeftFire", "MiddleFire", "RightFire"};
    for (int i = 0; i < s.enemyPictures; ++i)
        pictures.push_back(Node(260 + i, names[i], json::array({{{"type", "SpriteRenderer"}}}))), pictureIds.push_back(260 + i);
    return json::array({
        Node(200, "Levels", json::array({{{"type", "Sp_LevelInfo"}, {"id", 201}}}), levels),
        Node(220, "Marks", json::array({{{"type", "Sp_LevelBar"}, {"id", 221}, {"objLevel", markIds}}}), marks),
        Node(230, "Scale",
             json::array({{{"type", "Sp_StateBar"}, {"id", 231}, {"moveBar", 241}, {"startPoint", kStart}, {"middlePoint", kMiddle},
                           {"endPoint", kEnd}, {"lastPoint", kLast}, {"imageChanger", 251}, {"Sp_Base", 101}}}),
             json::array({Node(240, "Bar", json::array({{{"type", "Sp_MoveBar"}, {"id", 241}}}))})),
        Node(250, "Enemy", json::array({{{"type", "ImageChanger"}, {"id", 251}, {"objImage", pictureIds}}}), pictures),
        Node(270, "Player", json::array({{{"type", "Sp_Player"}, {"id", 271}, {"objPlayer", {280, 281, 282}}}}),
             json::array({Node(280, "PLeft", json::array({{{"type", "SpriteRenderer"}}})),
                          Node(281, "PMiddle", json::array({{{"type", "SpriteRenderer"}}})),
                          Node(282, "PRight", json::array({{{"type", "SpriteRenderer"}}}))})),
        Node(290, "StartBt"), Node(291, "DragInfo"), Node(292, "ShotL"), Node(293, "ShotM"), Node(294, "ShotR"),
    });
}

// The attack ranges given here list the lanes a shot hits. The Middle is in all three, so a player
// who never swipes is hit by any shot.
struct Dodge : LockBoard {
    explicit Dodge(Levels s = {})
        : LockBoard("Mini_Suppression",
                    {{"key", "Mini_Suppression"}, {"levelInfo", 201}, {"levelBar", 221}, {"stateBar", 231}, {"player", 271},
                     {"objUIStartBt", 290}, {"objUIDragInfo", 291}, {"startLevel", s.startLevel},
                     {"leftAttackRange", {"Left", "Middle"}}, {"middleAttackRange", {"Middle"}}, {"rightAttackRange", {"Right", "Middle"}},
                     {"objAttackEffect", {292, 293, 294}}},
                    Children(s)) {
        Enter();
    }
    Mini_Suppression& g() { return board<Mini_Suppression>(); }
    Sp_StateBar& bar() { return Get<Sp_StateBar>("Scale"); }
    Sp_Player& player() { return Get<Sp_Player>("Player"); }
    // The bar is a child of the scale, so its local y can be compared directly with kStart,
    // kMiddle, kEnd and kLast.
    float Height() { return tw.Find("Bar")->transform().localPosition.y; }
    // Held a few frames so physics steps see the drag.
    void Swipe(float dx) { Down(0, -2), MoveTo(dx, -2), tw.Frames(3), Up(dx, -2); }
    std::string Level() { return g().levelInfo->currentStep ? g().levelInfo->currentStep->object().name : "-"; }
};

// Runs physics step by step and notes each height where the bar turned.
std::vector<float> Turns(Dodge& d, double seconds) {
    // Direction is sampled after each frame, so a noted height can be off by about one frame of
    // travel. At speed 2 that is 2 / 60, roughly 0.03, well within the tolerance of 0.1 used on
    // the results. The loop also ends early when GamePlay goes false.
    std::vector<float> turns;
    bool up = d.bar().moveBar->MoveUp;
    for (int i = 0; i < int(seconds * 60) && d.bar().GamePlay; ++i) {
        d.tw.Frames(1);
        if (d.bar().moveBar->MoveUp != up) turns.push_back(d.Height()), up = !up;
    }
    return turns;
}
}  // namespace

TEST(Suppression, MoveReadyFireOfCountOneRunsDownWithoutTurningAndLandsBelowLastPoint) {
    Levels s;
    // Fire gets a time of 9 and a count of 7 on purpose: the shot still lands on a single pass at
    // the Ready speed, which shows that neither value is used.
    s.levels = json::array({json::array({1, json::array({Step("Move", "Left", 1, 1), Step("Ready", "Left", 0.5f, 1), Step("Fire", "Left", 9, 7)})})});
    s.marks = 0;
    Dodge d(s);
    d.g().GameStart();
    EXPECT_FLOAT_EQ(d.bar().moveBar->moveSpeed, 2) << "the Move zone of 2 in 1 s";
    // After 0.8 s at speed 2 the bar is at about 0.4, still inside the Move zone. The next wait
    // takes it past 0 into Ready, and the one after that past -1 into Fire.
    EXPECT_TRUE(Turns(d, 0.8).empty());
    d.tw.Seconds(0.4);
    EXPECT_EQ(d.bar().enemyStep, EEnemyStep::Ready);
    EXPECT_FLOAT_EQ(d.bar().moveBar->moveSpeed, 2) << "the Ready zone of 1 in 0.5 s";
    d.tw.Seconds(0.55);
    ASSERT_EQ(d.bar().enemyStep, EEnemyStep::Fire);
    EXPECT_FLOAT_EQ(d.bar().moveBar->moveSpeed, 2) << "Fire keeps the Ready speed";
    EXPECT_FALSE(d.bar().moveBar->MoveUp);
    EXPECT_FALSE(d.g().HalfTime);
    // Fire began at about 1.5 s and needs 0.5 s for its unit, so the shot lands at about 2 s. This
    // wait ends at about 2.25 s.
    d.tw.Seconds(0.5);
    EXPECT_TRUE(d.g().HalfTime) << "the shot landed below lastPoint";
    EXPECT_LT(d.Height(), kLast);
    EXPECT_FALSE(d.bar().moveBar->MoveStart);
}

TEST(Suppression, AMoveOfThreePassesTurnsTwiceThenMovesOnWithTheNextMove) {
    Levels s;
    s.levels = json::array({json::array({1, json::array({Step("Move", "Left", 3, 3), Step("Move", "Right", 1, 1), Step("Ready", "Right", 1, 1),
                                                         Step("Fire", "Right", 0, 1)})})});
    s.marks = 0;
    Dodge d(s);
    EXPECT_TRUE(d.Active("LeftIdle"));
    d.g().GameStart();
    // Three passes of 2 units in 3 s give speed 2, so the bar reaches the middle at 1 s, the top
    // at 2 s and the middle again at 3 s. Sampling for 3.1 s just includes the third turn.
    const std::vector<float> turns = Turns(d, 3.1);
    // Turns at middlePoint and startPoint, then at middlePoint again where the second Move begins.
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_NEAR(turns[0], kMiddle, 0.1);
    EXPECT_NEAR(turns[1], kStart, 0.1);
    EXPECT_NEAR(turns[2], kMiddle, 0.1);
    EXPECT_EQ(d.bar().currentStep, 1);
    EXPECT_EQ(d.bar().enemyPosition, EEnemyPosition::Right);
    EXPECT_TRUE(d.bar().moveBar->MoveUp);
    d.tw.Seconds(0.3);
    EXPECT_TRUE(d.Active("RightIdle"));
    EXPECT_FALSE(d.Active("LeftIdle")) << "the cross-fade has ended";
}

TEST(Suppression, TheJudgementByEnemyLaneAndPlayerLane) {
    struct Case {
        EEnemyPosition enemy, player;
        bool survives;
    };
    const Case cases[] = {
        {EEnemyPosition::Left, EEnemyPosition::Right, true},     {EEnemyPosition::Left, EEnemyPosition::Middle, false},
        {EEnemyPosition::Left, EEnemyPosition::Left, false},     {EEnemyPosition::Middle, EEnemyPosition::Left, true},
        {EEnemyPosition::Middle, EEnemyPosition::Middle, false}, {EEnemyPosition::Right, EEnemyPosition::Left, true},
        {EEnemyPosition::Right, EEnemyPosition::Right, false},
    };
    Dodge d;
    // One board serves all rows, because IsAvoid judges the lane passed in against the bar's
    // current enemyPosition and needs no running game.
    for (const Case& c : cases) {
        d.bar().enemyPosition = c.enemy;
        EXPECT_EQ(d.g().IsAvoid(c.player), c.survives) << int(c.enemy) << " " << int(c.player);
    }
}

TEST(Suppression, ASecondSwipeAsideIsIgnoredAndThePlayerIsBackInTheMiddleAfterOneSecond) {
    Dodge d;
    d.g().GameStart();
    d.Swipe(1);
    EXPECT_EQ(d.player().GetPosition(), EEnemyPosition::Right);
    d.Swipe(-1);
    EXPECT_EQ(d.player().GetPosition(), EEnemyPosition::Right) << "a second swipe while aside";
    d.tw.Seconds(0.7);
    EXPECT_EQ(d.player().GetPosition(), EEnemyPosition::Right);
    d.tw.Seconds(0.2);
    EXPECT_EQ(d.player().GetPosition(), EEnemyPosition::Middle);
    EXPECT_TRUE(d.Active("PMiddle"));
    EXPECT_FALSE(d.Active("PRight"));
    // Once the player is back in the Middle a swipe counts again, and a negative drag leads to the
    // Left.
    d.Swipe(-1);
    EXPECT_EQ(d.player().GetPosition(), EEnemyPosition::Left);
}

TEST(Suppression, APlayerAsideWhenTheShotLandsStaysThereAndLevelsPlayInStepNumberOrder) {
    Levels s;
    s.startLevel = 0;
    Dodge d(s);
    EXPECT_EQ(d.Level(), "Level1") << "numbers 3, 1, 2 play as 1, 2, 3";
    d.g().GameStart();
    d.tw.Seconds(2.5);
    d.Swipe(-1);  // the first level fires from the Middle: Left is safe
    d.tw.Seconds(0.6);
    ASSERT_TRUE(d.g().HalfTime);
    // The swipe came about 0.5 s before the shot, so its one second aside would be over by now.
    // The player still being Left shows that the stay timer does not send him back while the shot
    // is being judged.
    d.tw.Seconds(0.7);
    EXPECT_EQ(d.player().GetPosition(), EEnemyPosition::Left) << "held aside while judged";
    EXPECT_FALSE(d.Active("Mark0"));
    // The next level starts 1 s after the shot, and this wait crosses that moment. The mark, the
    // return to the Middle and the new level all appear together.
    d.tw.Seconds(0.3);
    EXPECT_EQ(d.Level(), "Level2");
    EXPECT_EQ(d.player().GetPosition(), EEnemyPosition::Middle);
    EXPECT_TRUE(d.Active("Mark0"));
    EXPECT_TRUE(d.g().PlayGame) << "the next level runs without the start button";
    EXPECT_FALSE(d.Active("StartBt"));
}

TEST(Suppression, StartLevelOneBeginsAtTheSecondOfTheOrderAndTheLastLevelClears) {
    Levels s;
    // startLevel is an index from 0 into the sorted levels, so 1 means the level numbered 2.
    s.startLevel = 1;
    Dodge d(s);
    EXPECT_EQ(d.Level(), "Level2");
    d.g().GameStart();
    // Level2 fires from the Right, Level3 from the Left: step to the other side.
    for (auto [level, dx] : {std::pair{"Level2", -1.0f}, std::pair{"Level3", 1.0f}}) {
        ASSERT_EQ(d.Level(), level);
        d.tw.Seconds(2.5);
        d.Swipe(dx);
        d.tw.Seconds(1.6);  // into the next level, which starts 1 s after the shot
    }
    EXPECT_TRUE(d.g().GameClear);
    EXPECT_FALSE(d.g().PlayGame);
}

TEST(Suppression, AHitFailsAndTheBoardIsBackAtTheStart) {
    Dodge d;
    d.g().GameStart();
    d.tw.Seconds(3.1);  // stays in the Middle: the Middle shot hits
    ASSERT_TRUE(d.g().HalfTime);
    // A hit leads to the fail and its reset within this wait, sooner than the 1 s that a survived
    // shot takes to reach the next level.
    d.tw.Seconds(0.6);
    EXPECT_FALSE(d.g().HalfTime);
    EXPECT_FALSE(d.g().PlayGame);
    EXPECT_TRUE(d.Active("StartBt"));
    EXPECT_FLOAT_EQ(d.Height(), kStart);
    EXPECT_FALSE(d.g().GameClear);
}

TEST(Suppression, AHudResetBetweenASurvivedShotAndTheNextLevelLeavesEverythingStillUntilTheStartButton) {
    Dodge d;
    d.g().GameStart();
    d.tw.Seconds(2.5);
    d.Swipe(1);
    d.tw.Seconds(0.6);
    ASSERT_TRUE(d.g().HalfTime);
    d.tw.Seconds(0.1);  // the shot effect and the next level are pending
    d.g().ResetMiniGame();
    // Three seconds is well past the moment the next level was due, so a start that outlived the
    // reset would show up in the checks below.
    d.tw.Seconds(3);
    EXPECT_FALSE(d.g().PlayGame);
    EXPECT_FALSE(d.bar().GamePlay);
    EXPECT_FLOAT_EQ(d.Height(), kStart);
    EXPECT_EQ(d.Level(), "Level1");
    EXPECT_EQ(d.g().currentLevel, 0);
    EXPECT_TRUE(d.Active("StartBt"));
    EXPECT_TRUE(d.Active("DragInfo"));
    EXPECT_TRUE(d.Active("MiddleIdle"));
    // All nine pictures are counted, since checking MiddleIdle alone would miss a second picture
    // left active by an interrupted fade.
    int shown = 0;
    for (const char* n : {"LeftIdle", "MiddleIdle", "RightIdle", "LeftReady", "MiddleReady", "RightReady", "LeftFire", "MiddleFire", "RightFire"})
        shown += d.Active(n);
    EXPECT_EQ(shown, 1) << "no cross-fade left a second enemy picture";
    EXPECT_FALSE(d.Active("Mark0"));
}

TEST(Suppression, AHudResetDuringACrossFadeLeavesOnePictureAtFullAlpha) {
    Dodge d;
    d.g().GameStart();
    // The Move step ends at 1 s, so the reset arrives about 0.05 s into the fade, with both
    // pictures partly transparent.
    d.tw.Seconds(1.05);  // Move to Ready: a cross-fade of 0.2 s runs
    ASSERT_TRUE(d.Get<ImageChanger>("Enemy").Changing());
    d.g().ResetMiniGame();
    // Two frames are far shorter than the rest of the fade, so the correct picture must come from
    // the reset itself and not from the fade finishing.
    d.tw.Frames(2);
    EXPECT_FALSE(d.Active("MiddleReady"));
    EXPECT_TRUE(d.Active("MiddleIdle"));
    EXPECT_FLOAT_EQ(d.tw.Find("MiddleIdle")->GetComponent<eng::SpriteRenderer>()->color.a, 1);
}

TEST(Suppression, AMalformedBoardOpensInert) {
    struct Case {
        const char* what;
        Levels s;
    };
    std::vector<Case> cases;
    {
        Levels s;
        s.levels = json::array();
        cases.push_back({"no level", s});
    }
    {
        Levels s;
        // Three levels allow the indexes 0 to 2, which makes 3 the first one outside.
        s.startLevel = 3;
        cases.push_back({"startLevel outside", s});
    }
    {
        Levels s;
        s.levels[1][1] = json::array();
        cases.push_back({"empty script", s});
    }
    {
        Levels s;
        s.enemyPictures = 8;
        cases.push_back({"eight enemy pictures", s});
    }
    {
        Levels s;
        s.marks = 1;
        cases.push_back({"too few marks", s});
    }
    {
        Levels s;
        // This entry has step number 3 and would be played last, so the load check has to look
        // through all the scripts and not just the first one played.
        s.levels[0][1][0]["enemyPosition"] = 7;
        cases.push_back({"a lane out of range", s});
    }
    for (Case& c : cases) {
        Dodge d(c.s);
        EXPECT_TRUE(d.g().IsInert()) << c.what;
        d.g().GameStart();
        // Four seconds is longer than a whole default script, so a level that started in spite of
        // the failed check would have had time to run.
        d.tw.Seconds(4);
        EXPECT_FALSE(d.g().PlayGame) << c.what;
    }
    // The unaltered board must load normally. Otherwise the rows above could be inert for a reason
    // other than the one field each of them changes.
    Dodge sound;
    EXPECT_FALSE(sound.g().IsInert());
}
