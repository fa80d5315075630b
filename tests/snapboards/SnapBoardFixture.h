// Slot boards run alone on the mini-game test board: JSON builders for a
// board root, its numbered pieces and slots, and entering the board as the
// stage would once its first frame has hidden it.
#pragma once
#include <string>

#include "minigames/BoardFixture.h"
#include "minigames/framework/MiniGame.h"

namespace qmhtest {

// A numbered piece of a slot board, dragged through its own collider.
inline json SlotPiece(int id, int number, float x, float y, int slotParent, int dragType = 0, float offset = 0.8f) {
    return Piece(id, "Piece" + std::to_string(number), x, y,
                 json::array({{{"type", "DragObject"}},
                              {{"type", "SnapAndDragObj"},
                               {"dragType", dragType},
                               {"posGameObj", slotParent},
                               {"orderSet", 5},
                               {"objNumber", number},
                               {"offset", offset}},
                              {{"type", "SpriteRenderer"}, {"sortingOrder", 2}}}));
}
inline json SlotPlace(int id, int index, int clearNumber, float x, float y, int pieceParent, float offset = 0.8f) {
    return {{"id", id},
            {"name", "Slot" + std::to_string(index)},
            {"position", {x, y, 0}},
            {"components", {{{"type", "SnapAndDragPos"}, {"dragGameObj", pieceParent}, {"clearNumber", clearNumber}, {"offset", offset}}}}};
}
inline json Group(int id, const std::string& name, json children) {
    return {{"id", id}, {"name", name}, {"children", children}};
}
// The board's root object "Mini"; its camera is the test board's (component 2).
inline json BoardRoot(const std::string& type, json fields, json children) {
    json c{{"type", type}, {"id", 101}, {"key", "K"}, {"minigameCamera", 2}};
    c.update(fields);
    return {{"id", 100}, {"name", "Mini"}, {"components", {c}}, {"children", children}};
}

template <class T = MiniGame> T& Game(Board& b) { return b.Get<T>("Mini"); }

inline void Enter(Board& b) {
    MiniGame& g = Game(b);
    g.ManualSetting();
    g.object().SetActive(true);
    b.tw.Frames(1);
}
inline void Leave(Board& b) {
    Game(b).object().SetActive(false);
    b.tw.Frames(1);
}

}  // namespace qmhtest
