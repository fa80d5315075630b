// Cables to figures on the engine's contacts: which plugs complete a figure,
// a part brought from both sides, the sides' compatibility, held sockets,
// the clear that follows the plugs, the spline's point edits and the load check.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "minigames/connection/cables/Mini_BodyConnection.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
// What one test cable is made of. `values` are the names of the figure parts it brings, `lr` is
// the side it fits and must equal the socket's LRCheck, and `snapColliders` is the number of
// contact spheres on its end, where one is the valid number.
struct CableSpec {
    std::vector<std::string> values;
    bool lr = false;
    int snapColliders = 1;
};

json Sphere(float r) { return {{"type", "SphereCollider3D"}, {"isTrigger", true}, {"radius", r}}; }

// Cable i hangs from (-6, 3 - 2i); its end starts one unit to the right.
json Cables(const std::vector<CableSpec>& specs) {
    json cables = json::array();
    for (size_t i = 0; i < specs.size(); ++i) {
        // Each cable owns a block of a hundred ids: for cable 1 the root is 1100, its end 1110
        // with the start point component 1111, the drag point 1120, the tips from 1130 and the
        // values from 1150.
        const int id = 1000 + 100 * static_cast<int>(i);
        const std::string n = std::to_string(i);
        json values = json::array();
        // A value is an empty node under the drag point whose name is the name of the part it
        // brings, so the cable carries its parts as children.
        for (auto& v : specs[i].values) values.push_back(Node(id + 50 + static_cast<int>(values.size()), v));
        json endKids = json::array({Node(id + 20, "Drag" + n, json::array(), values)});
        for (int k = 0; k < specs[i].snapColliders; ++k)
            endKids.push_back(Node(id + 30 + k, "Tip" + n + "_" + std::to_string(k), json::array({Sphere(0.1f)})));
        // The end sits at (1, 0), the same place as the last of the three spline points. Press and
        // release reach the cable only through the ClickObject events, which call ClickPoint and
        // ReleasePoint on component id + 11.
        json end{{"id", id + 10},
                 {"name", "End" + n},
                 {"position", {1, 0, 0}},
                 {"components", json::array({{{"type", "BoxCollider3D"}, {"size", {0.6, 0.6, 0.6}}},
                                             {{"type", "ClickObject"},
                                              {"pressEvent", json::array({{{"target", id + 11}, {"method", "ClickPoint"}}})},
                                              {"releaseEvent", json::array({{{"target", id + 11}, {"method", "ReleasePoint"}}})}},
                                             {{"type", "SnapObject"}, {"snapType", "Movable"}},
                                             {{"type", "CableStartPoint"}, {"id", id + 11}, {"objDragPoint", id + 20},
                                              {"shapeCon", id + 1}, {"LRCheck", specs[i].lr}}})},
                 {"children", endKids}};
        cables.push_back({{"id", id},
                          {"name", "Cable" + n},
                          {"position", {-6, 3 - 2 * static_cast<float>(i), 0}},
                          {"components", json::array({{{"type", "SpriteShape"}, {"id", id + 1},
                                                       {"points", json::array({{0, 0, 0}, {0.5, 0, 0}, {1, 0, 0}})}}})},
                          {"children", json::array({end})}});
    }
    return cables;
}

// `x` is relative to the figure. The sphere on the child is what a cable's tip touches; the other
// two children mark where a plugged spline enters, 0.3 to the left of the socket, and where it
// ends, 0.1 to the right.
json Socket(int id, const std::string& name, float x, const char* dir, bool lr) {
    return {{"id", id},
            {"name", name},
            {"position", {x, 0, 0}},
            {"components", json::array({{{"type", "SnapObject"}, {"snapType", "Fixed"}},
                                        {{"type", "CableEndPoint"}, {"cableDir", dir}, {"LRCheck", lr},
                                         {"objShapeConLinkPoint", id + 2}, {"objShapeConEndPoint", id + 3}}})},
            {"children", json::array({Node(id + 1, name + "Target", json::array({Sphere(0.3f)})),
                                      Node(id + 2, name + "Link", json::array(), json::array(), {-0.3f, 0, 0}),
                                      Node(id + 3, name + "In", json::array(), json::array(), {0.1f, 0, 0})})}};
}

