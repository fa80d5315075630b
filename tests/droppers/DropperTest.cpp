// The dropper games played through their clips: which drops give which
// colour and which clears, the refused buttons, the expanded table with its
// particles, and the two resets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/connection/droppers/Mini_ColorTube.h"
#include "minigames/connection/droppers/Mini_ColorTubeExpand.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
// A clip event: the named function is called t seconds into the state's clip.
json Ev(float t, const std::string& f) { return {{"time", t}, {"function", f}}; }
// A transition to another state with a single condition, the named trigger.
json Trig(const std::string& to, const std::string& trigger) {
    return {{"to", to}, {"conditions", json::array({{{"parameter", trigger}}})}};
}
json Params(const std::vector<std::string>& names) {
    json p = json::array();
    for (auto& n : names) p.push_back({{"name", n}, {"type", "Trigger"}});
    return p;
}

// The dropper: resting "Idle"; a colour clip draws at 0.3 s and drops at
// 0.7 s; the result clip draws at 0.4 s and tests at 0.9 s. Every state takes
// "Reset" back to rest, the resting one too, so no trigger is left pending.
json DropperAnimator(int id) {
    // Without a trigger, a clip that has played out falls back to rest by its exit time.
    const json done{{"to", "Idle"}, {"hasExitTime", true}};
    // Colour and result clips can be entered from rest alone; the other states know no way out but
    // "Reset" and their exit time.
    json states = json::array({{{"name", "Idle"}, {"tag", "Idle"}, {"loop", true},
                                {"transitions", json::array({Trig("Idle", "Reset"), Trig("Blue", "BlueSpuit"), Trig("Red", "RedSpuit"),
                                                              Trig("Yellow", "YellowSpuit"), Trig("Result", "ResultSpuit")})}}});
    // Event names are put together from the colour: Blue raises "BlueSignal" at 0.3 s for the draw
    // and "ResultBlueSignal" at 0.7 s for the drop. ActionOn at 0 and ActionOff at 0.95 s enclose
    // both, so the dropper counts as acting until the drop has landed.
    for (std::string c : {"Blue", "Red", "Yellow"})
        states.push_back({{"name", c}, {"duration", 1},
                          {"events", json::array({Ev(0, "ActionOn"), Ev(0.3f, c + "Signal"), Ev(0.7f, "Result" + c + "Signal"),
                                                  Ev(0.95f, "ActionOff")})},
                          {"transitions", json::array({Trig("Idle", "Reset"), done})}});
    // A state of no clip events, not tagged "Idle".
    states.push_back({{"name", "Wait"}, {"duration", 0.1}, {"transitions", json::array({Trig("Idle", "Reset"), done})}});
    // The order of the events matters: the draw at 0.4 s fills the dropper with the result colour,
    // and the clear test at 0.9 s reads that colour. A test placed before the draw would find the
    // dropper empty.
    states.push_back({{"name", "Result"}, {"duration", 1},
                      {"events", json::array({Ev(0, "ActionOn"), Ev(0.4f, "ResultSignal"), Ev(0.85f, "ActionOff"),
                                              Ev(0.9f, "CheckGameClear")})},
                      {"transitions", json::array({Trig("Idle", "Reset"), done})}});
    return {{"type", "Animator"}, {"id", id},
            {"parameters", Params({"Reset", "BlueSpuit", "RedSpuit", "YellowSpuit", "ResultSpuit"})}, {"states", states}};
}

// A liquid or tube whose state is named after the last trigger it got.
json LevelAnimator(int id, const std::vector<std::string>& triggers) {
    // "Reset" is added for every caller. Each state gets a transition to each state, itself
    // included, so the state's name tells a test which trigger came last, whatever came before.
    std::vector<std::string> all{"Reset"};
    all.insert(all.end(), triggers.begin(), triggers.end());
    json to = json::array(), states = json::array();
    for (auto& t : all) to.push_back(Trig(t, t));
    for (auto& t : all) states.push_back({{"name", t}, {"transitions", to}});
    return {{"type", "Animator"}, {"id", id}, {"parameters", Params(all)}, {"states", states}};
}

