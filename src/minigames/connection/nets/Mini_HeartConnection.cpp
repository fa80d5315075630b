/*
 * Works out which pieces carry current and whether a path runs from the top and from the bottom
 * point to the end point. A dropped piece waits for its snap, then Register notes the points it
 * touches; a pick-up empties those notes. Both finish in MakeElectricPath, which recomputes the
 * whole board from the pieces' lists. Points carry two keys: current passes between pieces that
 * share a `key`, which linked points have in common, while the clear path needs a shared
 * `instanceKey`, meaning one and the same point.
 */
#include "minigames/connection/nets/Mini_HeartConnection.h"

#include <algorithm>

#include "minigames/connection/shared/ChildParts.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(ElectricPoint, eng::Component);
ENG_REGISTER_COMPONENT(ConductionObject, eng::Component)
    .Method("CheckElectricPoints", &ConductionObject::CheckElectricPoints)
    .Method("ClearElectricPoints", &ConductionObject::ClearElectricPoints);
ENG_REGISTER_COMPONENT(Mini_HeartConnection, MiniGame)
    .Method("ResetMiniGame", &Mini_HeartConnection::ResetMiniGame)
    .Method("CheckGameClear", &Mini_HeartConnection::CheckGameClear);

namespace {
bool Holds(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}
bool ShareAny(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::any_of(a.begin(), a.end(), [&](const std::string& s) { return Holds(b, s); });
}
void ShowAll(const std::vector<eng::Ref<eng::Object>>& list, bool show) {
    for (auto& o : list) ShowIfSet(o, show);
}
}  // namespace

// ---- points ------------------------------------------------------------------

void ElectricPoint::Init() {
    key = instanceKey = std::to_string(object().InstanceId());
    IsElectric = IsOriginElec;
}

// If point 12 links to 15, then 15 takes the key "12" but keeps the instanceKey "15", so current
// jumps the link and the clear path does not. Chains depend on list order: 15 passes "12" on to
// its own links if it is handled after 12, otherwise "15".
void ElectricPoint::LinkKeyValue() {
    for (auto& p : objLinkPoint)
        if (p) p->key = key;
}

void ElectricPoint::OnElectric() {
    IsElectric = true;
    if (!IsResultElec) ShowAll(objLinkEffect, true);
}

void ElectricPoint::OffElectric() {
    IsElectric = false;
    if (!IsResultElec) ShowAll(objLinkEffect, false);
}

// ---- pieces ------------------------------------------------------------------

