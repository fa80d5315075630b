// The ladder lottery: the player drags loose rungs between upright bars; the
// check traces the way up from the start marker, across every rung met, to a
// finish marker, and a walker walks it. The correct finish solves the board;
// another one fails it and the board resets.
#pragma once
#include <vector>

#include "minigames/framework/MiniGame.h"

class HeightBar;
class Mini_Ladder;

// Serves both as a rung end and as a start or finish marker. A marker has no opposite end to cross
// to, so a way stops there or begins there.
class WidthBarCollider : public eng::Component {
    ENG_COMPONENT(WidthBarCollider)
public:
    bool EndPoint = false;
    bool CorrectPoint = false;
    // The bar last entered and not yet left; empty while the end hangs free.
    eng::Ref<HeightBar> contactBar;
    // False while a controllable end overlaps another end or marker.
    bool PosEnable = true;
    // Only ends with this flag count overlaps; for the others PosEnable stays true.
    bool CanControl = false;

    void Fields(eng::FieldVisitor& v) override {
        v("EndPoint", EndPoint);
        v("CorrectPoint", CorrectPoint);
        v("CanControl", CanControl);
    }
    bool IsReset() const { return !contactBar || !PosEnable; }
    void OnContactEnter3D(const eng::Contact3D& c) override;
    void OnContactExit3D(const eng::Contact3D& c) override;
    // Hidden, it hears no exits: what it touched is forgotten.
    void OnDisable() override;

private:
    int overlaps_ = 0;
};

// A rung, which joins two bars through the contacts of its ends.
class WidthBar : public eng::Component {
    ENG_COMPONENT(WidthBar)
public:
    std::vector<eng::Ref<WidthBarCollider>> cols;
    // A reset waiting for the next CheckPosition.
    bool IsResetPos = false;

    void OnCreate() override;
    void CheckPosition();
    void ResetPosition();
    bool IsStable() const;
    WidthBarCollider* GetOtherWidthCol(const WidthBarCollider* end) const;
    HeightBar* GetNextHeightBar(const WidthBarCollider* end) const;
    void BackToOrigin();
};

class HeightBar : public eng::Component {
    ENG_COMPONENT(HeightBar)
public:
    // Kept in order of arrival, which decides between ends at equal height. Each end appears once.
    std::vector<eng::Ref<WidthBarCollider>> contactList;

    void OnContactEnter3D(const eng::Contact3D& c) override;
    void OnContactExit3D(const eng::Contact3D& c) override;
    void OnDisable() override { contactList.clear(); }
    WidthBarCollider* GetNearPointWidthBar(const WidthBarCollider* ref) const;
};

// Owns the check from trace to walk and reports the outcome to ladderBase.
class LadderWayFinder : public eng::Component {
    ENG_COMPONENT(LadderWayFinder)
public:
    eng::Ref<HeightBar> StartBar;
    eng::Ref<WidthBarCollider> StartPos;
    // World positions of the last traced way, start first; MoveTrail follows them in order.
    std::vector<eng::Vec3> contactPoints;
    eng::Ref<eng::Object> objPlayer;
    float playerSpeed = 3;
    // A local position, unlike contactPoints, so it is restored through localPosition.
    eng::Vec3 originPlayerPos;
    bool IsLineComplete = false;
    std::vector<eng::Ref<WidthBar>> handleBarList;
    eng::Ref<Mini_Ladder> ladderBase;
    // Whether the traced way met the correct finish; kept apart from the board's own GameClear,
    // which is not set by the trace.
    bool GameClear = false;

    void Fields(eng::FieldVisitor& v) override {
        v("StartBar", StartBar);
        v("StartPos", StartPos);
        v("objPlayer", objPlayer);
        v("playerSpeed", playerSpeed);
        v("handleBarList", handleBarList);
        v("ladderBase", ladderBase);
    }
    void Init();
    void StartFindWay();
    void FindWayRoutin();
    void ResetFinder();
    void ResetPlayer();
    // True from the trace until the outcome has been reported, which covers the whole walk.
    bool IsChecking() const { return check_.Running(); }

private:
    eng::Routine CheckProcess();
    eng::Routine MoveTrail();
    eng::RoutineHandle check_;
    // Set while CheckProcess reports its outcome, so that a reset from that call does not stop the
    // routine it runs in.
    bool inCheckEnd_ = false;
};

class Mini_Ladder : public MiniGame {
    ENG_COMPONENT(Mini_Ladder)
public:
    eng::Ref<LadderWayFinder> wayFinder;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("wayFinder", wayFinder);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(false); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
    // Called by the finder after a walk to the correct finish; presents the clear only if
    // RecordClear accepts it.
    void MiniGameClear();
};