const std::vector<std::string> kLiquid{"Half", "OnFull", "Full", "Spuit"};
// Position i in this array and in kMix decides both the object's name and its place in the lists
// given to the result tube, so the order must stay as it is. The spelling of each entry is part of
// the names that LiquidState looks up.
const char* const kPrimary[] = {"Blue", "Red", "Yellow"};
const char* const kMix[] = {"Green", "Orange", "Puple"};

// Shared by both games. The component passed in has to refer to its animator as 402, the id fixed
// here.
json Dropper(json spuit, json children) {
    return Node(400, "Dropper", json::array({spuit, DropperAnimator(402)}), std::move(children));
}

// The plain board: three test tubes, a result tube with six liquids, and the dropper with six
// held-colour objects. The parts refer to each other by number, so an id changed in Pieces must
// also change in the constructor's lists.
struct Tubes : LockBoard {
    Tubes()
        : LockBoard("Mini_ColorTube",
                    {{"key", "Tubes"}, {"testTubeList", {311, 321, 331}}, {"spuit", 401}, {"resultTube", 501}},
                    Pieces()) {
        // Tests begin with the mini-game already entered; those that leave it have to enter again
        // themselves.
        Enter();
    }
    static json Pieces() {
        json pieces = json::array();
        // Ids go in steps of ten: for i = 1 the node is 320, its ColorTube 321 and its animator
        // 322.
        for (int i = 0; i < 3; ++i)
            pieces.push_back(Node(310 + 10 * i, std::string("Tube") + kPrimary[i],
                                  json::array({{{"type", "ColorTube"}, {"id", 311 + 10 * i}, {"anim", 312 + 10 * i}},
                                               LevelAnimator(312 + 10 * i, {"Half", "Empty"})})));
        json liquids = json::array(), origin = json::array(), mix = json::array();
        // Nodes take even ids and their animators the odd ones after them. For i = 2 the yellow
        // liquid is node 514 with animator 515, and "Puple" is node 524 with animator 525; the
        // lists hold the animators' ids.
        for (int i = 0; i < 3; ++i) {
            origin.push_back(511 + 2 * i), mix.push_back(521 + 2 * i);
            liquids.push_back(Node(510 + 2 * i, std::string("Liquid") + kPrimary[i], json::array({LevelAnimator(511 + 2 * i, kLiquid)})));
            liquids.push_back(Node(520 + 2 * i, std::string("Liquid") + kMix[i], json::array({LevelAnimator(521 + 2 * i, kLiquid)})));
        }
        pieces.push_back(Node(500, "Result", json::array({{{"type", "ResultTube"}, {"id", 501}, {"originColorList", origin}, {"mixColorList", mix}}}),
                              liquids));
        json shown = json::array(), objects = json::array();
        // The number in "Held" is the position in colorObject, which the pair test matches with
        // the numeric value of the colour held.
        for (int i = 0; i < 6; ++i) shown.push_back(410 + i), objects.push_back(Node(410 + i, "Held" + std::to_string(i)));
        pieces.push_back(Dropper({{"type", "Spuit"}, {"id", 401}, {"colorTubeList", {311, 321, 331}}, {"anim", 402},
                                  {"colorObject", shown}, {"resultTube", 501}, {"ColorBase", 101}},
                                 objects));
        return pieces;
    }
    Spuit& spuit() { return Get<Spuit>("Dropper"); }
    ResultTube& result() { return Get<ResultTube>("Result"); }
    std::string LiquidState(const std::string& colour) { return Get<eng::Animator>("Liquid" + colour).CurrentStateName(); }
    // A button, then the clip played out.
    void Press(const std::string& which) {
        if (which == "Blue") spuit().BlueSpuit();
        else if (which == "Red") spuit().RedSpuit();
        else if (which == "Yellow") spuit().YellowSpuit();
        else spuit().ResultSpuit();
        // Longer than the 1 s clips, so the dropper is back at rest before the next press. A press
        // during a clip would be refused.
        tw.Seconds(1.2);
    }
};
}  // namespace

