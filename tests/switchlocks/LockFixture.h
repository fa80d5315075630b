// A lock board run alone on the mini-game board fixture: the board's root is
// built from JSON, hidden by its own set-up in the first frame, then entered
// as the stage would (HUD settings, activation). Pieces are small JSON specs.
#pragma once
#include <string>

#include "minigames/BoardFixture.h"
#include "minigames/framework/MiniGame.h"

namespace qmhtest {

// A click target at (x, y) whose tap calls `method` (with `arg` when given) on component `target`.
inline json Button(int id, const std::string& name, float x, float y, int target, const std::string& method,
                   json arg = nullptr, json extra = json::array()) {
    json call{{"target", target}, {"method", method}};
    if (!arg.is_null()) call["arg"] = arg;
    json comps = json::array({{{"type", "ClickObject"}, {"clickEvent", json::array({call})}}});
    for (auto& c : extra) comps.push_back(c);
    return Piece(id, name, x, y, comps);
}

// A plain object with components and children.
inline json Node(int id, const std::string& name, json comps = json::array(), json children = json::array(),
                 eng::Vec3 pos = {}) {
    return {{"id", id}, {"name", name}, {"position", {pos.x, pos.y, pos.z}}, {"components", comps}, {"children", children}};
}

struct LockBoard : Board {
    std::string rootName;
    // `game` is the board component (its camera is the fixture's, id 2).
    LockBoard(const std::string& name, json game, json children)
        : Board(json::array({Root(name, std::move(game), std::move(children))})), rootName(name) {}
    static json Root(const std::string& name, json game, json children) {
        game["type"] = name;
        game["id"] = 101;
        if (!game.contains("minigameCamera")) game["minigameCamera"] = 2;
        return Node(100, name, json::array({game}), std::move(children));
    }
    MiniGame& game() { return *tw.Find(rootName)->GetComponent<MiniGame>(); }
    template <class T> T& board() { return static_cast<T&>(game()); }
    void Enter() {
        game().ManualSetting();
        game().object().SetActive(true);
        tw.Frames(1);
    }
    void Leave() {
        game().object().SetActive(false);
        tw.Frames(1);
    }
    bool Active(const std::string& name) { return tw.Find(name)->ActiveSelf(); }
    // The check button's call and its verdict.
    bool Check() {
        game().CheckGameClear();
        return game().GameClear;
    }
};

}  // namespace qmhtest
