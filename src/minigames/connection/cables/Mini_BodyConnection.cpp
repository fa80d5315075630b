/*
 * Lets cable ends be dragged onto sockets, where they switch on named parts of a figure.
 * ClickPoint unplugs the cable and starts the drag, OnPhysicsStep stretches the spline, and
 * ReleasePoint starts CheckEndPoint, which hands the names through the socket to the ResultCable
 * on its parent. Unless submitCheck is set, the game tests for completion in each physics step.
 */
#include "minigames/connection/cables/Mini_BodyConnection.h"

#include "minigames/connection/cables/CableShape.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(CableEndPoint, eng::Component);
ENG_REGISTER_COMPONENT(CableStartPoint, eng::Component)
    .Method("ClickPoint", &CableStartPoint::ClickPoint)
    .Method("ReleasePoint", &CableStartPoint::ReleasePoint);
ENG_REGISTER_COMPONENT(ResultCable, eng::Component);
ENG_REGISTER_COMPONENT(Mini_BodyConnection, MiniGame);

namespace {
constexpr int kDrawnOrder = 7;   // a loose cable lies over the figures
constexpr int kPluggedOrder = 2;

// The child snap colliders of a snap piece: the ones it keeps contact lists for.
size_t SnapColliderCount(const SnapObject& s) { return s.snapList.size(); }
}  // namespace

// ---- socket ----------------------------------------------------------------

ResultCable* CableEndPoint::Figure() const {
    // Only the direct parent is asked; with no figure there, SetValue and Clear leave the parts
    // alone without an error.
    eng::Object* parent = transform().Parent();
    return parent ? parent->GetComponent<ResultCable>() : nullptr;
}

void CableEndPoint::SetValue(const std::vector<std::string>& values) {
    if (ResultCable* f = Figure()) f->SetValue(cableDir, values);
}

void CableEndPoint::Clear() {
    // ResetCable alone frees the socket but leaves the figure lit. That is enough for a full
    // reset, where the figures blank themselves.
    ResetCable();
    if (ResultCable* f = Figure()) f->ResetValue(cableDir);
}

void CableEndPoint::ResetCable() {
    if (auto* s = GetComponent<SnapObject>()) s->SnapEnable = true;
}

// ---- cable end -------------------------------------------------------------