TEST(ColorTube, EveryPairGivesItsColourAndOnlyBlueWithYellowDrawnClears) {
    struct Case {
        const char* first;
        const char* second;
        ESpuitColor_Mini held;
    };
    using C = ESpuitColor_Mini;
    // All nine ordered pairs of the three colours, to prove that the order of the drops makes no
    // difference: Blue then Yellow and Yellow then Blue both give Green.
    const Case cases[] = {
        {"Blue", "Yellow", C::Green}, {"Yellow", "Blue", C::Green}, {"Blue", "Red", C::Puple},
        {"Red", "Blue", C::Puple},    {"Red", "Yellow", C::Orange}, {"Yellow", "Red", C::Orange},
        {"Blue", "Blue", C::Blue},    {"Red", "Red", C::Red},       {"Yellow", "Yellow", C::Yellow},
    };
    for (const Case& c : cases) {
        // A new board for each pair, since a tube that was drawn from accepts no further drops.
        Tubes t;
        t.Press(c.first);
        t.Press(c.second);
        EXPECT_TRUE(t.result().IsFullFilled());
        EXPECT_EQ(t.spuit().currentColor, C::None) << "a drop empties the dropper";
        t.Press("Result");
        EXPECT_EQ(t.spuit().currentColor, c.held) << c.first << "+" << c.second;
        EXPECT_TRUE(t.result().IsGameEnd());
        // The clear depends on the colour drawn into the dropper, which is green for two of the
        // nine pairs. The other seven end the tube as well but must neither set the flag nor log a
        // clear.
        const bool clear = c.held == C::Green;
        EXPECT_EQ(t.game().GameClear, clear) << c.first << "+" << c.second;
        EXPECT_EQ(t.tw.Logged("mini-game clear Tubes"), clear);
        EXPECT_TRUE(t.Active("Held" + std::to_string(static_cast<int>(c.held))));
    }
}

TEST(ColorTube, TheLiquidsShowEachDropAndTheMixReplacesThePrimary) {
    Tubes t;
    t.Press("Blue");
    EXPECT_EQ(t.LiquidState("Blue"), "Half");
    EXPECT_EQ(t.Get<ColorTube>("TubeBlue").currentState, ETubeState_Mini::Half);
    t.Press("Red");
    // The second drop moves the liquid of the first colour and the liquid of the mix to "Full",
    // while red's own liquid is left in "Reset".
    EXPECT_EQ(t.LiquidState("Blue"), "Full");
    EXPECT_EQ(t.LiquidState("Puple"), "Full");
    EXPECT_EQ(t.LiquidState("Red"), "Reset");
    t.Press("Result");
    EXPECT_EQ(t.LiquidState("Puple"), "Spuit");

    // Two equal drops make no mix: the yellow liquid itself takes the separate "OnFull" trigger.
    // Drawing twice from the same test tube takes it from Half to Empty.
    Tubes same;
    same.Press("Yellow");
    same.Press("Yellow");
    EXPECT_EQ(same.LiquidState("Yellow"), "OnFull");
    EXPECT_EQ(same.Get<ColorTube>("TubeYellow").currentState, ETubeState_Mini::Empty);
}