// One figure at (3, 0) with parts Head, Arm, Leg; its left socket at x 2 (LRCheck false), right at x 4 (true).
json Figure() {
    return {{"id", 300},
            {"name", "Figure"},
            {"position", {3, 0, 0}},
            {"components", json::array({{{"type", "ResultCable"}, {"objValue", {311, 312, 313}}}})},
            {"children", json::array({Node(311, "Head"), Node(312, "Arm"), Node(313, "Leg"), Socket(320, "Left", -1, "Left", false),
                                      Socket(330, "Right", 1, "Right", true)})}};
}

// Enters the board while being built, so the cables can be dragged at once. With `submit` set,
// plugging alone does not test for the clear.
struct CableBoard : LockBoard {
    explicit CableBoard(const std::vector<CableSpec>& specs, bool submit = false)
        : LockBoard("Mini_BodyConnection", {{"key", "Body"}, {"submitCheck", submit}}, Pieces(specs)) {
        Enter();
    }
    static json Pieces(const std::vector<CableSpec>& specs) {
        json p = Cables(specs);
        p.push_back(Figure());
        return p;
    }
    eng::Vec3 EndAt(int i) { return Pos("End" + std::to_string(i)); }
    // Picks the end up wherever it is now, at home or in a socket, so the same call plugs, moves
    // and unplugs a cable. The frames after the release let the snap or the return home finish
    // before a test looks.
    void DragTo(int i, float x, float y) {
        const eng::Vec3 from = EndAt(i);
        Down(from.x, from.y);
        MoveTo(x, y);
        tw.Frames(2);  // the contacts of the new place come at the next physics step
        Up(x, y);
        tw.Frames(3);
    }
    // The figure stands at x 3 with its sockets one unit to either side, which gives x 2 here and
    // x 4 for the right one.
    void PlugLeft(int i) { DragTo(i, 2, 0); }
    void PlugRight(int i) { DragTo(i, 4, 0); }
    void Pull(int i) { DragTo(i, 0, -3.5f); }  // to an empty spot: the end goes home
    CableStartPoint& cable(int i) { return Get<CableStartPoint>("End" + std::to_string(i)); }
    eng::SpriteShape& shape(int i) { return Get<eng::SpriteShape>("Cable" + std::to_string(i)); }
    // Looks under the figure and not through the whole world, because the value nodes of the
    // cables bear the same names as the parts. The order is always Head, Arm, Leg, whatever the
    // order of plugging.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const char* p : {"Head", "Arm", "Leg"})
            if (tw.Find("Figure")->transform().Find(p)->ActiveSelf()) out.push_back(p);
        return out;
    }
};
using S = std::vector<std::string>;
}  // namespace

TEST(BodyConnection, PluggedCablesShowTheirPartsAndAllPartsClear) {
    struct Case {
        const char* name;
        std::vector<CableSpec> cables;
        std::vector<std::pair<int, bool>> plugs;  // cable, right side
        S shown;
    };
    // The right socket takes only cables with LRCheck true, so every cable meant for that side
    // sets the flag. In the last case "Tail" names no part of the figure and must not stop "Head"
    // from showing.
    const Case cases[] = {
        {"the left cable brings all", {{{"Head", "Arm", "Leg"}}}, {{0, false}}, {"Head", "Arm", "Leg"}},
        {"two sides together", {{{"Head", "Arm"}}, {{"Leg"}, true}}, {{0, false}, {1, true}}, {"Head", "Arm", "Leg"}},
        {"one side of two", {{{"Head", "Arm"}}, {{"Leg"}, true}}, {{1, true}}, {"Leg"}},
        {"unknown values are ignored", {{{"Tail", "Head"}}}, {{0, false}}, {"Head"}},
    };
    for (const Case& c : cases) {
        CableBoard b(c.cables);
        for (auto [i, right] : c.plugs) right ? b.PlugRight(i) : b.PlugLeft(i);
        EXPECT_EQ(b.Shown(), c.shown) << c.name;
        // The figure has three parts, so three shown means complete, and the clear must come in
        // exactly those cases.
        const bool all = c.shown.size() == 3;
        EXPECT_EQ(b.game().GameClear, all) << c.name;
        EXPECT_EQ(b.tw.Logged("mini-game clear Body"), all) << c.name;
    }
}

