/*
 * Finds a line of at most three straight legs between two cells. A shared row or column is tried
 * directly first; otherwise, or if that is blocked, the search tries one-corner routes from the
 * start and then from each cell of a first leg walked outwards. FirstWays decides which direction
 * that leg takes next. The first route that fits wins, which need not be the shortest.
 */
#include "minigames/connection/linkgrids/DocumentPath.h"

#include <algorithm>

namespace {

class Search {
public:
    Search(const DocPassMap& cells, DocCell f, DocCell s) : cells_(cells), f_(f), s_(s), ways_(f, s) {}

    DocPath Run() {
        if (f_.first == s_.first || f_.second == s_.second) LineSearch(f_, s_);
        if (!correct_) StepSearch();
        out_.found = correct_;
        return std::move(out_);
    }

private:
    bool Has(DocCell c) const { return cells_.count(c) != 0; }
    bool Pass(DocCell c) const {
        auto it = cells_.find(c);
        return it != cells_.end() && it->second;
    }

    // The corner search from the start covers two legs; repeating it from each cell along `way`
    // adds the third. The loop ends because a leg stops at a missing or blocked cell and the
    // directions run out. On failure only the start is left in stepList.
    void StepSearch() {
        ESearchWay way = ways_.Next();
        DocCell current = f_;
        out_.stepList = {f_};
        correct_ = false;
        CornerSearch(f_, true);
        if (correct_ || way == ESearchWay::None) return;
        for (;;) {
            current = NextCell(current, way);
            if (Has(current) && Pass(current)) {
                out_.stepList.push_back(current);
                CornerSearch(current, true);
                if (correct_) return;
                continue;
            }
            // The leg is blocked: the next first direction, from the document again.
            way = ways_.Next();
            current = f_;
            out_.linkedList.clear();
            out_.stepList = {f_};
            correct_ = false;
            if (way == ESearchWay::None) return;
        }
    }

    // Tries the corner in the target's column, then, through one recursion, the corner in its row.
    // From (0,0) to (2,1) these are (2,0) and (0,1). The corner itself must be passable, and
    // clearing the list on entry drops the cells of a failed first try.
    void CornerSearch(DocCell b, bool right) {
        out_.linkedList.clear();
        correct_ = false;
        const DocCell c = right ? DocCell{s_.first, b.second} : DocCell{b.first, s_.second};
        if (Has(c) && Pass(c)) {
            LineSearch(b, c);
            if (correct_) {
                correct_ = false;
                LineSearch(c, s_);
                if (correct_) return;
            }
        }
        if (right) CornerSearch(b, false);
    }

    // Walks from b towards t, recording cells as it goes, the blocking one included, so linkedList
    // means something only when correct_ is set. The start is never compared with t, so a leg of
    // no length fails.
    void LineSearch(DocCell b, DocCell t) {
        ESearchWay way = ESearchWay::None;
        if (b.first == t.first) way = b.second <= t.second ? ESearchWay::Top : ESearchWay::Down;
        if (b.second == t.second) way = b.first <= t.first ? ESearchWay::Right : ESearchWay::Left;
        out_.linkedList.push_back(b);
        if (way == ESearchWay::None) return;
        DocCell cell = NextCell(b, way);
        while (Has(cell)) {
            out_.linkedList.push_back(cell);
            // The second document is accepted even when impassable; any other target is a corner
            // the line has to run through.
            if (cell == t && (t == s_ || Pass(t))) {
                correct_ = true;
                return;
            }
            if (!Pass(cell) || correct_) return;
            cell = NextCell(cell, way);
        }
    }

    const DocPassMap& cells_;
    DocCell f_, s_;
    FirstWays ways_;
    DocPath out_;
    bool correct_ = false;
};

}  // namespace

// Top raises the second coordinate. None returns the cell unchanged, so a walk must stop on None
// before stepping or it would never move.
DocCell NextCell(DocCell c, ESearchWay way) {
    switch (way) {
        case ESearchWay::Top: return {c.first, c.second + 1};
        case ESearchWay::Down: return {c.first, c.second - 1};
        case ESearchWay::Left: return {c.first - 1, c.second};
        case ESearchWay::Right: return {c.first + 1, c.second};
        case ESearchWay::None: break;
    }
    return c;
}

bool FirstWays::Take(ESearchWay w) {
    if (std::find(chosen_.begin(), chosen_.end(), w) != chosen_.end()) return false;
    chosen_.push_back(w);
    return true;
}

// Rebuilds the same order on each call and returns the first direction not yet taken, then None.
// From (0,0) to (3,2) that gives Right, Top, Down, Left; from (0,0) to (0,3) it gives Top, Left,
// Right.
ESearchWay FirstWays::Next() {
    const bool sameRow = f_.second == s_.second, sameColumn = f_.first == s_.first;
    std::vector<ESearchWay> order;
    if (sameRow || sameColumn) {
        if (sameRow) order.push_back(f_.first < s_.first ? ESearchWay::Right : ESearchWay::Left);
        else order.push_back(f_.second < s_.second ? ESearchWay::Top : ESearchWay::Down);
        // Never away from the other document.
        if (sameColumn) order.insert(order.end(), {ESearchWay::Left, ESearchWay::Right});
        else order.insert(order.end(), {ESearchWay::Top, ESearchWay::Down});
    } else {
        const ESearchWay h = f_.first < s_.first ? ESearchWay::Right : ESearchWay::Left;
        const ESearchWay v = f_.second < s_.second ? ESearchWay::Top : ESearchWay::Down;
        const ESearchWay hAway = h == ESearchWay::Right ? ESearchWay::Left : ESearchWay::Right;
        const ESearchWay vAway = v == ESearchWay::Top ? ESearchWay::Down : ESearchWay::Top;
        order = {h, v, vAway, hAway};
    }
    for (ESearchWay w : order)
        if (Take(w)) return w;
    return ESearchWay::None;
}

std::vector<DocCell> DocPath::Line() const {
    // The linked part starts on the last step cell and holds its corner twice; dropping repeats
    // leaves each cell once, in walking order. A direct line has no step cells.
    std::vector<DocCell> line = stepList;
    for (const DocCell& c : linkedList)
        if (std::find(line.begin(), line.end(), c) == line.end()) line.push_back(c);
    return line;
}

DocPath SearchPath(const DocPassMap& cells, DocCell first, DocCell second) {
    return Search(cells, first, second).Run();
}