TEST(ColorTube, RefusedButtonsChangeNothing) {
    // Each case plays the presses in before to their end, applies prepare if there is one, and
    // then tries one more press that has to be refused.
    struct Case {
        const char* name;
        std::vector<std::string> before;
        void (*prepare)(Tubes&);
        std::string press;
    };
    const Case cases[] = {
        {"a full tube", {"Blue", "Red"}, nullptr, "Yellow"},
        {"an ended tube", {"Blue", "Red", "Result"}, nullptr, "Blue"},
        {"the draw with one drop", {"Blue"}, nullptr, "Result"},
        {"a state not tagged Idle", {"Blue"}, [](Tubes& t) { t.Get<eng::Animator>("Dropper").Play("Wait"); }, "Yellow"},
        {"IsAction set", {"Blue"}, [](Tubes& t) { t.spuit().IsAction = true; }, "Yellow"},
    };
    for (const Case& c : cases) {
        Tubes t;
        for (auto& b : c.before) t.Press(b);
        if (c.prepare) c.prepare(t);
        // Recorded after prepare, so the comparison covers nothing but the refused press.
        const auto state = t.result().currentState;
        const auto colour = t.result().currentColor;
        const auto held = t.spuit().currentColor;
        // Calls the button directly, because Press would let 1.2 s go by and the animator has to
        // be looked at one frame later.
        if (c.press == "Yellow") t.spuit().YellowSpuit();
        else if (c.press == "Blue") t.spuit().BlueSpuit();
        else t.spuit().ResultSpuit();
        t.tw.Frames(1);
        EXPECT_NE(t.Get<eng::Animator>("Dropper").CurrentStateName(), c.press == "Result" ? "Result" : c.press) << c.name;
        // Also catches a press that was delayed instead of refused. In the "Wait" case the dropper
        // is back at rest after 0.1 s; a trigger left pending would then start the clip and drop
        // at about 0.8 s, still inside this pause.
        t.tw.Seconds(1.2);
        EXPECT_EQ(t.result().currentState, state) << c.name;
        EXPECT_EQ(t.result().currentColor, colour) << c.name;
        EXPECT_EQ(t.spuit().currentColor, held) << c.name;
    }
}

TEST(ColorTube, TheHudResetWaitsForTheDropperAndForgetsTheRecordLeavingKeepsIt) {
    Tubes t;
    t.spuit().BlueSpuit();
    // Halfway between the draw at 0.3 s and the drop at 0.7 s, with ActionOff still to come.
    t.tw.Seconds(0.5);
    ASSERT_TRUE(t.spuit().IsActing());
    // Serves as the marker: a reset that is accepted clears GameSaved, and a refused one leaves it
    // set.
    t.game().GameSaved = true;
    t.game().ResetMiniGame();
    EXPECT_TRUE(t.game().GameSaved) << "refused while the dropper acts";
    // The clip goes on undisturbed after the refused reset, and its drop leaves the result tube
    // half full.
    t.tw.Seconds(1);
    EXPECT_EQ(t.result().currentState, ETubeState_Mini::Half);

    t.game().ResetMiniGame();
    EXPECT_FALSE(t.game().GameSaved);
    EXPECT_EQ(t.result().currentState, ETubeState_Mini::Empty);
    EXPECT_EQ(t.Get<ColorTube>("TubeBlue").currentState, ETubeState_Mini::Reset);

    // Leaving and entering also resets the board, but the saved record has to survive it.
    t.game().GameSaved = true;
    t.Leave();
    t.Enter();
    EXPECT_TRUE(t.game().GameSaved);
}

TEST(ColorTube, AResetDropperHoldsNoColourSoTheCheckFindsNothing) {
    Tubes t;
    t.Press("Blue");
    t.Press("Yellow");
    t.Press("Result");
    ASSERT_EQ(t.spuit().currentColor, ESpuitColor_Mini::Green);
    t.game().ResetMiniGame();
    // Called by hand in the way the result clip calls it at 0.9 s. The green that cleared the game
    // before the reset must be gone from the dropper, or this call would clear it again.
    t.game().CheckGameClear();
    EXPECT_FALSE(t.game().GameClear);

    // The same proof for the other reset, the one made by leaving and entering.
    Tubes left;
    left.Press("Blue");
    left.Press("Yellow");
    left.Press("Result");
    left.Leave();
    left.Enter();
    left.game().CheckGameClear();
    EXPECT_FALSE(left.game().GameClear);
    EXPECT_EQ(left.spuit().currentColor, ESpuitColor_Mini::None);
}

