// What the trigger and token boards share: the link from a piece to its
// board (a piece acts only while its board is set up and sound), gathering
// pieces under a parent, and finding the piece a contact belongs to.
#pragma once
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collider3D.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/DragObject.h"
#include "minigames/framework/MiniGame.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/shared/ColliderMarkers.h"

class BoardLink {
public:
    void Bind(MiniGame& game) { game_ = eng::Ref<MiniGame>(&game); }
    // False before the board's set-up and on a board that failed its load check.
    bool Live() const { return game_ && !game_->IsInert(); }
    MiniGame* Game() const { return game_.get(); }

private:
    eng::Ref<MiniGame> game_;
};

// The pieces of type T on the active objects under `parent` (itself included), in hierarchy order.
template <class T> std::vector<eng::Ref<T>> GatherUnder(const eng::Object* parent) {
    std::vector<eng::Ref<T>> out;
    if (parent)
        for (T* t : parent->GetComponentsInChildren<T>()) out.emplace_back(t);
    return out;
}

// The piece of type T on the other collider's object or its nearest ancestor.
template <class T> T* PieceOf(const eng::Contact3D& c) {
    return c.otherCollider ? c.otherCollider->object().GetComponentInParent<T>() : nullptr;
}

inline bool Held(const eng::Ref<DragObject>& d) { return d && d->GetDragging(); }

// Every piece of a list is set and carries a DragObject on its object.
template <class List> void CheckDragPieces(BoardCheck& check, std::string_view what, const List& list) {
    check.AllSet(what, list);
    size_t i = 0;
    for (const auto& p : list) {
        if (p && !p->template GetComponent<DragObject>())
            check.Require(false, std::string(what) + " " + std::to_string(i) + " has no DragObject");
        ++i;
    }
}

// Calls `f` on every piece of the list that is still there.
template <class List, class F> void ForEachSet(const List& list, F f) {
    for (const auto& r : list)
        if (r) f(*r);
}

// True when every place of the list is set and right; stops at the first that is not.
template <class List, class Right> bool AllRight(const List& places, Right right) {
    for (const auto& p : places)
        if (!p || !right(*p)) return false;
    return true;
}

// The check of every token board: when all places are right, the board's clear
// action (at every successful check), then the single record and the presentation.
template <class List, class Right, class Action>
void CheckAllPlaces(MiniGame& game, const List& places, Right right, Action clearAction) {
    if (game.IsInert()) return;
    const bool met = AllRight(places, right);
    if (met) clearAction();
    game.FinishCheck(met);
}
template <class List, class Right> void CheckAllPlaces(MiniGame& game, const List& places, Right right) {
    CheckAllPlaces(game, places, right, [] {});
}

// The cookie and wooden boards: authored lists of places and pieces, reset on
// every entry; a place is right when its clearCheck is set.
template <class Place, class Piece> class PlaceListBoard : public MiniGame {
public:
    std::vector<eng::Ref<Place>> colCheckList;
    std::vector<eng::Ref<Piece>> clickCheckList;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("colCheckList", colCheckList);
        v("clickCheckList", clickCheckList);
    }
    void OnFirstFrame() override { Init(); }
    void OnEnable() override {
        // The activation at scene load comes before the pieces exist.
        if (IsFirstEnable) ResetMiniGame();
        MiniGame::OnEnable();
    }
    void OnDisable() override { ResetOnDisable(true); }
    void Init() {
        BoardCheck check(*this);
        check.AtLeast(places_, colCheckList.size(), 1).AllSet(places_, colCheckList);
        check.AtLeast(pieces_, clickCheckList.size(), 1);
        CheckDragPieces(check, pieces_, clickCheckList);
        check.Done();
        ForEachSet(colCheckList, [&](Place& p) { p.link.Bind(*this); });
        ForEachSet(clickCheckList, [&](Piece& p) { p.link.Bind(*this); });
        GameClear = GameSaved = false;
        ResetMiniGame();
        FinishInit();
    }
    void ResetMiniGame() override {
        MiniGame::ResetMiniGame();
        ForEachSet(colCheckList, [](Place& p) { p.ResetValue(); });
        ForEachSet(clickCheckList, [](Piece& p) { p.ResetValue(); });
        GameClear = false;
    }
    void CheckGameClear() override {
        CheckAllPlaces(*this, colCheckList, [](const Place& p) { return p.clearCheck; }, [this] { ClearAction(); });
    }

protected:
    PlaceListBoard(const char* places, const char* pieces) : places_(places), pieces_(pieces) {}
    virtual void ClearAction() {}

private:
    const char* places_;
    const char* pieces_;
};

// The own audio source of a piece when no core exists.
inline eng::Ref<eng::AudioSource> OwnSource(eng::Object& piece) { return eng::Ref<eng::AudioSource>(PieceSoundSource(piece)); }
