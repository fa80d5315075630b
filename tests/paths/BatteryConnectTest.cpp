// The battery board: the path's push and pop, line lighting by the lit-line
// count, the sum display and its digits, the clear at exactly 100, leaving
// and re-entering, and the load check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/connection/paths/Mini_BatteryConnect.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
// Recipe for one block, which Circuit turns into a NumberBlock node. The way lists the keys of the
// blocks it leads to, without the circuit's prefix.
struct BlockSpec {
    std::string key;
    int number;
    float x, y;
    std::vector<std::string> way;
    bool start = false, end = false;
};

// A drawn line from a to b with an end piece on each, a little behind the blocks.
json Line(int id, const std::string& name, eng::Vec3 a, eng::Vec3 b, bool fixed) {
    // The line's node sits at the midpoint and the ends are stored relative to it: from x -4 to -2
    // the middle is -3 and the ends are at -1 and +1.
    const eng::Vec3 mid = (a + b) * 0.5f;
    auto end = [&](int eid, const std::string& n, eng::Vec3 p) {
        // Centred at z 0.12 with a depth of 0.2, the end's trigger spans 0.02 to 0.22. The block's
        // collider reaches 0.1, so the two overlap by 0.08 and meet although the end lies behind.
        return Node(eid, n, json::array({{{"type", "BoxCollider3D"}, {"isTrigger", true}, {"size", {0.2, 0.2, 0.2}}}, {{"type", "LineCollider"}}}),
                    json::array(), {p.x - mid.x, p.y - mid.y, 0.12f});
    };
    // A line takes four consecutive ids, from its own to id + 3, so callers must leave that room.
    return Node(id, name, json::array({{{"type", "NumberLine"}, {"objOn", id + 1}, {"IsFixedLight", fixed}}}),
                json::array({Node(id + 1, name + "On"), end(id + 2, name + "A", a), end(id + 3, name + "B", b)}), mid);
}

// Circuit "<c>" with blocks "<c><key>" (mark "<c><key>Mark"), lines "<c>L<i>" between the listed pairs,
// a fixed lead line "<c>Lead" on the start, and the sum display "<c>Sum".
json Circuit(int base, const std::string& c, const std::vector<BlockSpec>& blocks, const std::vector<std::pair<int, int>>& links,
             size_t pictures = 10, int endIndex = -1) {
    // Ids are laid out from base: blocks 20 apart, links from +500 in tens, the lead at +800, the
    // display at +900, the stack itself at -10. More than 25 blocks or 30 links would run into the
    // next range, and circuits on one board need bases far enough apart.
    json kids = json::array();
    int endId = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const BlockSpec& b = blocks[i];
        const int id = base + 20 * static_cast<int>(i);
        const std::string n = c + b.key;
        // The component gets its own id, one above its node, because the stack's EndBlock refers
        // to the component. The mark is referred to by its node's id, id + 2.
        json comp{{"type", "NumberBlock"}, {"id", id + 1}, {"blockKey", b.key}, {"number", b.number}, {"StartBlock", b.start},
                  {"EndBlock", b.end}, {"objOnMark", id + 2}, {"wayToBlocks", b.way}};
        json children = json::array({Node(id + 2, n + "Mark")});
        if (b.end) {
            comp["objEndLine"] = id + 3;
            children.push_back(Node(id + 3, n + "EndLine"));
        }
        // A negative endIndex takes the block flagged as end, the last one if several are;
        // otherwise the index decides, whatever the flags say. With no match endId stays 0.
        if ((endIndex < 0 && b.end) || endIndex == static_cast<int>(i)) endId = id + 1;
        kids.push_back(Node(id, n, json::array({{{"type", "BoxCollider3D"}, {"size", {1, 1, 0.2}}}, comp}), children, {b.x, b.y, 0}));
    }
    for (size_t i = 0; i < links.size(); ++i) {
        const BlockSpec& a = blocks[static_cast<size_t>(links[i].first)];
        const BlockSpec& b = blocks[static_cast<size_t>(links[i].second)];
        kids.push_back(Line(base + 500 + 10 * static_cast<int>(i), c + "L" + std::to_string(i), {a.x, a.y, 0}, {b.x, b.y, 0}, false));
    }
    const BlockSpec& s = blocks[0];
    // The lead's far end, 1.5 to the left, lies beyond the start block's edge at 0.5, so just its
    // near end touches a block.
    kids.push_back(Line(base + 800, c + "Lead", {s.x - 1.5f, s.y, 0}, {s.x, s.y, 0}, true));
    json images = json::array();
    for (size_t i = 0; i < pictures; ++i) images.push_back("D" + std::to_string(i));
    kids.push_back(Node(base + 900, c + "Sum",
                        json::array({{{"type", "NumberMornitor"}, {"numberImage", images}, {"renderer100", base + 911}, {"renderer10", base + 921},
                                      {"renderer1", base + 931}}}),
                        json::array({Node(base + 910, c + "H", json::array({{{"type", "SpriteRenderer"}, {"id", base + 911}}})),
                                     Node(base + 920, c + "T", json::array({{{"type", "SpriteRenderer"}, {"id", base + 921}}})),
                                     Node(base + 930, c + "U", json::array({{{"type", "SpriteRenderer"}, {"id", base + 931}}}))})));
    return Node(base - 10, c, json::array({{{"type", "NumberStack"}, {"id", base - 9}, {"EndBlock", endId}, {"objSum", base + 900}}}), kids);
}