TEST(ColorTube, ALeaveMidClipRaisesNoLaterEvent) {
    Tubes t;
    t.spuit().BlueSpuit();
    t.tw.Seconds(0.5);  // drawn, not yet dropped
    // The drop at 0.7 s and ActionOff at 0.95 s are both still ahead, so leaving has to cancel the
    // drop and also end the acting state, which no event will end any more.
    t.Leave();
    t.Enter();
    // Time enough for either event to come if the old clip were still running; a late drop would
    // turn the result tube Half.
    t.tw.Seconds(1.5);
    EXPECT_EQ(t.result().currentState, ETubeState_Mini::Empty);
    EXPECT_FALSE(t.spuit().IsActing());
}

TEST(ColorTube, WrongListCountsMakeTheBoardInert) {
    json pieces = Tubes::Pieces();
    pieces[3]["components"][0]["colorObject"] = {410, 411};
    // Lists two test tubes where the board needs three.
    LockBoard board("Mini_ColorTube", {{"key", "Tubes"}, {"testTubeList", {311, 321}}, {"spuit", 401}, {"resultTube", 501}}, pieces);
    board.Enter();
    EXPECT_TRUE(board.game().IsInert());
    EXPECT_TRUE(board.tw.Logged("testTubeList"));
    EXPECT_TRUE(board.tw.Logged("colorObject"));
    // On an inert board the button must have no effect: a whole clip's time later the result tube
    // is still Empty.
    board.Get<Spuit>("Dropper").BlueSpuit();
    board.tw.Seconds(1.2);
    EXPECT_EQ(board.Get<ResultTube>("Result").currentState, ETubeState_Mini::Empty);
}

// ---- the expanded game -----------------------------------------------------

namespace {
// The expanded board has no test tubes and no liquids. The held colour and the result are each one
// tinted sprite, and three particle systems accompany the drops.
struct Expand : LockBoard {
    Expand() : LockBoard("Mini_ColorTubeExpand", {{"key", "Mix"}, {"spuit", 401}, {"resultTube", 501}}, Pieces()) { Enter(); }
    static json Pieces() {
        json ps = json::array(), refs = json::array();
        // None of the bursts plays on its own or loops, so a live one shows that a drop has
        // started it.
        for (int i = 0; i < 3; ++i) {
            refs.push_back(511 + i);
            ps.push_back(Node(510 + i, "Burst" + std::to_string(i),
                              json::array({{{"type", "ParticleSystem"}, {"id", 511 + i}, {"playOnAwake", false}, {"loop", false},
                                            {"duration", 0.5}, {"burstCount", 4}}})));
        }
        return json::array(
            {Node(500, "Result",
                  json::array({{{"type", "ResultTubeExpand"}, {"id", 501}, {"resultRenderer", 502}, {"psEffct", refs},
                                {"matSquare", "Square"}, {"matCircle", "Circle"}, {"matTriangle", "Triangle"}},
                               {{"type", "SpriteRenderer"}, {"id", 502}}}),
                  ps),
             Dropper({{"type", "SpuitExpand"}, {"id", 401}, {"anim", 402}, {"objColorObject", 410}, {"resultTube", 501}, {"ColorBase", 101}},
                     json::array({Node(410, "Held", json::array({{{"type", "SpriteRenderer"}}}))}))});
    }
    SpuitExpand& spuit() { return Get<SpuitExpand>("Dropper"); }
    ResultTubeExpand& result() { return Get<ResultTubeExpand>("Result"); }
    // Letters stand for the colours, so a string can spell a series of drops; any other character,
    // such as '=', draws the result.
    void Press(char c) {
        if (c == 'b') spuit().BlueSpuit();
        else if (c == 'r') spuit().RedSpuit();
        else if (c == 'y') spuit().YellowSpuit();
        else spuit().ResultSpuit();
        tw.Seconds(1.2);
    }
};
}  // namespace

