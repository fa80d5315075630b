// Vessel cables round the turning heart: which socket a released cable
// plugs into, the heart's turn targets and the vessels' phases, cables that
// ride along or are cut, the check that skips hidden figures, and a reset
// during a turn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/connection/cables/Mini_HeartBloodVessel.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
// type is the phase the vessel starts in, 1 to 3, and blue tells which of its two coloured objects
// is the current one.
struct VesselSpec {
    int type;
    bool blue;
};
// values are the names of the figure parts that the cable can switch on. lr has to match the
// LRCheck of a socket, so the defaults describe a blue cable for a left socket.
struct CableSpec {
    std::vector<std::string> values;
    bool blue = true, lr = false;
};

// Vessel i and its figure stand on the heart at local (0, 2) turned by 120 i
// degrees; the figure's left socket (LRCheck false) sits 0.6 left of it, its
// right one (true) 0.6 right. Figure i wants the parts "A<i>" and "B<i>".
json Heart(const std::vector<VesselSpec>& vessels) {
    json vesselNodes = json::array(), figures = json::array();
    for (size_t i = 0; i < vessels.size(); ++i) {
        // Ids step by 100 per vessel and the offsets below stay under 60, so two vessels share
        // none. A vessel with index 10 would get id 3000, which is the first cable's.
        const int id = 2000 + 100 * static_cast<int>(i);
        const std::string n = std::to_string(i);
        const float a = 120.0f * static_cast<float>(i) * 3.14159265f / 180;
        // Turning (0, 2) counterclockwise by a gives (-2 sin a, 2 cos a). For i = 1, a is 120
        // degrees and the vessel stands at about (-1.73, -1).
        const eng::Vec3 at{-2 * std::sin(a), 2 * std::cos(a), 0};
        vesselNodes.push_back(Node(id, "V" + n,
                                   json::array({{{"type", "HoldBloodVessel"}, {"id", id + 1}, {"blueVessel", id + 2},
                                                 {"redVessel", id + 3}, {"onBlue", vessels[i].blue}, {"vesselType", vessels[i].type}}}),
                                   json::array({Node(id + 2, "V" + n + "Blue"), Node(id + 3, "V" + n + "Red")}), at));
        // The parts carry the same names as the cable values, and Part() looks them up below the
        // figure for that reason.
        json sockets = json::array({Node(id + 10, "A" + n), Node(id + 11, "B" + n)});
        for (int s = 0; s < 2; ++s) {
            // The left socket takes ids from id + 20 and the right one from id + 30, with three
            // more ids after each for its component and its two points.
            const int sid = id + 20 + 10 * s;
            const std::string sn = "S" + n + (s ? "R" : "L");
            // The Link point lies 0.2 above the socket in the heart's own frame. A plugged cable
            // end comes to rest there, not on the socket's centre.
            sockets.push_back(Node(sid, sn,
                                   json::array({{{"type", "BloodCableEnd"}, {"id", sid + 1}, {"hold", id + 1}, {"cableDir", s ? "Right" : "Left"},
                                                 {"LRCheck", s == 1}, {"objShapeConLinkPoint", sid + 2}, {"objShapeConEndPoint", sid + 3}}}),
                                   json::array({Node(sid + 2, sn + "Link", json::array(), json::array(), {0, 0.2f, 0}),
                                                Node(sid + 3, sn + "In")}),
                                   {s ? 0.6f : -0.6f, 0, 0}));
        }
        figures.push_back(Node(id + 50, "F" + n,
                               json::array({{{"type", "BloodResultCable"}, {"objValue", {id + 10, id + 11}}, {"parentObj", id + 50}}}),
                               sockets, at));
    }
    // The vessels get a parent of their own, which the heart component refers to as vesselObj,
    // while the figures hang directly under the heart. Both therefore turn with it.
    json kids = json::array({Node(1900, "Vessels", json::array(), vesselNodes)});
    for (auto& f : figures) kids.push_back(f);
    // cableStarts is left empty here because the cable ids are not known until Cables() runs and
    // fills it in.
    json heart = Node(1800, "Heart", json::array({{{"type", "BloodHeartRotate"}, {"id", 1801}, {"cambase", 101}, {"vesselObj", 1900},
                                                   {"cableStarts", json::array()}}}),
                      kids);
    // The heart starts at -60, so the first turn ends at -120, and a reset has to bring it back to
    // -60.
    heart["rotation"] = {0, 0, -60};
    return heart;
}