// A row at height y: start S (s), then M (m), N (n), end E (e); M also leads to E directly.
std::vector<BlockSpec> Row(float y, int s, int m, int n, int e) {
    // Blocks are 1 wide and 2 apart, so a line end touches one block and neighbours stay clear of
    // each other. N leads back to M, which lets a test show that a block already on the path is
    // refused even when the top leads to it.
    return {{"S", s, -4, y, {"M"}, true, false}, {"M", m, -2, y, {"N", "E"}}, {"N", n, 0, y, {"M", "E"}}, {"E", e, 2, y, {}, false, true}};
}
// Pairs of indices into Row: S to M, M to N and N to E. The direct way from M to E has no line.
const std::vector<std::pair<int, int>> kRowLinks = {{0, 1}, {1, 2}, {2, 3}};

// One board under test, already entered, with lookups by node name such as AM or AL0.
struct BatteryBoard : LockBoard {
    explicit BatteryBoard(json circuits) : LockBoard("Mini_BatteryConnect", {{"key", "Battery"}}, std::move(circuits)) {
        Enter();
        tw.Seconds(0.1);  // the line ends meet their blocks
    }
    NumberBlock& block(const std::string& n) { return Get<NumberBlock>(n); }
    NumberStack& stack(const std::string& c) { return Get<NumberStack>(c); }
    void Tap(const std::string& n) { block(n).PressBlock(); }
    // Keys from the bottom of the stack to its top, so SMN has N on top.
    std::string Path(const std::string& c) {
        std::string out;
        for (auto& b : stack(c).numberStack) out += b->blockKey;
        return out;
    }
    bool Lit(const std::string& line) { return Get<NumberLine>(line).IsOn; }
    std::string Shown(const std::string& c) {
        return Get<eng::SpriteRenderer>(c + "H").sprite + Get<eng::SpriteRenderer>(c + "T").sprite + Get<eng::SpriteRenderer>(c + "U").sprite;
    }
};

json One(int s, int m, int n, int e) { return json::array({Circuit(1000, "A", Row(2, s, m, n, e), kRowLinks)}); }
// The rows lie 4 apart in y and the id bases 2000 apart, so neither colliders nor ids of the two
// circuits meet. Each vector needs four numbers, for S, M, N and E.
json Two(std::vector<int> a, std::vector<int> b) {
    return json::array({Circuit(1000, "A", Row(2, a[0], a[1], a[2], a[3]), kRowLinks),
                        Circuit(3000, "B", Row(-2, b[0], b[1], b[2], b[3]), kRowLinks)});
}
}  // namespace