TEST(ColorTubeExpand, DropsMixByTheirCountsAndOnlyYellowGreenClears) {
    using C = EColorTableExpand;
    struct Case {
        const char* drops;
        C colour;
    };
    // The counts decide the colour, not the order: "yyb", "byy" and "yby" all give YellowGreen,
    // while "yb" with one of each gives Green. All three colours together, or four drops, give
    // Gray even when the four are alike, as in "rrrr". Drawing with no drop is allowed here and
    // gives None.
    const Case cases[] = {
        {"yyb", C::YellowGreen}, {"byy", C::YellowGreen}, {"yby", C::YellowGreen}, {"yb", C::Green},
        {"bby", C::BlueGreen},   {"ryy", C::YellowOrange}, {"rry", C::RedOrange}, {"rb", C::Puple},
        {"rbb", C::BluePurple},  {"rrb", C::RedPurple},    {"rrr", C::Red},       {"rrrr", C::Gray},
        {"ryb", C::Gray},        {"yybb", C::Gray},        {"", C::None},
    };
    for (const Case& c : cases) {
        Expand e;
        for (const char* d = c.drops; *d; ++d) e.Press(*d);
        e.Press('=');
        EXPECT_EQ(e.spuit().currentColor, c.colour) << c.drops;
        // The expected tint is looked up from the expected colour's number, and one channel of
        // each sprite is compared with it.
        const eng::Color want = GetRGBColor(static_cast<int>(c.colour));
        EXPECT_FLOAT_EQ(e.Get<eng::SpriteRenderer>("Held").color.r, want.r) << c.drops;
        EXPECT_FLOAT_EQ(e.Get<eng::SpriteRenderer>("Held").color.a, 1) << c.drops;
        // Left out for the empty case, where no drop has tinted the result sprite.
        if (*c.drops) EXPECT_FLOAT_EQ(e.Get<eng::SpriteRenderer>("Result").color.g, want.g) << c.drops;
        EXPECT_EQ(e.game().GameClear, c.colour == C::YellowGreen) << c.drops;
    }
}

TEST(ColorTubeExpand, ParticlesPlayForTheFirstThreeDropsWithTheDropsMaterial) {
    Expand e;
    e.spuit().RedSpuit();
    // Just after the drop at 0.7 s, while the 0.5 s burst is still alive.
    e.tw.Seconds(0.8);
    EXPECT_TRUE(e.Get<eng::ParticleSystem>("Burst0").IsAlive());
    EXPECT_EQ(e.Get<eng::ParticleSystem>("Burst0").material, "Circle");
    // Brings the clip to 1.4 s in all, past its end, so that the next press is accepted.
    e.tw.Seconds(0.6);
    e.Press('b');
    // The material follows the drop's colour and not the burst's position: red gives Circle, blue
    // Triangle and yellow Square.
    e.Press('y');
    EXPECT_EQ(e.Get<eng::ParticleSystem>("Burst1").material, "Triangle");
    EXPECT_EQ(e.Get<eng::ParticleSystem>("Burst2").material, "Square");
    // Lets the first three bursts die out, so that anything alive after the fourth drop would have
    // to come from that drop.
    e.tw.Seconds(2);
    e.spuit().YellowSpuit();
    e.tw.Seconds(0.8);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(e.Get<eng::ParticleSystem>("Burst" + std::to_string(i)).IsAlive()) << i;
    // The fourth drop is counted although it has no particles.
    EXPECT_EQ(e.result().resultCount, 4);
}

TEST(ColorTubeExpand, TheHudResetWaitsForTheDropperAndForgetsTheRecordLeavingKeepsIt) {
    Expand e;
    e.Press('y');
    e.spuit().BlueSpuit();
    // Between the draw and the drop of the second colour, so the reset below is refused and the
    // running clip still raises the count from 1 to 2.
    e.tw.Seconds(0.5);
    e.game().GameSaved = true;
    e.game().ResetMiniGame();
    EXPECT_TRUE(e.game().GameSaved);
    e.tw.Seconds(1);
    EXPECT_EQ(e.result().resultCount, 2);
    e.game().ResetMiniGame();
    EXPECT_FALSE(e.game().GameSaved);
    EXPECT_EQ(e.result().resultCount, 0);
    // An emptied result is shown by a fully transparent sprite.
    EXPECT_FLOAT_EQ(e.Get<eng::SpriteRenderer>("Result").color.a, 0);
    e.game().GameSaved = true;
    e.Leave();
    e.Enter();
    EXPECT_TRUE(e.game().GameSaved);
}