// Cable i hangs from (-6, 4 - 1.5 i); its end starts one unit to the right.
json Cables(const std::vector<CableSpec>& specs, json& heart) {
    // Besides returning the cable nodes, this writes into heart, so it must run before heart is
    // copied into the board's pieces.
    json out = json::array();
    for (size_t i = 0; i < specs.size(); ++i) {
        const int id = 3000 + 100 * static_cast<int>(i);
        const std::string n = std::to_string(i);
        json values = json::array();
        // The id grows with the array: the values of cable 0 get 3050, 3051 and so on.
        for (auto& v : specs[i].values) values.push_back(Node(id + 50 + static_cast<int>(values.size()), v));
        json end = Node(id + 10, "End" + n,
                        json::array({{{"type", "BoxCollider3D"}, {"size", {0.5, 0.5, 0.5}}}, {{"type", "DragObject"}},
                                     {{"type", "BloodCableStart"}, {"id", id + 11}, {"routine", 1801}, {"objDragPoint", id + 20},
                                      {"shapeCon", id + 1}, {"LRCheck", specs[i].lr}, {"onBlue", specs[i].blue}}}),
                        json::array({Node(id + 20, "Drag" + n, json::array(), values)}), {1, 0, 0});
        // The last of the three shape points coincides with the end's start at local (1, 0, 0). In
        // the world the end rests at x = -6 + 1 = -5, the home position the tests look for.
        out.push_back(Node(id, "Cable" + n,
                           json::array({{{"type", "SpriteShape"}, {"id", id + 1}, {"points", json::array({{0, 0, 0}, {0.5, 0, 0}, {1, 0, 0}})}}}),
                           json::array({end}), {-6, 4 - 1.5f * static_cast<float>(i), 0}));
        // Index 0 is the BloodHeartRotate component, the one component Heart() gives this node.
        heart["components"][0]["cableStarts"].push_back(id + 11);
    }
    return out;
}

struct VesselBoard : LockBoard {
    VesselBoard(const std::vector<VesselSpec>& vessels, const std::vector<CableSpec>& cables)
        : LockBoard("Mini_HeartBloodVessel", {{"key", "Vessel"}, {"vesselRoutine", 1801}}, Pieces(vessels, cables)) {
        Enter();
        tw.Seconds(0.1);
    }
    // Static, because it runs as an argument of the base constructor, before this object exists.
    // Heart is pushed last since push_back copies it: pushed before Cables(), the copy would keep
    // an empty cableStarts.
    static json Pieces(const std::vector<VesselSpec>& vessels, const std::vector<CableSpec>& cables) {
        json heart = Heart(vessels);
        json out = Cables(cables, heart);
        out.push_back(heart);
        return out;
    }
    BloodCableStart& cable(int i) { return Get<BloodCableStart>("End" + std::to_string(i)); }
    BloodHeartRotate& heart() { return Get<BloodHeartRotate>("Heart"); }
    HoldBloodVessel& vessel(int i) { return Get<HoldBloodVessel>("V" + std::to_string(i)); }
    // Dragged by touch from where the end is to (x, y) and let go.
    void DragTo(int i, eng::Vec3 to) {
        // The start is read from the live position, so a cable can be dragged from home or from a
        // socket it is plugged into.
        const eng::Vec3 from = Pos("End" + std::to_string(i));
        Down(from.x, from.y);
        MoveTo(to.x, to.y);
        tw.Frames(2);
        Up(to.x, to.y);
        tw.Frames(3);
    }
    void Plug(int i, const std::string& socket) { DragTo(i, Pos(socket)); }
    // A part on figure f, not the cable value of the same name.
    bool Part(int f, const std::string& name) { return tw.Find("F" + std::to_string(f))->transform().Find(name)->ActiveSelf(); }
    // An empty name stands for a cable without a target, so a refused or cut cable compares equal
    // to "".
    std::string Target(int i) { return cable(i).target ? cable(i).target->object().name : ""; }
    float HeartZ() {
        // Folds the angle into the range from -360 to 0, so 240 reads as -120. A tiny positive
        // angle such as 0.00001 rounds to exactly -360 in float, and a caller expecting 0 has to
        // treat the two as equal.
        float z = std::fmod(Get<BloodHeartRotate>("Heart").transform().LocalEulerAngles().z, 360.0f);
        return z > 0 ? z - 360 : z;
    }
};
}  // namespace