TEST(SumDigits, EachDigitIsTakenModuloTenAndANegativeSumShowsZeros) {
    struct Case {
        int value;
        std::array<int, 3> want;
    };
    // Higher places are dropped, not capped: 1234 / 100 is 12, and 12 modulo 10 gives the hundreds
    // digit 2. So 1000 reads the same as 0.
    const Case cases[] = {{45, {0, 4, 5}}, {0, {0, 0, 0}}, {999, {9, 9, 9}}, {1000, {0, 0, 0}}, {1234, {2, 3, 4}}, {-7, {0, 0, 0}}};
    for (const Case& c : cases) EXPECT_EQ(SumDigits(c.value), c.want) << c.value;
}

TEST(BatteryConnect, APathGrowsOnlyToABlockItsTopLeadsToAndShrinksOnlyAtItsTop) {
    BatteryBoard b(One(1, 2, 3, 4));
    struct Step {
        const char* tap;
        const char* path;
    };
    // The steps build on each other: each tap starts from the path the one before left.
    const Step steps[] = {
        {"AS", "S"},      // the start ignores taps
        {"AN", "S"},      // not led to from S
        {"AM", "SM"},     {"AN", "SMN"},
        {"AM", "SMN"},    // on the path but not on top
        {"AN", "SM"},     // the top comes off
        {"AE", "SME"},    // M leads to E directly
        {"AN", "SME"},    // nothing after the end block
        {"AE", "SM"},
    };
    for (const Step& s : steps) {
        b.Tap(s.tap);
        EXPECT_EQ(b.Path("A"), s.path) << "after a tap on " << s.tap;
    }
    EXPECT_TRUE(b.Active("AMMark"));
    EXPECT_FALSE(b.Active("ANMark"));
    EXPECT_TRUE(b.Active("ASMark")) << "the start's mark always shows";
}

TEST(BatteryConnect, ALineLightsFromATopWithOneLitLineAndGoesDarkWhenItsBlockComesOff) {
    BatteryBoard b(One(1, 2, 3, 4));
    EXPECT_TRUE(b.Lit("ALead")) << "fixed";
    EXPECT_EQ(b.block("AS").numberLine.size(), 2u) << "the lead and the line to M";
    b.Tap("AM");
    EXPECT_TRUE(b.Lit("AL0")) << "S had one lit line, the lead";
    EXPECT_FALSE(b.Lit("AL1")) << "towards N, which has none";
    b.Tap("AN");
    EXPECT_TRUE(b.Lit("AL1"));
    EXPECT_TRUE(b.Active("AL1On"));
    b.Tap("AN");
    EXPECT_FALSE(b.Lit("AL1"));
    EXPECT_FALSE(b.Active("AL1On"));
    EXPECT_TRUE(b.Lit("AL0"));
    b.Tap("AM");
    EXPECT_FALSE(b.Lit("AL0"));
    EXPECT_TRUE(b.Lit("ALead")) << "a fixed line never goes dark";
}

TEST(BatteryConnect, ReachingTheEndShowsTheSumInThreeDigitsAndTakingItOffHidesIt) {
    BatteryBoard b(One(20, 15, 7, 3));
    b.Tap("AM");
    b.Tap("AN");
    // S, M and N already add up to 42, yet the display must stay hidden until E is on the path.
    EXPECT_FALSE(b.Active("ASum"));
    b.Tap("AE");
    EXPECT_TRUE(b.Active("ASum"));
    EXPECT_TRUE(b.Active("AEEndLine"));
    EXPECT_EQ(b.Shown("A"), "D0D4D5");
    EXPECT_EQ(b.stack("A").sum, 45);
    EXPECT_FALSE(b.game().GameClear) << "45 is not 100";
    b.Tap("AE");
    EXPECT_FALSE(b.Active("ASum"));
    EXPECT_FALSE(b.Active("AEEndLine"));
}

