/*
 * Turns two kinds of input into the state of one lock: presses on schedule lines and sideways
 * drags. A press climbs from line to ticket to strip, and the strip keeps the line's verdict and
 * moves the mark there. Drags are read in the physics step, which shifts the strip and snaps it
 * once after release. The two paths meet only in the strip object, and the check reads nothing but
 * its stored verdict.
 */
#include "minigames/placement/switchlocks/Mini_Ticket.h"

#include "minigames/framework/BoardCheck.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(ScheduleLine, eng::Component).Method("ClickSchedule", &ScheduleLine::ClickSchedule);
ENG_REGISTER_COMPONENT(Tickets, eng::Component);
ENG_REGISTER_COMPONENT(Ticket, eng::Component);
ENG_REGISTER_COMPONENT(Mini_Ticket, MiniGame);

namespace {
// Null in gives null out, so calls can be nested to climb two levels with one test at the end.
eng::Object* Parent(const eng::Object* o) { return o ? o->transform().Parent() : nullptr; }
}  // namespace

void ScheduleLine::ClickSchedule() {
    if (BoardIsInert(object())) return;
    Ticket* ticket = nullptr;
    if (eng::Object* owner = Parent(Parent(&object()))) ticket = owner->GetComponent<Ticket>();
    if (!ticket) {
        eng::log::Warn("schedule line {}: no ticket two levels above it", object().name);
        return;
    }
    ticket->SetScheduleLine(*this);
}

void Ticket::SetScheduleLine(const ScheduleLine& line) {
    Tickets* strip = nullptr;
    if (eng::Object* p = Parent(&object())) strip = p->GetComponent<Tickets>();
    if (!strip) {
        eng::log::Warn("ticket {}: its parent is not a ticket strip", object().name);
        return;
    }
    strip->SetScheduleLine(line);
}

void Tickets::SetScheduleLine(const ScheduleLine& line) {
    // The verdict is stored before the mark is looked at, so a strip without a mark still records
    // the choice. The last line pressed wins.
    IsCorrectLine = line.IsCorrectLine;
    if (!objSelectMark) return;
    objSelectMark->transform().SetPosition(line.transform().Position());
    objSelectMark->SetActive(true);
}

void Tickets::ResetTicket() {
    IsCorrectLine = false;
    ShowIfSet(objSelectMark, false);
}

void Mini_Ticket::OnCreate() {
    const int width = world().input().screenWidth;
    // Ten world units span the full screen width: at 1000 pixels a unit is 0.01, so a delta of 50
    // pixels moves the strip by 0.5. A width of 0 gives 0, and drags then move nothing.
    offsetUnit = width > 0 ? 10.0f / static_cast<float>(width) : 0;
}

void Mini_Ticket::Init() {
    BoardCheck check(*this);
    check.Require(static_cast<bool>(tickets), "tickets is not set")
        .AtLeast("ticket stops", snapPoint.size(), 1)
        .AllSet("ticket stops", snapPoint);
    check.Done();
    FinishInit();
}

void Mini_Ticket::OnPhysicsStep() {
    if (IsInert() || !tickets || !minigameCamera) return;
    eng::Transform& strip = tickets->transform();
    if (minigameCamera->GetDrag()) {
        clickCheck = true;
        newPos = strip.Position();
        // The delta is the last move event's, so a finger resting mid-drag keeps the strip going.
        newPos.x += minigameCamera->InputWidthDelta() * offsetUnit;
        // The upper bound first, then the lower: bounds authored the wrong way round leave the strip at minWidth.
        if (newPos.x > maxWidth) newPos.x = maxWidth;
        if (newPos.x < minWidth) newPos.x = minWidth;
        strip.SetPosition(newPos);
    }
    // clickCheck outlives the drag by one step, so the snap runs once per drag and not on every
    // idle step.
    if (clickCheck && !minigameCamera->GetDrag()) Snap();
}

void Mini_Ticket::Snap() {
    eng::Transform& strip = tickets->transform();
    // Only stops strictly nearer than snapDistance compete; when none is, chosen stays 0 and the
    // strip goes to the first stop. With snapDistance 2 and distances 3, 1.5 and 1, index 2 wins.
    // Distance counts all three axes, though only x is taken over below.
    float best = snapDistance;
    size_t chosen = 0;
    for (size_t i = 0; i < snapPoint.size(); ++i) {
        const float d = eng::Vec3::Distance(snapPoint[i]->transform().Position(), strip.Position());
        if (d < best) {
            best = d;
            chosen = i;
        }
    }
    newPos = strip.Position();
    newPos.x = snapPoint[chosen]->transform().Position().x;
    strip.SetPosition(newPos);
    clickCheck = false;
}

void Mini_Ticket::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    if (tickets) {
        tickets->ResetTicket();
        eng::Vec3 p = tickets->transform().Position();
        // Home is world x 0; y and z are kept.
        p.x = 0;
        tickets->transform().SetPosition(p);
    }
    GameClear = false;
}

void Mini_Ticket::CheckGameClear() {
    if (IsInert() || !tickets) return;
    FinishCheck(tickets->IsCorrectLine);
}
