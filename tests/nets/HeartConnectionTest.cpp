// The heart conduction board: net keys passed along the wires in gathered
// order, current flooding from the origin's net through shared nets, the
// arrow paths over common points, and pieces dropped onto points on the
// engine's contacts (a fixed piece registering itself after every reset).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/connection/nets/Mini_HeartConnection.h"
#include "minigames/framework/DragObject.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
json Sphere(float r) { return {{"type", "SphereCollider3D"}, {"isTrigger", true}, {"radius", r}}; }

struct PointSpec {
    std::string name;
    float x, y;
    std::vector<std::string> links;
    bool origin = false, result = false;
};
struct PieceSpec {
    std::string name;
    float x, y;
    bool vertical = false, fixed = false;
};

int PointId(size_t i) { return 500 + 10 * static_cast<int>(i); }

// A point: a fixed snap piece whose target is a child sphere; its effect "<name>Glow" starts hidden.
json Points(const std::vector<PointSpec>& specs) {
    json out = json::array();
    for (size_t i = 0; i < specs.size(); ++i) {
        const PointSpec& p = specs[i];
        const int id = PointId(i);
        json links = json::array();
        for (auto& l : p.links)
            for (size_t k = 0; k < specs.size(); ++k)
                if (specs[k].name == l) links.push_back(PointId(k) + 1);
        json glow = Node(id + 3, p.name + "Glow");
        glow["active"] = false;
        out.push_back(Node(id, p.name,
                           json::array({{{"type", "ElectricPoint"}, {"id", id + 1}, {"IsOriginElec", p.origin},
                                         {"IsResultElec", p.result}, {"objLinkPoint", links}, {"objLinkEffect", {id + 3}}},
                                        {{"type", "SnapObject"}, {"snapType", "Fixed"}}}),
                           json::array({Node(id + 2, p.name + "Target", json::array({Sphere(0.3f)})), glow}), {p.x, p.y, 0}));
    }
    return out;
}

// A piece two units long with an end collider at each end; a movable one is
// pressed on its own box, a fixed one has colliders on its ends only.
json Pieces(const std::vector<PieceSpec>& specs) {
    json out = json::array();
    for (size_t i = 0; i < specs.size(); ++i) {
        const PieceSpec& p = specs[i];
        const int id = 800 + 20 * static_cast<int>(i);
        const eng::Vec3 a = p.vertical ? eng::Vec3{0, -1, 0} : eng::Vec3{-1, 0, 0};
        json comps = json::array();
        if (!p.fixed) comps.push_back({{"type", "BoxCollider3D"}, {"size", p.vertical ? json{0.4, 1.6, 0.4} : json{1.6, 0.4, 0.4}}});
        comps.push_back({{"type", "SnapObject"},
                         {"snapType", "Movable"},
                         {"pushEvent", json::array({{{"target", id + 1}, {"method", "ClearElectricPoints"}}})},
                         {"snapEvent", json::array({{{"target", id + 1}, {"method", "CheckElectricPoints"}}})}});
        comps.push_back({{"type", "ConductionObject"}, {"id", id + 1}, {"IsFixed", p.fixed}, {"miniConnection", 101}});
        comps.push_back({{"type", "SpriteLightning"}});
        out.push_back(Node(id, p.name, comps,
                           json::array({Node(id + 2, p.name + "A", json::array({Sphere(0.2f)}), json::array(), a),
                                        Node(id + 3, p.name + "B", json::array({Sphere(0.2f)}), json::array(), a * -1.0f)}),
                           {p.x, p.y, 0}));
    }
    return out;
}

// The heart: Origin wired to A; a top row A - Top - End, a bottom row Bottom - F;
// a fixed piece stands upright from F to End.
std::vector<PointSpec> Heart() {
    return {{"Origin", -4, 0, {"A"}, true}, {"A", -2, 0, {}}, {"Top", 0, 0, {}}, {"End", 2, 0, {}, false, true},
            {"Bottom", 0, -2, {}}, {"F", 2, -2, {}}};
}
std::vector<PieceSpec> HeartPieces() {
    return {{"P1", -3, 3}, {"P2", 1, 3}, {"P3", 1, -4}, {"Fixed", 2, -1, true, true}};
}
json Children(const std::vector<PointSpec>& points, const std::vector<PieceSpec>& pieces) {
    json c = Points(points);
    for (auto& p : Pieces(pieces)) c.push_back(p);
    c.push_back(Node(700, "ArrowTop"));
    c.push_back(Node(701, "ArrowBottom"));
    return c;
}
json HeartGame(const std::vector<PointSpec>& points) {
    auto id = [&](const std::string& n) {
        for (size_t k = 0; k < points.size(); ++k)
            if (points[k].name == n) return PointId(k) + 1;
        return 0;
    };
    return {{"key", "Heart"}, {"objOriginElecPoint", id("Origin")}, {"objTopElecPoint", id("Top")},
            {"objBottomElecPoint", id("Bottom")}, {"objEndElecPoint", id("End")}, {"objArrowEndTopPoint", 700},
            {"objArrowEndBottmPoint", 701}, {"clearCheckPoints", {700, 701}}};
}