TEST(BatteryConnect, TwoCompletePathsClearExactlyWhenTheirSumsMakeOneHundred) {
    struct Case {
        std::vector<int> a, b;
        bool clears;
    };
    // Each path's total includes its start and end: 10 + 20 + 0 + 30 is 60. The last row totals
    // 1000 with the other path at 0, far over 100 although its display reads zeros.
    const Case cases[] = {{{10, 20, 0, 30}, {5, 15, 0, 20}, true},   // 60 + 40
                          {{10, 20, 0, 30}, {5, 15, 1, 20}, false},  // 60 + 41
                          {{500, 400, 0, 100}, {0, 0, 0, 0}, false}};
    for (const Case& c : cases) {
        BatteryBoard b(Two(c.a, c.b));
        for (const char* n : {"AM", "AN", "AE", "BM", "BN"}) b.Tap(n);
        EXPECT_FALSE(b.game().GameClear) << "one circuit is still open";
        b.Tap("BE");
        EXPECT_EQ(b.game().GameClear, c.clears) << b.stack("A").sum << " + " << b.stack("B").sum;
    }
}

TEST(BatteryConnect, ASumOfAThousandShowsZeros) {
    BatteryBoard b(One(500, 400, 99, 1));
    for (const char* n : {"AM", "AN", "AE"}) b.Tap(n);
    EXPECT_EQ(b.stack("A").sum, 1000) << "the true total is kept";
    EXPECT_EQ(b.Shown("A"), "D0D0D0");
}

TEST(BatteryConnect, ReEnteringShowsOnlyTheStartsAndFixedLinesAndRegistersEachLineOnce) {
    BatteryBoard b(One(1, 2, 3, 4));
    for (const char* n : {"AM", "AN", "AE"}) b.Tap(n);
    // Leaves with a finished path, so a mark, line or sum that was not reset would still show.
    b.Leave();
    b.Enter();
    b.tw.Seconds(0.1);
    EXPECT_EQ(b.Path("A"), "S");
    EXPECT_EQ(b.stack("A").sum, 1);
    EXPECT_FALSE(b.Active("ASum"));
    for (const char* m : {"AMMark", "ANMark", "AEMark", "AEEndLine"}) EXPECT_FALSE(b.Active(m)) << m;
    for (const char* l : {"AL0", "AL1", "AL2"}) EXPECT_FALSE(b.Lit(l)) << l;
    EXPECT_TRUE(b.Lit("ALead"));
    // M touches L0 and L1, E touches L2. If entering again added the lines to the old list, these
    // would read 4 and 2, and the lit-line counts behind the lighting would be wrong.
    EXPECT_EQ(b.block("AM").numberLine.size(), 2u);
    EXPECT_EQ(b.block("AE").numberLine.size(), 1u);
    b.Tap("AM");
    EXPECT_TRUE(b.Lit("AL0")) << "the path works as before";
}

TEST(BatteryConnect, AMalformedCircuitOpensTheBoardInert) {
    std::vector<BlockSpec> twoStarts = Row(2, 1, 2, 3, 4);
    twoStarts[1].start = true;
    struct Case {
        const char* what;
        json circuits;
    };
    const Case cases[] = {
        {"two starts", json::array({Circuit(1000, "A", twoStarts, kRowLinks)})},
        {"nine digit pictures", json::array({Circuit(1000, "A", Row(2, 1, 2, 3, 4), kRowLinks, 9)})},
        {"end block of another circuit",
         json::array({Circuit(1000, "A", Row(2, 1, 2, 3, 4), kRowLinks), Circuit(3000, "B", Row(-2, 1, 2, 3, 4), kRowLinks)})},
    };
    for (const Case& c : cases) {
        json circuits = c.circuits;
        // Component 0 of circuit B is its stack, and 1061 is the NumberBlock of E in circuit A:
        // 1000 + 20 * 3 + 1.
        if (std::string(c.what) == "end block of another circuit") circuits[1]["components"][0]["EndBlock"] = 1061;
        BatteryBoard b(circuits);
        EXPECT_TRUE(b.game().IsInert()) << c.what;
        // Compared with its own earlier value because the test does not fix what path an inert
        // board holds.
        const std::string before = b.Path("A");
        b.Tap("AM");
        b.Tap("AN");
        EXPECT_EQ(b.Path("A"), before) << c.what << ": taps change nothing";
    }
}
