// The document board's path search on small grids drawn as text: '.' an
// empty cell, '#' a standing document, 'o' a passable document, F and S the
// two selected documents, ' ' no cell. The top row has the greatest y.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/connection/linkgrids/DocumentPath.h"

namespace {
// A parsed drawing: cells is true where a path may cross, and f and s are the two ends handed to
// the search.
struct Grid {
    DocPassMap cells;
    DocCell f, s;
};
Grid Parse(const std::vector<std::string>& rows) {
    Grid g;
    for (size_t r = 0; r < rows.size(); ++r) {
        // Rows are read top first while y grows upward: of 4 rows, r = 0 gives y = 3 and r = 3
        // gives y = 0.
        const int y = static_cast<int>(rows.size() - 1 - r);
        for (size_t x = 0; x < rows[r].size(); ++x) {
            const char ch = rows[r][x];
            const DocCell c{static_cast<int>(x), y};
            if (ch == ' ') continue;
            // F and S are stored as false, like '#', so the search has to accept its two ends
            // although neither is passable. A space gets no entry at all.
            g.cells[c] = ch == '.' || ch == 'o';
            if (ch == 'F') g.f = c;
            if (ch == 'S') g.s = c;
        }
    }
    return g;
}
std::string Text(const std::vector<DocCell>& line) {
    std::string out;
    for (auto& [x, y] : line) out += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    return out;
}
}  // namespace

TEST(DocumentPath, FindsTheLineThePartOrderPrefers) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        const char* line;  // empty: no path
    };
    // In the two-turn case F is (0,0) and S is (3,2). The corners of both one-turn paths, (3,0)
    // and (0,2), are '#', so the line has to climb in between, at x = 1.
    const Case cases[] = {
        {"neighbours give two points", {"....", ".FS.", "...."}, "(1,1)(2,1)"},
        {"a straight path", {".....", ".F.S.", "....."}, "(1,1)(2,1)(3,1)"},
        {"a passable document is crossed", {"F.o.S"}, "(0,0)(1,0)(2,0)(3,0)(4,0)"},
        {"the L with its horizontal leg first", {".....", ".F...", "...S.", "....."}, "(1,2)(2,2)(3,2)(3,1)"},
        {"the U through the nearest free row above", {"....", "F#S.", "....", "...."},
         "(0,2)(0,3)(1,3)(2,3)(2,2)"},
        {"a U below when the row above is blocked", {"####", "F#S.", "....", "...."},
         "(0,2)(0,1)(1,1)(2,1)(2,2)"},
        {"two turns stepping toward S horizontally first", {"#..S", "....", "F..#"},
         "(0,0)(1,0)(1,1)(1,2)(2,2)(3,2)"},
        {"a walled-in document", {".....", "..#..", ".#F#.", "..#..", "...S."}, ""},
        {"no path leaves the authored cells", {"F#S"}, ""},
        {"a wall between the two", {"...#.", ".#.#.", "F#.#S", "##.##"}, ""},
    };
    for (const Case& c : cases) {
        const Grid g = Parse(c.rows);
        const DocPath p = SearchPath(g.cells, g.f, g.s);
        EXPECT_EQ(p.found, *c.line != '\0') << c.what;
        if (p.found) EXPECT_EQ(Text(p.Line()), c.line) << c.what;
    }
}

TEST(DocumentPath, CellsWhoseTextKeysWouldCollideStayApart) {
    // (1, 12) and (11, 2) would both read "112": a standing document and the empty cell the path needs.
    DocPassMap cells{{{10, 2}, false}, {{11, 2}, true}, {{12, 2}, false}, {{1, 12}, false}};
    const DocPath p = SearchPath(cells, {10, 2}, {12, 2});
    ASSERT_TRUE(p.found);
    EXPECT_EQ(Text(p.Line()), "(10,2)(11,2)(12,2)");
    // With the flags swapped, the one cell between the ends is blocked. A map that merged the two
    // keys could still report a path.
    cells[{11, 2}] = false;
    cells[{1, 12}] = true;
    EXPECT_FALSE(SearchPath(cells, {10, 2}, {12, 2}).found);
}

TEST(DocumentPath, FirstLegDirectionsComeOnceEachInTheirOrder) {
    struct Case {
        DocCell f, s;
        std::vector<ESearchWay> ways;
    };
    using W = ESearchWay;
    // Ways toward S come first, horizontal before vertical, then the opposite ways, vertical
    // before horizontal. When both cells share a row or column, the way straight back from S is
    // left out: from (0,0) to (3,0) there is no Left.
    const Case cases[] = {
        {{0, 0}, {3, 0}, {W::Right, W::Top, W::Down, W::None}},
        {{3, 0}, {0, 0}, {W::Left, W::Top, W::Down, W::None}},
        {{0, 0}, {0, -2}, {W::Down, W::Left, W::Right, W::None}},
        {{0, 0}, {2, 3}, {W::Right, W::Top, W::Down, W::Left, W::None}},
        {{0, 0}, {-2, -3}, {W::Left, W::Down, W::Top, W::Right, W::None}},
    };
    for (const Case& c : cases) {
        FirstWays ways(c.f, c.s);
        std::vector<ESearchWay> got;
        // The closing None is fetched too, so a further way after the expected ones would fail the
        // comparison.
        for (size_t i = 0; i < c.ways.size(); ++i) got.push_back(ways.Next());
        EXPECT_EQ(got, c.ways);
    }
}