void ConductionObject::Init() {
    snapObject = eng::Ref<SnapObject>(GetComponent<SnapObject>());
    if (!lightning) lightning = eng::Ref<eng::SpriteLightning>(object().GetComponentInChildren<eng::SpriteLightning>(true));
    if (lightning) lightning->SetEnabled(false);
    source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

void ConductionObject::OnPhysicsStep() {
    // A fixed piece registers itself once its contacts exist, and again after every reset.
    if (IsFixed && pointKeyList.empty()) CheckElectricPointsForFixed();
}

// The point sits on the parent of the snap target. With `pick` the snap is selected before its
// target is asked for; the effect pass gives false and leaves the selection as Register made it.
std::vector<ElectricPoint*> ConductionObject::TouchedPoints(bool pick) {
    std::vector<ElectricPoint*> out;
    if (!snapObject) return out;
    for (auto& c : snapObject->colList) {
        if (!c) continue;
        auto it = snapObject->snapList.find(c.get());
        if (it == snapObject->snapList.end() || !it->second) continue;
        if (pick) snapObject->SelectRealSnap(c.get());
        eng::Collider3D* target = snapObject->SnapTarget(c.get());
        eng::Object* parent = target ? target->transform().Parent() : nullptr;
        if (auto* p = parent ? parent->GetComponent<ElectricPoint>() : nullptr) out.push_back(p);
    }
    return out;
}

void ConductionObject::Register() {
    // The two lists are filled side by side. A point touched through two colliders may be entered
    // twice, which does not matter because the lists are searched for membership alone.
    pointKeyList.clear();
    instanceKeyList.clear();
    for (ElectricPoint* p : TouchedPoints(true)) {
        pointKeyList.push_back(p->key);
        instanceKeyList.push_back(p->instanceKey);
    }
    if (miniConnection) miniConnection->MakeElectricPath();
}

void ConductionObject::CheckElectricPoints() {
    if (BoardIsInert(object())) return;
    // A second drop replaces one still waiting, so the piece registers once.
    StopAllRoutines();
    StartRoutine(DropRoutine());
}

eng::Routine ConductionObject::DropRoutine() {
    // Without a snapObject the wait ends at once and the piece registers with empty lists.
    co_await eng::Until([this] { return !snapObject || snapObject->CalcEnd; });
    Register();
    SoundOn();
}

void ConductionObject::ClearElectricPoints() {
    // A drop still waiting for its snap must not register after the pick-up.
    StopAllRoutines();
    IsElectric = false;
    if (lightning) lightning->SetEnabled(false);
    // Emptied before the path is rebuilt, or the lifted piece would still conduct.
    pointKeyList.clear();
    instanceKeyList.clear();
    if (miniConnection) miniConnection->MakeElectricPath();
}

void ConductionObject::CheckElectricPointsForFixed() { Register(); }

void ConductionObject::OnElectricEffect() {
    IsElectric = true;
    if (lightning) lightning->SetEnabled(true);
    for (ElectricPoint* p : TouchedPoints(false)) p->OnElectric();
}

void ConductionObject::OffElectricEffect() {
    IsElectric = false;
    if (lightning) lightning->SetEnabled(false);
}

void ConductionObject::SoundOn() { PlayPieceSound(metalSound, source_.get()); }

// ---- the board ---------------------------------------------------------------

void Mini_HeartConnection::Init() {
    conductionObjects = PartsBelow<ConductionObject>(&object());
    electricPoints = PartsBelow<ElectricPoint>(&object());
    BoardCheck check(*this);
    check.Require(static_cast<bool>(objOriginElecPoint), "objOriginElecPoint is not set");
    check.Require(static_cast<bool>(objTopElecPoint), "objTopElecPoint is not set");
    check.Require(static_cast<bool>(objBottomElecPoint), "objBottomElecPoint is not set");
    check.Require(static_cast<bool>(objEndElecPoint), "objEndElecPoint is not set");
    check.AllSet("clear check object", clearCheckPoints);
    check.Done();
    for (auto& c : conductionObjects) c->Init();
    for (auto& p : electricPoints) p->Init();
    // A separate pass, because a later Init would overwrite a key already linked.
    for (auto& p : electricPoints) p->LinkKeyValue();
    conductionCheckList.clear();
    FinishInit();
}

void Mini_HeartConnection::ResetElectricPoints() {
    for (auto& p : electricPoints)
        if (p && !p->IsOriginElec) p->OffElectric();
}

void Mini_HeartConnection::MakeElectricPath() {
    ResetElectricPoints();
    for (auto& c : conductionObjects)
        if (c) c->OffElectricEffect();
    // Current starts at the pieces that hold the origin's key; a piece already reached from an
    // earlier one is simply lit again.
    if (objOriginElecPoint)
        for (auto& c : conductionObjects)
            if (c && Holds(c->pointKeyList, objOriginElecPoint->key)) ConductTrail(*c);
    if (objTopElecPoint) ShowIfSet(objArrowEndTopPoint, CheckClearPath(objTopElecPoint->instanceKey));
    if (objBottomElecPoint) ShowIfSet(objArrowEndBottmPoint, CheckClearPath(objBottomElecPoint->instanceKey));
}

void Mini_HeartConnection::ConductTrail(ConductionObject& piece) {
    // Marks the piece electric before the loop, or two pieces sharing a key would call each other
    // without end.
    piece.OnElectricEffect();
    for (auto& c : conductionObjects)
        if (c && !c->IsElectric && CheckKey(piece, *c)) ConductTrail(*c);
}

bool Mini_HeartConnection::CheckKey(const ConductionObject& a, const ConductionObject& b) {
    return ShareAny(a.pointKeyList, b.pointKeyList);
}

bool Mini_HeartConnection::CheckInstanceKey(const ConductionObject& a, const ConductionObject& b) {
    return ShareAny(a.instanceKeyList, b.instanceKeyList);
}

bool Mini_HeartConnection::CheckClearKey(const ConductionObject& piece) const {
    return objEndElecPoint && Holds(piece.instanceKeyList, objEndElecPoint->instanceKey);
}

bool Mini_HeartConnection::IsAlreadyCheck(const ConductionObject& piece) const {
    return std::find(conductionCheckList.begin(), conductionCheckList.end(), &piece) != conductionCheckList.end();
}

bool Mini_HeartConnection::CheckClearPath(const std::string& instanceKey) {
    // The top and bottom searches share this list, so the second must not inherit the pieces
    // visited by the first.
    conductionCheckList.clear();
    // Only the first piece on the point is tried, and only it needs current.
    for (auto& c : conductionObjects)
        if (c && Holds(c->instanceKeyList, instanceKey)) return c->IsElectric && ConductClearTrail(*c);
    return false;
}

bool Mini_HeartConnection::ConductClearTrail(ConductionObject& piece) {
    // IsElectric is already set by the current, so visits are kept in a list of their own. With A
    // on points 7 and 9, and B on 9 and the end point, a search from 7 enters A, moves to B
    // through 9 and returns true.
    conductionCheckList.push_back(&piece);
    if (CheckClearKey(piece)) return true;
    for (auto& c : conductionObjects)
        if (c && !IsAlreadyCheck(*c) && CheckInstanceKey(piece, *c) && ConductClearTrail(*c)) return true;
    return false;
}

void Mini_HeartConnection::ResetMiniGame() {
    if (IsInert()) return;
    MiniGame::ResetMiniGame();
    ResetElectricPoints();
    for (auto& c : conductionObjects) {
        if (!c) continue;
        c->ResetObject();
        if (c->snapObject) c->snapObject->ResetObject();
    }
    conductionCheckList.clear();
    GameClear = false;
}

void Mini_HeartConnection::CheckGameClear() {
    // This reads which objects are switched on, not the path itself. all_of is true for an empty
    // list, so clearCheckPoints needs at least one entry.
    const bool shown = std::all_of(clearCheckPoints.begin(), clearCheckPoints.end(),
                                   [](const eng::Ref<eng::Object>& o) { return o && o->ActiveSelf(); });
    FinishCheck(shown);
}
