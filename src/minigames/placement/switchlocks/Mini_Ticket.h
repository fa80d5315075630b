// The ticket strip: a strip of tickets slid sideways by a drag anywhere on the
// board, snapped to fixed stops when the finger is lifted; the player selects
// a schedule line on a ticket, and the check opens the lock when it is the
// right one.
#pragma once
#include <vector>

#include "minigames/framework/MiniGame.h"

// A selectable line; its object sits two levels below its ticket.
class ScheduleLine : public eng::Component {
    ENG_COMPONENT(ScheduleLine)
public:
    bool IsCorrectLine = false;

    void Fields(eng::FieldVisitor& v) override { v("IsCorrectLine", IsCorrectLine); }
    void ClickSchedule();
};

// The strip: the selection mark and whether the selected line is the right one.
class Tickets : public eng::Component {
    ENG_COMPONENT(Tickets)
public:
    eng::Ref<eng::Object> objSelectMark;
    bool IsCorrectLine = false;

    void Fields(eng::FieldVisitor& v) override {
        v("objSelectMark", objSelectMark);
        v("IsCorrectLine", IsCorrectLine);
    }
    void OnCreate() override { ResetTicket(); }
    void SetScheduleLine(const ScheduleLine& line);
    void ResetTicket();
};

// One ticket, a direct child of the strip.
class Ticket : public eng::Component {
    ENG_COMPONENT(Ticket)
public:
    void SetScheduleLine(const ScheduleLine& line);
};

class Mini_Ticket : public MiniGame {
    ENG_COMPONENT(Mini_Ticket)
public:
    eng::Ref<Tickets> tickets;
    std::vector<eng::Ref<eng::Object>> snapPoint;  // only their world x is used
    float maxWidth = 10;
    float minWidth = -10;
    float offsetUnit = 0;  // world units per screen pixel of a drag
    eng::Vec3 newPos;
    float snapDistance = 0;
    bool clickCheck = false;  // dragged since the last snap

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("tickets", tickets);
        v("snapPoint", snapPoint);
        v("maxWidth", maxWidth);
        v("minWidth", minWidth);
        v("offsetUnit", offsetUnit);
        v("newPos", newPos);
        v("snapDistance", snapDistance);
        v("clickCheck", clickCheck);
    }
    void OnCreate() override;
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(false); }
    void OnPhysicsStep() override;
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;

private:
    void Snap();
};