TEST(HeartBloodVessel, AReleasedCablePlugsIntoTheFirstFreeSocketOfItsKindAndColour) {
    struct Case {
        const char* what;
        CableSpec cable;
        std::string socket;  // dropped on it
        eng::Vec3 offset;
        std::string plugged;  // the socket taken, "" for home
    };
    // The two offsets bracket the reach: (0.3, 0.3) is about 0.42 away and still plugs, (0.4, 0.4)
    // is about 0.57 away and does not. The other refusals change one property at a time, colour or
    // socket kind, and drop right on the socket.
    const Case cases[] = {
        {"its kind and colour", {{"A0"}, true, false}, "S0L", {}, "S0L"},
        {"within reach", {{"A0"}, true, false}, "S0L", {0.3f, 0.3f, 0}, "S0L"},
        {"out of reach", {{"A0"}, true, false}, "S0L", {0.4f, 0.4f, 0}, ""},
        {"a red cable on a blue vessel", {{"A0"}, false, false}, "S0L", {}, ""},
        {"the other kind of socket", {{"A0"}, true, true}, "S0L", {}, ""},
        {"a red cable on the red vessel", {{"A1"}, false, true}, "S1R", {}, "S1R"},
    };
    for (const Case& c : cases) {
        // A new board for each case, so no socket is still held from the case before.
        VesselBoard b({{1, true}, {2, false}}, {c.cable});
        b.DragTo(0, b.Pos(c.socket) + c.offset);
        EXPECT_EQ(b.Target(0), c.plugged) << c.what;
        if (c.plugged.empty()) {
            EXPECT_NEAR(b.Pos("End0").x, -5, 1e-4) << c.what;
        } else {
            EXPECT_NEAR(eng::Vec3::Distance(b.Pos("End0"), b.Pos(c.plugged + "Link")), 0, 1e-4) << c.what;
            // The link goes both ways: the cable knows its socket as target and the socket knows
            // the cable as snapTarget.
            EXPECT_EQ(b.Get<BloodCableEnd>(c.plugged).snapTarget.get(), &b.cable(0));
            // Plugging in adds a point to the three the shape was built with.
            EXPECT_EQ(b.Get<eng::SpriteShape>("Cable0").GetPointCount(), 4) << c.what;
        }
    }
    // A vessel whose object of that colour is hidden takes nothing; a held socket refuses a second cable.
    VesselBoard b({{1, true}}, {{{"A0"}}, {{"B0"}}});
    b.tw.Find("V0Blue")->SetActive(false);
    b.Plug(0, "S0L");
    EXPECT_EQ(b.Target(0), "");
    // The same drop succeeds once the object is shown again, so the refusal before came from the
    // hidden object alone.
    b.tw.Find("V0Blue")->SetActive(true);
    b.Plug(0, "S0L");
    // Both cables are blue and of the left kind, so nothing but the first cable's hold keeps the
    // second out. Part B0 must then stay off.
    b.Plug(1, "S0L");
    EXPECT_EQ(b.Target(1), "") << "the socket is held";
    EXPECT_TRUE(b.Part(0, "A0"));
    EXPECT_FALSE(b.Part(0, "B0"));
}

TEST(HeartBloodVessel, TurnsRunThroughTheAbsoluteTargetsAndTheVesselsThroughTheirPhases) {
    VesselBoard b({{1, true}, {2, false}, {3, true}}, {});
    // Each turn takes 60 degrees off, starting from -60. After -360 the row starts again at -60,
    // so the targets do not run on to -420.
    const float targets[] = {-120, -180, -240, -300, -360, -60, -120};
    // Row t holds the phases after turn t. Each vessel steps 1, 2, 3 and back to 1, so the start
    // {1, 2, 3} becomes {2, 3, 1}.
    const int types[][3] = {{2, 3, 1}, {3, 1, 2}, {1, 2, 3}, {2, 3, 1}, {3, 1, 2}, {1, 2, 3}, {2, 3, 1}};
    // A vessel changes colour on the turn that takes it from phase 3 to phase 1. From {true,
    // false, true}, the first turn flips vessel 2 and the second flips vessel 1.
    const bool blue[][3] = {{true, false, false}, {true, true, false}, {false, true, false},
                            {false, true, true}, {false, false, true}, {true, false, true}, {true, false, false}};
    for (int t = 0; t < 7; ++t) {
        b.heart().ClickRotate();
        b.heart().ClickRotate();  // a press during a turn is ignored
        // Long enough for a whole turn to end. A second press that counted would leave the heart
        // or the phases one step further on.
        b.tw.Seconds(2.1);
        EXPECT_FALSE(b.heart().clickCheck);
        // -360 and 0 are the same angle, and HeartZ() can return either after a full round, so
        // both sides are brought to 0.
        float want = targets[t] <= -360 ? 0 : targets[t];
        EXPECT_NEAR(b.HeartZ() == -360 ? 0 : b.HeartZ(), want, 0.01f) << "turn " << t;
        for (int v = 0; v < 3; ++v) {
            EXPECT_EQ(b.vessel(v).type, types[t][v]) << "turn " << t << " vessel " << v;
            EXPECT_EQ(b.vessel(v).onBlue, blue[t][v]) << "turn " << t << " vessel " << v;
            EXPECT_EQ(b.Active("V" + std::to_string(v) + "Blue"), blue[t][v]);
        }
    }
}