struct HeartBoard : LockBoard {
    explicit HeartBoard(std::vector<PointSpec> points = Heart(), std::vector<PieceSpec> pieces = HeartPieces())
        : LockBoard("Mini_HeartConnection", HeartGame(points), Children(points, pieces)) {
        Enter();
        tw.Seconds(0.1);
    }
    Mini_HeartConnection& heart() { return board<Mini_HeartConnection>(); }
    ElectricPoint& point(const std::string& n) { return Get<ElectricPoint>(n); }
    ConductionObject& piece(const std::string& n) { return Get<ConductionObject>(n); }
    // Sets what a piece touches by point names, as a drop would, and floods.
    void Touch(const std::string& p, const std::vector<std::string>& names) {
        ConductionObject& c = piece(p);
        c.pointKeyList.clear(), c.instanceKeyList.clear();
        for (auto& n : names) c.pointKeyList.push_back(point(n).key), c.instanceKeyList.push_back(point(n).instanceKey);
        heart().MakeElectricPath();
    }
    // A drag by touch from where the piece is to (x, y).
    void DragPiece(const std::string& p, float x, float y) {
        const eng::Vec3 at = Pos(p);
        Down(at.x, at.y);
        MoveTo((at.x + x) / 2, (at.y + y) / 2);
        MoveTo(x, y);
        Up(x, y);
        tw.Seconds(0.1);
    }
};
}  // namespace

TEST(HeartConnection, WiresPassNetKeysInGatheredOrder) {
    struct Case {
        std::vector<std::vector<std::string>> links;  // of P0, P1, P2 (gathered in that order)
        std::vector<int> owner;                       // whose id each point's key is
    } const cases[] = {
        {{{"P1"}, {"P2"}, {}}, {0, 0, 0}},  // P1 passes on the key it was given
        {{{"P2"}, {"P0"}, {}}, {1, 1, 0}},  // P0 gave before it was overwritten
        {{{}, {"P2"}, {"P1"}}, {0, 1, 1}},  // P1 is overwritten after it gave
        {{{}, {}, {}}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        std::vector<PointSpec> points;
        for (int i = 0; i < 3; ++i) points.push_back({"P" + std::to_string(i), 2.0f * i - 2, 3, c.links[i]});
        points.push_back({"Origin", -4, -3, {}, true});
        points.push_back({"Top", -2, -3, {}});
        points.push_back({"Bottom", 0, -3, {}});
        points.push_back({"End", 2, -3, {}});
        HeartBoard b(points, {});
        for (int i = 0; i < 3; ++i) {
            ElectricPoint& p = b.point("P" + std::to_string(i));
            EXPECT_EQ(p.instanceKey, std::to_string(p.object().InstanceId()));
            EXPECT_EQ(p.key, b.point("P" + std::to_string(c.owner[i])).instanceKey) << "P" << i;
        }
    }
}

TEST(HeartConnection, CurrentFloodsThroughSharedNetsAndAPickUpDarkensWhatItFed) {
    // Nets: {Origin, A}, {Top}, {End}, {Bottom}, {F}.
    HeartBoard b;
    b.Touch("P2", {"Top", "End"});
    EXPECT_FALSE(b.piece("P2").IsElectric) << "no net of the origin's";
    b.Touch("P1", {"A", "Top"});  // joins the origin's net to Top's
    EXPECT_TRUE(b.piece("P1").IsElectric);
    EXPECT_TRUE(b.piece("P2").IsElectric) << "it shares Top's net with a live piece";
    b.Touch("P3", {"Bottom", "F"});
    EXPECT_TRUE(b.piece("Fixed").IsElectric) << "it stands on F and End";
    EXPECT_TRUE(b.piece("P3").IsElectric) << "fed through the fixed piece";
    b.Touch("P3", {"Bottom", "A"});
    EXPECT_TRUE(b.piece("P3").IsElectric) << "a piece on two nets joins them";
    b.Touch("P3", {"Bottom", "F"});
    EXPECT_TRUE(b.point("Origin").IsElectric);

    b.piece("P1").ClearElectricPoints();
    for (const char* p : {"P1", "P2", "P3", "Fixed"}) EXPECT_FALSE(b.piece(p).IsElectric) << p;
    EXPECT_TRUE(b.point("Origin").IsElectric) << "the origin never goes dark";
    EXPECT_TRUE(b.piece("P1").pointKeyList.empty());
}

TEST(HeartConnection, TheArrowPathStartsAtTheFirstPieceOnThePointWhichAloneNeedsCurrent) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::vector<std::string>>> touches;
        std::vector<std::string> dark;  // pieces switched off after the flood
        bool top;
    } const cases[] = {
        {"a live chain over common points", {{"P1", {"A", "Top"}}, {"P2", {"Top", "End"}}}, {}, true},
        {"a live first piece, the rest dark", {{"P1", {"Top", "A"}}, {"P2", {"Top", "Bottom"}}, {"P3", {"Bottom", "End"}}},
         {"P2", "P3"}, true},
        {"the first piece on Top dark, a later one live", {{"P1", {"Top", "A"}}, {"P2", {"Top", "End"}}}, {"P1"}, false},
        {"a chain to End with no current", {{"P1", {"Top", "End"}}}, {}, false},
        {"pieces on one net but no common point", {{"P1", {"A", "Top"}}, {"P2", {"Origin", "End"}}}, {}, false},
        {"nothing on Top", {{"P1", {"A", "End"}}}, {}, false},
    };
    for (const Case& c : cases) {
        HeartBoard b;
        for (const auto& [p, names] : c.touches) b.Touch(p, names);
        if (c.dark.empty()) EXPECT_EQ(b.Active("ArrowTop"), c.top) << c.what;
        for (const auto& p : c.dark) b.piece(p).IsElectric = false;
        EXPECT_EQ(b.heart().CheckClearPath(b.point("Top").instanceKey), c.top) << c.what;
    }
}

