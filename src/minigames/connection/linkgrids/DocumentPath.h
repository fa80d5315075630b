// The document board's path search over grid cells, free of scene objects:
// a path of at most three straight legs through passable cells between two
// documents, tried in a fixed order so the same layout always gives the
// same line.
#pragma once
#include <map>
#include <optional>
#include <utility>
#include <vector>

enum class ESearchWay { Top = 0, Down = 1, Left = 2, Right = 3, None = 4 };

// A cell by its integer coordinates; the pair is the key, so no two cells collide.
using DocCell = std::pair<int, int>;
// Every authored cell and whether a path may run through it.
using DocPassMap = std::map<DocCell, bool>;

struct DocPath {
    bool found = false;
    std::vector<DocCell> stepList;    // the first leg walked from the first document
    std::vector<DocCell> linkedList;  // the corner or straight part, its start included
    // The drawn line: the step cells, then the linked cells not among them.
    std::vector<DocCell> Line() const;
};

// The first-leg directions of one search, each offered once.
class FirstWays {
public:
    FirstWays(DocCell first, DocCell second) : f_(first), s_(second) {}
    ESearchWay Next();

private:
    bool Take(ESearchWay w);
    DocCell f_, s_;
    std::vector<ESearchWay> chosen_;
};

DocCell NextCell(DocCell c, ESearchWay way);
// The search from `first` to `second`; the ends need not be passable.
DocPath SearchPath(const DocPassMap& cells, DocCell first, DocCell second);