TEST(HeartBloodVessel, ACableOnAThirdPhaseVesselIsCutAndOneOnTheOthersRidesAlong) {
    // Vessel 0 starts in phase 1 and vessel 1 in phase 3, so a single turn shows both outcomes.
    VesselBoard b({{1, true}, {3, true}}, {{{"A0"}}, {{"A1"}}});
    b.Plug(0, "S0L");
    b.Plug(1, "S1L");
    // Both cables must really be plugged in first, or the empty target expected after the cut
    // would prove nothing.
    ASSERT_EQ(b.Target(0), "S0L");
    ASSERT_EQ(b.Target(1), "S1L");
    b.heart().ClickRotate();
    // Still early in the turn: the cut has to come at its start, not when the heart arrives.
    b.tw.Seconds(0.1);
    EXPECT_EQ(b.Target(1), "") << "cut at the start of the turn";
    EXPECT_NEAR(b.Pos("End1").x, -5, 1e-4);
    EXPECT_FALSE(b.Part(1, "A1"));
    b.tw.Seconds(2);
    EXPECT_EQ(b.Target(0), "S0L");
    EXPECT_NEAR(eng::Vec3::Distance(b.Pos("End0"), b.Pos("S0LLink")), 0, 1e-3) << "it rode with its socket";
    EXPECT_TRUE(b.Part(0, "A0"));
    EXPECT_FALSE(b.vessel(1).onBlue) << "the third phase swapped the colour";
}

TEST(HeartBloodVessel, TheCheckSkipsHiddenFiguresAndAResetMidTurnPutsEverythingBack) {
    // The two cables carry A0 and B0 and fit the left and right sockets of figure 0, so together
    // they complete it. Nothing is there for A1 and B1 of figure 1.
    VesselBoard b({{1, true}, {1, true}}, {{{"A0"}, true, false}, {{"B0"}, true, true}});
    b.Plug(0, "S0L");
    b.Plug(1, "S0R");
    EXPECT_FALSE(b.Check()) << "figure 1 shows nothing yet";
    EXPECT_FALSE(b.tw.Logged("mini-game clear Vessel"));
    b.tw.Find("F1")->SetActive(false);
    EXPECT_TRUE(b.Check());
    EXPECT_TRUE(b.tw.Logged("mini-game clear Vessel"));
    b.tw.Find("F1")->SetActive(true);

    b.heart().ClickRotate();
    // Stops about halfway through a turn, while the heart is still moving.
    b.tw.Seconds(1);
    b.game().ResetMiniGame();
    // Longer than a whole turn, so a tween that outlived the reset would have moved the heart away
    // from -60 by now.
    b.tw.Seconds(2.5);
    EXPECT_FALSE(b.heart().clickCheck);
    EXPECT_NEAR(b.HeartZ(), -60, 0.01f) << "no tween turns it on after the reset";
    EXPECT_EQ(b.heart().count, 2);
    EXPECT_EQ(b.vessel(0).type, 1);
    EXPECT_NEAR(b.vessel(0).transform().LocalEulerAngles().z, 0, 0.01f);
    EXPECT_EQ(b.Target(0), "");
    EXPECT_FALSE(b.Part(0, "A0"));
    // The check passed earlier in this test, so the reset has to take the flag back as well.
    EXPECT_FALSE(b.game().GameClear);
}