TEST(BodyConnection, APartBroughtByBothSidesSurvivesOneUnplug) {
    CableBoard b({{{"Head", "Arm"}}, {{"Arm", "Leg"}, true}});
    b.PlugLeft(0);
    b.PlugRight(1);
    ASSERT_EQ(b.Shown(), (S{"Head", "Arm", "Leg"}));
    // Both cables bring the Arm. Pulling the right one must hide only the Leg, since the left
    // cable still holds the Arm.
    b.Pull(1);
    EXPECT_EQ(b.Shown(), (S{"Head", "Arm"}));
    EXPECT_FALSE(b.game().GameClear) << "an unplug after the clear takes it back";
    b.PlugRight(1);
    EXPECT_TRUE(b.game().GameClear) << "and plugging in again gives it back";
}

TEST(BodyConnection, ASocketOfTheOtherKindSendsTheCableHomeWithItsAuthoredShape) {
    CableBoard b({{{"Leg"}, false}});
    b.PlugRight(0);  // the right socket wants LRCheck true
    // Home is the cable's root at x -6 plus the end's offset of 1.
    EXPECT_NEAR(b.EndAt(0).x, -5, 1e-4);
    EXPECT_EQ(b.Shown(), S{});
    // Three points again: a refused plug must leave none of the points that a plugged cable has.
    ASSERT_EQ(b.shape(0).GetPointCount(), 3);
    EXPECT_NEAR(b.shape(0).GetPosition(2).x, 1, 1e-4);
    EXPECT_EQ(b.shape(0).sortingOrder, 7);
    // The refusal must not mark the socket as taken, or a fitting cable could no longer use it.
    EXPECT_TRUE(b.Get<SnapObject>("Right").SnapEnable);
}

TEST(BodyConnection, APluggedCableRunsIntoItsSocketAndAHeldSocketRefusesOthersUntilGrabbed) {
    CableBoard b({{{"Head"}}, {{"Arm"}}});
    b.PlugLeft(0);
    EXPECT_NEAR(b.EndAt(0).x, 2, 1e-4);
    // Plugging turns three points into four: the old last point becomes the link point, and the
    // end point is added behind it.
    ASSERT_EQ(b.shape(0).GetPointCount(), 4);
    // The shape's origin is at x -6 and the socket at x 2, so the socket is at 8 in the shape's
    // space, the link at 7.7 and the end at 8.1.
    EXPECT_NEAR(b.shape(0).GetPosition(2).x, 8 - 0.3f, 1e-4) << "the link point, in the shape's space";
    EXPECT_NEAR(b.shape(0).GetPosition(3).x, 8 + 0.1f, 1e-4);
    EXPECT_EQ(b.shape(0).sortingOrder, 2);
    // SnapEnable is what keeps other cables out: it goes off when a cable plugs in and on again
    // when that cable is grabbed.
    EXPECT_FALSE(b.Get<SnapObject>("Left").SnapEnable);

    b.PlugLeft(1);
    EXPECT_NEAR(b.EndAt(1).x, -5, 1e-4) << "the held socket is no target";
    EXPECT_EQ(b.Shown(), S{"Head"});

    // Pulling the first cable out also has to take its added point away, so that the spline is
    // back to three.
    b.Pull(0);
    EXPECT_TRUE(b.Get<SnapObject>("Left").SnapEnable);
    EXPECT_EQ(b.shape(0).GetPointCount(), 3);
    b.PlugLeft(1);
    EXPECT_EQ(b.Shown(), S{"Arm"});
}

TEST(BodyConnection, ASecondReleaseOfOneGrabPlugsInOnce) {
    CableBoard b({{{"Head"}}});
    b.PlugLeft(0);
    // Calls the release directly, with no press before it. The spline would grow beyond four
    // points if the plug were carried out again.
    b.cable(0).ReleasePoint();
    b.tw.Frames(3);
    EXPECT_EQ(b.shape(0).GetPointCount(), 4);
}

TEST(BodyConnection, TheSplineFollowsTheFingerOnlyBeyondAFifthOfAUnit) {
    CableBoard b({{{"Head"}}});
    // In the shape's space the press is at (1, 0), on the last point. The first move goes to (0.6,
    // 0.1), about 0.14 from the middle point and so within the limit of 0.2, and the spline must
    // stay as it is.
    b.Down(-5, 3);
    b.MoveTo(-5.4f, 3.1f);  // 0.1 from point 1 at (0.5, 0): no change
    b.tw.Frames(3);
    EXPECT_NEAR(b.shape(0).GetPosition(2).x, 1, 1e-4);
    EXPECT_TRUE(b.Active("Drag0"));
    // The shape's origin is at (-6, 3), so this finger is at (3, -1) in its space, well clear of
    // the middle point, and the last point follows it there.
    b.MoveTo(-3, 2);
    b.tw.Frames(3);
    EXPECT_NEAR(b.shape(0).GetPosition(2).x, 3, 1e-4);
    EXPECT_NEAR(b.shape(0).GetPosition(2).y, -1, 1e-4);
    b.Up(-3, 2);
    b.tw.Frames(3);
    EXPECT_FALSE(b.Active("Drag0"));
    EXPECT_NEAR(b.shape(0).GetPosition(2).x, 1, 1e-4) << "released in the open: the authored shape";
}

