// A numbered slot board run alone: the board's root object (its pieces and
// slots below it) on the shared board fixture's camera, initialised in its
// first frame and entered as the stage would.
#pragma once
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "minigames/BoardFixture.h"
#include "minigames/framework/MiniGame.h"

namespace qmhtest {

inline json Obj(int id, const std::string& name, float x, float y, json comps, json children = json::array()) {
    return {{"id", id}, {"name", name}, {"position", {x, y, 0}}, {"components", comps}, {"children", children}};
}
// A draggable piece: its collider, drag piece, sprite, then `piece`.
inline json DragPiece(int id, const std::string& name, float x, float y, json piece) {
    return Piece(id, name, x, y, json::array({{{"type", "DragObject"}}, {{"type", "SpriteRenderer"}, {"sortingOrder", 0}}, piece}));
}
// The board component's common fields: its key and the fixture's camera.
inline json BoardComp(const std::string& type, json extra) {
    json c{{"type", type}, {"id", 91}, {"key", "K"}, {"minigameCamera", 2}};
    c.update(extra);
    return c;
}

template <class Game> struct SlotBoard : Board {
    explicit SlotBoard(json root) : Board(json::array({root})) { tw.Frames(2); }
    Game& game() { return *tw.Find("Root")->template GetComponent<Game>(); }
    void Enter() {
        game().ManualSetting();
        game().object().SetActive(true);
        tw.Frames(2);
    }
    void Leave() {
        game().object().SetActive(false);
        tw.Frames(1);
    }
    // A drop and the settle frames after it.
    void Move(float x0, float y0, float x1, float y1) {
        Drag(x0, y0, x1, y1);
        tw.Frames(2);
    }
    // A drop without a finger: the piece is set down at (x, y).
    void Place(const std::string& name, float x, float y) {
        tw.Find(name)->transform().localPosition = {x, y, 0};
        tw.Frames(2);
    }
    float X(const std::string& name) { return tw.Find(name)->transform().localPosition.x; }
    float Y(const std::string& name) { return tw.Find(name)->transform().localPosition.y; }
    int Order(const std::string& name) { return Get<eng::SpriteRenderer>(name).sortingOrder; }
    bool Check() {
        game().CheckGameClear();
        return game().GameClear;
    }
};

}  // namespace qmhtest
