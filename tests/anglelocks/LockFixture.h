// An angle lock run alone on the board fixture: the lock's root object with
// its pieces as children, entered as the test stand enters it.
#pragma once
#include <string>

#include "minigames/BoardFixture.h"
#include "minigames/framework/MiniGame.h"

namespace qmhtest {

// A plain object (a light, a switch look) with an optional sprite-less look.
inline json Plain(int id, const std::string& name, float x = 0, float y = 0, bool active = true) {
    return {{"id", id}, {"name", name}, {"active", active}, {"position", {x, y, 0}}};
}
// A touch area the camera can hold (it never moves).
inline json Pad(int id, const std::string& name, float x, float y) {
    return Piece(id, name, x, y, json::array({{{"type", "DragObject"}, {"id", id + 1}, {"UseOnlyPressCheck", true}}}));
}

struct LockBoard : Board {
    // `game` is the lock component (its type set); `children` hang under the lock's root.
    LockBoard(const std::string& name, json game, json children)
        : Board(json::array({{{"id", 100}, {"name", name}, {"components", json::array({Mini(game)})}, {"children", children}}})),
          name_(name) {}
    static json Mini(json game) {
        game["id"] = 101;
        game["minigameCamera"] = 2;
        return game;
    }
    MiniGame& game() { return *tw.Find(name_)->GetComponent<MiniGame>(); }
    template <class T> T& lock() { return *tw.Find(name_)->GetComponent<T>(); }
    // The stage's entry: HUD settings, then the object shown.
    void Enter() {
        game().ManualSetting();
        game().object().SetActive(true);
        tw.Frames(1);
    }
    void Leave() {
        game().object().SetActive(false);
        tw.Frames(1);
    }
    bool Shown(const std::string& name) { return tw.Find(name)->ActiveSelf(); }

private:
    std::string name_;
};

}  // namespace qmhtest
