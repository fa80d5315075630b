// Lock boards in tests: a board root built from JSON under the mini-game
// test camera and entered as the stage would, with the log line of a clear.
#pragma once
#include <string>

#include "minigames/BoardFixture.h"
#include "minigames/framework/MiniGame.h"

namespace qmhtest {

// The board's root object "Mini" with its mini-game component and pieces;
// the camera is the fixture's (component id 2) unless `camera` names another.
inline json BoardRoot(json game, json children, int camera = 2) {
    game["id"] = 101;
    game["minigameCamera"] = camera;
    return {{"id", 100}, {"name", "Mini"}, {"components", {game}}, {"children", children}};
}

struct LockBoard : Board {
    // The fixture's first frame has run the board's set-up, which hid it.
    explicit LockBoard(json root) : Board(json::array({std::move(root)})) {}
    template <class T> T& Game() { return *tw.Find("Mini")->GetComponent<T>(); }
    MiniGame& game() { return Game<MiniGame>(); }
    // As the stage enters it: the HUD settings, then shown.
    void Enter() {
        game().ManualSetting();
        game().object().SetActive(true);
        tw.Frames(1);
    }
    bool Cleared() const { return eng::log::Contains("mini-game clear " + game_key()); }

private:
    std::string game_key() const { return const_cast<LockBoard*>(this)->game().key; }
};

}  // namespace qmhtest