TEST(BodyConnection, WithSubmitCheckOnlyTheCheckButtonTests) {
    CableBoard b({{{"Head", "Arm", "Leg"}}}, true);
    // All three parts are plugged in, so without submitCheck this would already be the clear.
    b.PlugLeft(0);
    EXPECT_FALSE(b.game().GameClear);
    EXPECT_TRUE(b.Check());
}

TEST(BodyConnection, LeavingUnplugsEveryCable) {
    CableBoard b({{{"Head", "Arm", "Leg"}}});
    b.PlugLeft(0);
    ASSERT_TRUE(b.game().GameClear);
    b.Leave();
    b.Enter();
    // The end and the socket are read only after some frames, so that the return home and the
    // contacts have settled.
    b.tw.Frames(3);
    EXPECT_EQ(b.Shown(), S{});
    EXPECT_NEAR(b.EndAt(0).x, -5, 1e-4);
    EXPECT_TRUE(b.Get<SnapObject>("Left").SnapEnable);
    EXPECT_FALSE(b.game().GameClear);
    // Solving again shows that leaving freed the cable as well as the socket and that the clear
    // can be earned anew.
    b.PlugLeft(0);
    EXPECT_TRUE(b.game().GameClear);
}

TEST(BodyConnection, ACableEndWithTwoSnapCollidersMakesTheBoardInert) {
    // The 2 gives the end two contact spheres. The load check must refuse this, and the drag
    // afterwards shows that the inert board plugs nothing in.
    CableBoard b({{{"Head", "Arm", "Leg"}, false, 2}});
    EXPECT_TRUE(b.game().IsInert());
    EXPECT_TRUE(b.tw.Logged("snap colliders"));
    b.PlugLeft(0);
    EXPECT_EQ(b.Shown(), S{});
}

TEST(BodyConnection, TheShippedFiguresHideAPluggedCableBehindThemAndALooseOneLiesOver) {
    // A cable plugged into a right-hand socket runs past its figure: it must be drawn behind it.
    CableBoard b({{{"Arm"}, true}});
    // The two drawing orders are read from a working cable, not written here as numbers, so the
    // comparison follows the code if they change.
    b.PlugRight(0);
    const int plugged = b.shape(0).sortingOrder;
    b.Pull(0);
    const int loose = b.shape(0).sortingOrder;
    // Parses the scene file as plain data without loading it into a world, since only the authored
    // orders matter.
    std::ifstream in(std::string(QMH_SOURCE_DIR) + "/assets/Scenes/Mini_BodyConnection.scene.json");
    const json scene = json::parse(in);
    int seen = 0;
    // Visits the object tree from the top. Once a name starts with "Figure", the flag stays set
    // for everything below, so looks nested in the sockets count too. A std::function is used
    // because the lambda has to call itself.
    std::function<void(const json&, bool)> walk = [&](const json& o, bool figure) {
        const std::string name = o.value("name", "");
        figure = figure || name.rfind("Figure", 0) == 0;
        if (figure && (name == "Silhouette" || name == "Look"))
            for (const json& c : o["components"])
                if (c.value("type", "") == "SpriteRenderer") {
                    const int order = c.value("sortingOrder", 0);
                    // With a plugged cable at 2 and a loose one at 7, the sprites of a figure have
                    // to lie between 3 and 6.
                    EXPECT_LT(plugged, order) << name;
                    EXPECT_LT(order, loose) << name;
                    ++seen;
                }
        for (const json& k : o.value("children", json::array())) walk(k, figure);
    };
    for (const json& o : scene["objects"]) walk(o, false);
    // Guards against an empty pass: if the objects were renamed, the walk would compare nothing
    // and still succeed. Two figures with three sprites each make six.
    EXPECT_EQ(seen, 6) << "two figures, each a silhouette and two sockets";
}