void CableStartPoint::Init() {
    originPos = transform().Position();
    snapObject = eng::Ref<SnapObject>(GetComponent<SnapObject>());
    // This also hides the drag point, which ClickPoint shows again for the length of a drag.
    cableValueList = ReadCableValues(objDragPoint);
    shapeOriginPos = ShapeOrigin(shapeCon.get());
    if (shapeCon) shapeCon->sortingOrder = kDrawnOrder;
    source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

void CableStartPoint::OnPhysicsStep() {
    if (IsDrag) FollowFinger(shapeCon.get(), pointCount, transform().localPosition);
}

void CableStartPoint::ClickPoint() {
    if (BoardIsInert(object())) return;
    IsDrag = true;
    ShowIfSet(objDragPoint, true);
    if (shapeCon) shapeCon->object().SetActive(true);
    // Grabbing a plugged cable unplugs it first: the socket accepts snaps again, that side's parts
    // go off and the spline returns to its three authored points.
    ClearEndPoint();
}

void CableStartPoint::ReleasePoint() {
    // The camera may send a held and hovered end two releases: one plug-in per grab.
    if (!IsDrag) return;
    IsDrag = false;
    pointCount = 2;
    ShowIfSet(objDragPoint, false);
    StartRoutine(CheckEndPoint());
}

std::vector<CableEndPoint*> CableStartPoint::TouchedSockets() const {
    std::vector<CableEndPoint*> out;
    if (!snapObject) return out;
    for (auto& [col, touching] : snapObject->snapList) {
        if (!touching) continue;
        // The socket component is looked for on the parent of the snap target, not on the target
        // itself.
        eng::Collider3D* target = snapObject->SnapTarget(col);
        eng::Object* socket = target ? target->transform().Parent() : nullptr;
        if (auto* end = socket ? socket->GetComponent<CableEndPoint>() : nullptr) out.push_back(end);
    }
    return out;
}

eng::Routine CableStartPoint::CheckEndPoint() {
    // Contacts are read only once the snap piece has finished its end calculation. Without a snap
    // piece the wait ends at once, no socket is found and the shape is restored.
    co_await eng::Until([this] { return !snapObject || snapObject->CalcEnd; });
    bool plugged = false;
    for (CableEndPoint* socket : TouchedSockets()) {
        // A cable and socket with different LRCheck never join: the piece is sent back and, with
        // plugged still false, the spline is restored below.
        if (socket->LRCheck != LRCheck) {
            if (snapObject) snapObject->ResetObject();
            break;
        }
        // Closes the socket to further snaps while this cable sits in it; ClearEndPoint opens it
        // again.
        if (auto* s = socket->GetComponent<SnapObject>()) s->SnapEnable = false;
        socket->SetValue(cableValueList);
        if (shapeCon && shapeCon->GetPointCount() >= 3) {
            PlugShape(shapeCon.get(), socket->objShapeConLinkPoint.get(), socket->objShapeConEndPoint.get());
            shapeCon->sortingOrder = kPluggedOrder;
        }
        SoundOn();
        plugged = true;
    }
    if (!plugged) RestoreShape();
}

// The leading :: picks the free function from CableShape. Without it the name would resolve to
// this member, which takes no arguments.
void CableStartPoint::RestoreShape() {
    if (!shapeCon) return;
    ::RestoreShape(shapeCon.get(), shapeOriginPos);
    shapeCon->sortingOrder = kDrawnOrder;
}

void CableStartPoint::ClearEndPoint() {
    for (CableEndPoint* socket : TouchedSockets()) {
        if (auto* s = socket->GetComponent<SnapObject>()) s->SnapEnable = true;
        socket->Clear();
    }
    RestoreShape();
}

void CableStartPoint::ResetCable() {
    // A CheckEndPoint still waiting could otherwise plug the cable in after the reset.
    StopAllRoutines();
    // Has to come before the end is moved and its snap piece reset, because the sockets to clear
    // are found through the current contacts.
    ClearEndPoint();
    transform().SetPosition(originPos);
    if (snapObject) snapObject->ResetObject();
    IsDrag = false;
    pointCount = 2;
    ShowIfSet(objDragPoint, false);
}

void CableStartPoint::SoundOn() { PlayPieceSound(cableSound, source_.get()); }

// ---- figure ----------------------------------------------------------------

void ResultCable::Init() {
    objValueList.clear();
    for (auto& part : objValue)
        if (part) objValueList[part->name] = part;
    ResetValue();
}

// Names the figure has no part for are skipped, so a cable may bring more than one figure uses.
void ResultCable::Show(const std::vector<std::string>& values, bool on) {
    for (const std::string& name : values)
        if (auto it = objValueList.find(name); it != objValueList.end()) ShowIfSet(it->second, on);
}

void ResultCable::ResetValue() {
    for (auto& part : objValue) ShowIfSet(part, false);
    linkedValueList.clear();
}

void ResultCable::ResetValue(ECableEndDir side) {
    auto it = linkedValueList.find(side);
    if (it == linkedValueList.end()) return;
    // If left brings A and B and right brings B and C, clearing left hides A and B, then showing
    // right's list brings B back.
    Show(it->second, false);
    it->second.clear();
    const ECableEndDir other = side == ECableEndDir::Left ? ECableEndDir::Right : ECableEndDir::Left;
    // A part both sides bring stays shown.
    if (auto o = linkedValueList.find(other); o != linkedValueList.end()) Show(o->second, true);
}

void ResultCable::SetValue(ECableEndDir side, const std::vector<std::string>& values) {
    // The list is kept per side so that unplugging knows which parts to take back.
    linkedValueList[side] = values;
    SetValue(values);
}

void ResultCable::SetValue(const std::vector<std::string>& values) { Show(values, true); }

bool ResultCable::GetCableComplete() const {
    // An empty slot counts as not shown, so a figure with one can't complete; a figure with no
    // slots at all counts as complete.
    for (auto& part : objValue)
        if (!part || !part->ActiveSelf()) return false;
    return true;
}

// ---- the game --------------------------------------------------------------

void Mini_BodyConnection::Init() {
    startPoints.clear(), endPoints.clear(), resultCables.clear();
    for (auto* c : object().GetComponentsInChildren<CableStartPoint>(true)) startPoints.emplace_back(c);
    for (auto* e : object().GetComponentsInChildren<CableEndPoint>(true)) endPoints.emplace_back(e);
    for (auto* r : object().GetComponentsInChildren<ResultCable>(true)) resultCables.emplace_back(r);
    BoardCheck check(*this);
    check.AtLeast("figures", resultCables.size(), 1);
    for (auto& c : startPoints) {
        // Init comes before the checks because it is what fills in snapObject.
        c->Init();
        const std::string me = "cable " + c->object().name + ": ";
        check.Require(static_cast<bool>(c->snapObject), me + "no snap piece");
        // One spline end: with two snap colliders it could take two sockets.
        if (c->snapObject) check.Exactly(me + "snap colliders", SnapColliderCount(*c->snapObject), 1);
        check.Require(c->shapeCon && c->shapeCon->GetPointCount() >= 3, me + "its shape needs three points");
    }
    for (auto& e : endPoints) check.Require(e->GetComponent<SnapObject>() != nullptr, "socket " + e->object().name + ": no snap piece");
    check.Done();
    for (auto& r : resultCables) r->Init();
    FinishInit();
}

void Mini_BodyConnection::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    // Cables go first, while their contacts still lead to the sockets they hold; the sockets and
    // figures are then reset on their own.
    for (auto& c : startPoints)
        if (c) c->ResetCable();
    for (auto& e : endPoints)
        if (e) e->ResetCable();
    for (auto& r : resultCables)
        if (r) r->ResetValue();
    GameClear = false;
}

void Mini_BodyConnection::CheckGameClear() {
    // Without this a board with no figures would pass the loop below and count as cleared.
    if (IsInert() || resultCables.empty()) return;
    for (auto& r : resultCables)
        if (!r || !r->GetCableComplete()) return FinishCheck(false);
    FinishCheck(true);
}