TEST(HeartConnection, PiecesDroppedOnPointsLightThemAndBothArrowsClear) {
    HeartBoard b;
    EXPECT_EQ(b.piece("Fixed").instanceKeyList.size(), 2u) << "the fixed piece registers itself";
    EXPECT_FALSE(b.piece("Fixed").IsElectric);

    b.DragPiece("P1", -1.1f, 0.15f);  // snapped onto A and Top
    EXPECT_NEAR(b.Pos("P1").x, -1, 1e-4);
    EXPECT_NEAR(b.Pos("P1").y, 0, 1e-4);
    ASSERT_EQ(b.piece("P1").instanceKeyList.size(), 2u);
    EXPECT_TRUE(b.piece("P1").IsElectric);
    EXPECT_TRUE(b.piece("P1").lightning->Enabled());
    EXPECT_TRUE(b.Active("TopGlow"));
    b.DragPiece("P2", 1, 0);
    EXPECT_TRUE(b.Active("ArrowTop"));
    EXPECT_FALSE(b.Active("EndGlow")) << "a result point switches no effect";
    EXPECT_FALSE(b.heart().GameClear);
    b.DragPiece("P3", 1, -2);
    EXPECT_TRUE(b.Active("ArrowBottom"));
    b.tw.Seconds(0.05);
    EXPECT_TRUE(b.heart().GameClear);
    EXPECT_TRUE(b.tw.Logged("mini-game clear Heart"));

    // Picked up and dropped on nothing: it goes home empty and the chain below goes dark.
    b.DragPiece("P1", -6, -4);
    EXPECT_NEAR(b.Pos("P1").x, -3, 1e-4);
    EXPECT_TRUE(b.piece("P1").instanceKeyList.empty());
    EXPECT_FALSE(b.piece("P3").IsElectric);
    EXPECT_FALSE(b.Active("ArrowTop"));
    EXPECT_FALSE(b.Active("TopGlow"));
    b.tw.Seconds(0.05);
    EXPECT_FALSE(b.heart().GameClear);
}

TEST(HeartConnection, AResetSendsPiecesHomeAndTheFixedPieceRegistersAgain) {
    for (bool leave : {false, true}) {
        HeartBoard b;
        b.DragPiece("P1", -1, 0);
        b.DragPiece("P2", 1, 0);
        ASSERT_TRUE(b.piece("Fixed").IsElectric);
        if (leave) {
            b.Leave();
            b.Enter();
        } else {
            b.heart().ResetMiniGame();
        }
        EXPECT_NEAR(b.Pos("P1").x, -3, 1e-4) << leave;
        EXPECT_TRUE(b.piece("P2").pointKeyList.empty()) << leave;
        EXPECT_FALSE(b.Active("ArrowTop")) << leave;
        EXPECT_TRUE(b.point("Origin").IsElectric) << leave;
        b.tw.Seconds(0.1);
        EXPECT_EQ(b.piece("Fixed").instanceKeyList.size(), 2u) << leave;
        EXPECT_FALSE(b.piece("Fixed").IsElectric) << leave;
    }
}

TEST(HeartConnection, AMissingPointReferenceIsLoggedAndTheBoardIsInert) {
    std::vector<PointSpec> points = Heart();
    points.erase(points.begin() + 4);  // no bottom point
    HeartBoard b(points, HeartPieces());
    EXPECT_TRUE(b.heart().IsInert());
    EXPECT_TRUE(b.tw.Logged("objBottomElecPoint is not set"));
    b.DragPiece("P1", -1, 0);
    EXPECT_TRUE(b.piece("P1").pointKeyList.empty());
}
