/*
 * Carries passengers over a river in a boat of two halves. Each half lists the passengers touching
 * it, and the boat may leave only when both halves allow it and their masses match. At the end of
 * a crossing the boat changes its bank, sends the riders ashore and has the win tested a little
 * later. The lists, riverSide and IsCanMove are the shared state; a passenger is moved through its
 * parentObject, never by its own transform.
 */
#include "minigames/action/crossings/RiverCross.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "minigames/action/crossings/Mini_RiverCross.h"
#include "minigames/framework/PieceSound.h"

ENG_REGISTER_COMPONENT(MassMoveObject, eng::Component);
ENG_REGISTER_COMPONENT(BoatHalf, eng::Component).Method("CheckBoatHalf", &BoatHalf::CheckBoatHalf);
ENG_REGISTER_COMPONENT(BoatObject, eng::Component)
    .Method("BoatMove", &BoatObject::BoatMove)
    .Method("ActionOn", &BoatObject::ActionOn)
    .Method("ActionOff", &BoatObject::ActionOff)
    .Method("GameClearCheck", &BoatObject::GameClearCheck)
    .Method("CheckOnBorad", &BoatObject::CheckOnBorad);

namespace {
MassMoveObject* PassengerOf(const eng::Object* obj) { return obj ? obj->GetComponent<MassMoveObject>() : nullptr; }
}  // namespace

// ---- a passenger -----------------------------------------------------------------

void MassMoveObject::OnCreate() {
    if (!parentObject) parentObject = eng::Ref<eng::Object>(transform().Parent());
}

void MassMoveObject::ResetMassMoveObject() {
    if (IsFixed || !parentObject) return;
    // A move under way would carry the passenger to the far bank after the reset.
    move_.Kill();
    // Lasts only when Spot() gives nothing; otherwise ReturnToBase below moves the passenger on to
    // that spot.
    if (originTr) parentObject->transform().SetPosition(originTr->transform().Position());
    riverSide = ERiverSide::Right;
    ReturnToBase();
}

void MassMoveObject::ReturnToBase() {
    if (IsFixed || !parentObject) return;
    parentObject->transform().SetParent(placeObject.get(), true);
    if (eng::Object* spot = Spot()) parentObject->transform().SetPosition(spot->transform().Position());
}

void MassMoveObject::ChangePlace(eng::Object* place) {
    if (!parentObject) return;
    parentObject->transform().SetParent(place ? place : placeObject.get(), true);
}

void MassMoveObject::MoveToPos() {
    if (IsFixed || !parentObject) return;
    eng::Object* spot = Spot();
    if (!spot) return;
    // The callback runs half a second later, so it holds a reference and tests it before use
    // instead of relying on a raw pointer to this.
    eng::Ref<eng::Component> self(this);
    move_ = eng::tween::Move(parentObject->transform(), spot->transform().Position(), 0.5f).OnComplete([self] {
        if (auto* p = static_cast<MassMoveObject*>(self.get())) p->BackToPlace();
    });
}

void MassMoveObject::BackToPlace() {
    if (parentObject) parentObject->transform().SetParent(placeObject.get(), true);
}

// ---- a half of the boat ----------------------------------------------------------

void BoatHalf::OnCreate() {
    if (!boatObject)
        if (eng::Object* p = transform().Parent()) boatObject = eng::Ref<BoatObject>(p->GetComponent<BoatObject>());
}

bool BoatHalf::IsAlreadyIn(const eng::Object* obj) const {
    const MassMoveObject* m = PassengerOf(obj);
    return m && std::any_of(StayObjectList.begin(), StayObjectList.end(), [m](const auto& r) { return r.get() == m; });
}

bool BoatHalf::IsCanCarrying(const eng::Object* obj) const {
    const MassMoveObject* m = PassengerOf(obj);
    return m && boatObject && m->riverSide == boatObject->riverSide;
}

void BoatHalf::ReturnToBase(eng::Object* obj) {
    if (MassMoveObject* m = PassengerOf(obj)) m->ReturnToBase();
}

void BoatHalf::Board(const eng::Contact2D& c) {
    eng::Object* obj = c.other.get();
    MassMoveObject* m = PassengerOf(obj);
    if (!m || IsAlreadyIn(obj)) return;
    if (!IsCanCarrying(obj)) {
        m->ReturnToBase();  // dragged over from the other bank
        return;
    }
    StayObjectList.emplace_back(m);
    if (boatObject) m->ChangePlace(&boatObject->object());
    CheckBoatHalf();
}

void BoatHalf::OnContactExit2D(const eng::Contact2D& c) {
    eng::Object* obj = c.other.get();
    MassMoveObject* m = PassengerOf(obj);
    if (!m || !IsAlreadyIn(obj)) return;
    // A passenger sliding from one half to the other leaves this trigger while the other half
    // already lists it. It must then keep the boat as its parent, or it would be left behind when
    // the boat moves.
    if (!boatObject || !boatObject->IsInBoat(obj, this)) m->ChangePlace(nullptr);
    std::erase_if(StayObjectList, [m](const auto& r) { return !r || r.get() == m; });
    CheckBoatHalf();
}

void BoatHalf::CalcTotalMass() {
    totalMass = 0;
    for (const auto& m : StayObjectList)
        if (m) totalMass += m->mass;
}

