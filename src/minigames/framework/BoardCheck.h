// The load check of a board's authored counts. Every problem is logged with
// the board's key; a board with any problem is entered inert (exit shown,
// no input, no clear) instead of indexing out of range later.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class MiniGame;

class BoardCheck {
public:
    explicit BoardCheck(MiniGame& game) : game_(game) {}
    BoardCheck& Exactly(std::string_view what, size_t have, size_t want);
    BoardCheck& AtLeast(std::string_view what, size_t have, size_t least);
    BoardCheck& Require(bool ok, std::string_view problem);
    // A list of references that must all be set.
    template <class List> BoardCheck& AllSet(std::string_view what, const List& list) {
        size_t i = 0;
        for (const auto& r : list) {
            if (!r) Fail(std::string(what) + " " + std::to_string(i) + " is not set");
            ++i;
        }
        return *this;
    }
    // Logs the verdict and marks the board inert on any problem; true when sound.
    bool Done();
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    void Fail(std::string problem);
    MiniGame& game_;
    std::vector<std::string> problems_;
};