void BoatHalf::CheckMoveCondition() {
    // Worked out afresh for this half alone: an IsOnlyOne passenger may ride here by itself, but a
    // second passenger of any kind beside it blocks the boat.
    IsCanMove = true;
    const bool lone = std::any_of(StayObjectList.begin(), StayObjectList.end(), [](const auto& m) { return m && m->IsOnlyOne; });
    if (lone && StayObjectList.size() >= 2) IsCanMove = false;
}

void BoatHalf::UpdateMover(ERiverSide side) {
    const auto riders = StayObjectList;  // leaving the trigger on the way edits the list
    for (const auto& m : riders) {
        if (!m) continue;
        m->SetRiverSide(side);
        m->MoveToPos();
    }
}

void BoatHalf::ResetHalf() {
    FixedMassObject = {};
    for (const auto& m : StayObjectList)
        if (m && m->IsFixed) {
            FixedMassObject = m;
            break;
        }
    // Drops everyone but the first fixed passenger from the list without moving them;
    // ResetMassMoveObject is what puts passengers back on the bank.
    StayObjectList.clear();
    if (FixedMassObject) StayObjectList.push_back(FixedMassObject);
    IsCanMove = true;
    // The kept passenger counts at once; stay contacts skip listed passengers, so nothing else would.
    CheckBoatHalf();
}

// ---- the boat --------------------------------------------------------------------

void BoatObject::OnCreate() {
    anim = eng::Ref<eng::TweenAnimation>(GetComponent<eng::TweenAnimation>());
    if (riverBase) riverBase->SwitchArrow(riverSide);
    source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

// One animation serves both ways, forward from Right and backwards from Left. During the crossing
// riverSide still names the bank being left.
void BoatObject::BoatMove() {
    if (!IsCanMove || IsAction || !anim) return;
    if (riverBase && riverBase->IsInert()) return;
    if (riverSide == ERiverSide::Right) anim->PlayForward();
    else anim->PlayBackwards();
    PlayPieceSound(clickSound, source_.get());
}

void BoatObject::SetInput(bool on) {
    if (riverBase) riverBase->SetMinigameInput(on);
}

void BoatObject::ActionOn() {
    SetInput(false);
    // Makes BoatMove refuse a second start until ActionOff or ResetBoat clears it.
    IsAction = true;
}

void BoatObject::ActionOff() {
    IsAction = false;
    // Flipped before UpdateMover, which passes the new side to the arrow and to the riders.
    riverSide = riverSide == ERiverSide::Right ? ERiverSide::Left : ERiverSide::Right;
    SetInput(true);
    UpdateMover();
}

void BoatObject::UpdateMover() {
    if (riverBase) riverBase->SwitchArrow(riverSide);
    if (TopBoat) TopBoat->UpdateMover(riverSide);
    if (DownBoat) DownBoat->UpdateMover(riverSide);
    ForceReset();
    // The delay equals the 0.5 s move in MoveToPos, so the test comes as the riders arrive.
    // ResetBoat cancels it by the same name, so the two strings must match.
    Invoke("GameClearCheck", 0.5f);
}

void BoatObject::ForceReset() {
    IsCanMove = false;
    if (riverBase) riverBase->OffArrow();
}

void BoatObject::GameClearCheck() {
    if (riverBase) riverBase->CheckGameClear();
}

void BoatObject::BoatMoveCheck() {
    IsCanMove = true;
    if (!TopBoat || !DownBoat) IsCanMove = false;
    else {
        if (!TopBoat->IsCanMove || !DownBoat->IsCanMove) IsCanMove = false;
        // Masses must be equal: 3 against 3 may leave, 3 against 2 may not, and two empty halves
        // match at 0.
        if (TopBoat->totalMass != DownBoat->totalMass) IsCanMove = false;
        // A passenger touching both halves is counted in both, so a single one of mass 2 would
        // balance itself at 2 against 2. Being listed twice therefore blocks the boat.
        for (const auto& m : TopBoat->StayObjectList)
            if (m && DownBoat->IsAlreadyIn(&m->object())) IsCanMove = false;
    }
    if (!riverBase) return;
    if (IsCanMove) riverBase->OnArrow();
    else riverBase->OffArrow();
}

// Rechecks the boat, then sends a passenger that neither half lists back to its place, so none is
// left lying in the water.
void BoatObject::CheckOnBorad(eng::Object* obj) {
    BoatMoveCheck();
    MassMoveObject* m = PassengerOf(obj);
    if (!m) return;
    const bool aboard = (TopBoat && TopBoat->IsAlreadyIn(obj)) || (DownBoat && DownBoat->IsAlreadyIn(obj));
    if (!aboard) m->ReturnToBase();
}

bool BoatObject::IsInBoat(const eng::Object* obj, const BoatHalf* half) const {
    const BoatHalf* other = half == TopBoat.get() ? DownBoat.get() : TopBoat.get();
    return other && other->IsAlreadyIn(obj);
}

void BoatObject::ResetBoat() {
    if (TopBoat) TopBoat->ResetHalf();
    if (DownBoat) DownBoat->ResetHalf();
    // Back at the Right bank without the crossing's end event; a pending clear test goes too.
    if (anim) anim->Rewind();
    CancelInvoke("GameClearCheck");
    riverSide = ERiverSide::Right;
    if (riverBase) riverBase->SwitchArrow(ERiverSide::Right);
    SetInput(true);
    IsAction = false;
    // Cleared after both halves are reset, so the boat waits for the next BoatMoveCheck before it
    // can leave.
    IsCanMove = false;
    if (riverBase) riverBase->OffArrow();
}
