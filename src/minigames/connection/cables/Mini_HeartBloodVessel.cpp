/*
 * Runs a board where cables plug into sockets on a heart that turns in 60-degree steps. Each cable
 * acts from its own OnPhysicsStep: it follows a drag, seeks a socket after release, or rides its
 * socket while the heart's clickCheck is set. ClickRotate locks input, and Turn gives plugged
 * cables their vessel's phase before advancing the vessels. A cable's target and the socket's
 * snapTarget mirror each other: PlugInto sets both and ResetShapeAndPos drops both.
 */
#include "minigames/connection/cables/Mini_HeartBloodVessel.h"

#include "minigames/connection/cables/CableShape.h"
#include "minigames/connection/shared/ChildParts.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/switchlocks/LockPieces.h"
#include "ui/GameUI.h"

ENG_REGISTER_COMPONENT(HoldBloodVessel, eng::Component);
ENG_REGISTER_COMPONENT(BloodCableEnd, eng::Component);
ENG_REGISTER_COMPONENT(BloodResultCable, ResultCable);
ENG_REGISTER_COMPONENT(BloodCableStart, eng::Component);
ENG_REGISTER_COMPONENT(BloodHeartRotate, eng::Component).Method("ClickRotate", &BloodHeartRotate::ClickRotate);
ENG_REGISTER_COMPONENT(Mini_HeartBloodVessel, MiniGame)
    .Method("ResetMiniGame", &Mini_HeartBloodVessel::ResetMiniGame)
    .Method("CheckGameClear", &Mini_HeartBloodVessel::CheckGameClear);

namespace {
void Stop(eng::tween::Tween& t) {
    if (t.Valid()) t.Kill();
    // The handle is emptied so that a later Stop finds nothing to kill.
    t = {};
}
}  // namespace

// ---- vessel ------------------------------------------------------------------

void HoldBloodVessel::Init() {
    originType = type;
    originColor = onBlue;
    originRotate = transform().LocalEulerAngles();
    ShowColour();
}

void HoldBloodVessel::ShowColour() {
    ShowIfSet(blueVessel, onBlue);
    ShowIfSet(redVessel, !onBlue);
}

void HoldBloodVessel::ObjRotate() {
    // A vessel with a phase outside 1 to 3 makes no turn of its own and keeps its colour.
    if (type < 1 || type > 3) return;
    const eng::Vec3 now = transform().LocalEulerAngles();
    Stop(sequence);
    sequence = eng::tween::LocalRotate(transform(), {now.x, now.y, now.z + 60}, BloodHeartRotate::kTurnSeconds);
    if (type < 3) {
        ++type;
        return;
    }
    // A vessel authored at phase 2 goes to 3 on the first press, then on the second back to 1 with
    // its colour swapped. The swap shows as that turn starts, not when it ends.
    type = 1;
    onBlue = !onBlue;
    ShowColour();
}

void HoldBloodVessel::ResetValue() {
    Stop(sequence);
    type = originType;
    onBlue = originColor;
    transform().SetLocalEulerAngles(originRotate);
    ShowColour();
}

// ---- socket ------------------------------------------------------------------

ResultCable* BloodCableEnd::Figure() const {
    eng::Object* parent = transform().Parent();
    return parent ? parent->GetComponent<ResultCable>() : nullptr;
}

void BloodCableEnd::SetValue(const std::vector<std::string>& values) {
    if (ResultCable* f = Figure()) f->SetValue(cableDir, values);
    setCheck = true;
}

void BloodCableEnd::Clear() {
    if (ResultCable* f = Figure()) f->ResetValue(cableDir);
    setCheck = false;
}

// ---- cable -------------------------------------------------------------------

void BloodCableStart::Init() {
    originPos = transform().Position();
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    cableValueList = ReadCableValues(objDragPoint);
    shapeOriginPos = ShapeOrigin(shapeCon.get());
    // Only sockets below the heart are candidates; without a heart the list is empty.
    ends = routine ? PartsBelow<BloodCableEnd>(&routine->object()) : std::vector<eng::Ref<BloodCableEnd>>{};
    cutNumber = 0;
    snapCheck = routineCheck = false;
    target = {};
    SetOrder(kRestOrder);
    source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

void BloodCableStart::SetOrder(int order) {
    if (shapeCon) shapeCon->sortingOrder = order;
}

void BloodCableStart::OnPhysicsStep() {
    if (!routine) return;
    if (routine->clickCheck) {
        if (!snapCheck || !target) return;
        // Phases 1 and 2 carry the cable along. Phase 3 blanks its figure side and sends it home;
        // that reset clears snapCheck, so the following steps of the turn return early above.
        if (cutNumber == 1 || cutNumber == 2) {
            RideWith(*target);
        } else if (cutNumber == 3) {
            target->Clear();
            ResetCable();
        }
        return;
    }
    if (drag && drag->GetDragging()) {
        ShowIfSet(objDragPoint, true);
        SetOrder(kDrawnOrder);
        if (snapCheck) {
            TrimShape(shapeCon.get());
            // The socket stays held by this cable until the release is handled.
            ResetLightOnOff();
        }
        // Arms one search for the moment the drag ends; routineCheck is set again by either
        // outcome, so an idle cable doesn't search in every step.
        routineCheck = false;
        FollowFinger(shapeCon.get(), pointCount, transform().localPosition);
        return;
    }
    if (routineCheck) return;
    ShowIfSet(objDragPoint, false);
    SetOrder(kRestOrder);
    if (snapCheck) TrimShape(shapeCon.get());
    for (auto& socket : ends)
        if (socket && Qualifies(*socket)) return PlugInto(*socket);
    routineCheck = true;
    ResetShapeAndPos();
}

bool BloodCableStart::Qualifies(const BloodCableEnd& socket) const {
    // The reach is exclusive: at exactly 0.5 units the socket is refused.
    if (eng::Vec3::Distance(transform().Position(), socket.transform().Position()) >= kReach) return false;
    // A socket still held by this very cable is refused too, so letting go at the socket it was
    // pulled from sends the cable home.
    if (socket.snapTarget || socket.LRCheck != LRCheck) return false;
    const HoldBloodVessel* v = socket.hold.get();
    if (!v || v->onBlue != onBlue) return false;
    // The vessel's colour flag is not enough: the object of that colour must also be switched on.
    const eng::Ref<eng::Object>& look = onBlue ? v->blueVessel : v->redVessel;
    return look && look->ActiveSelf();
}

void BloodCableStart::RideWith(BloodCableEnd& socket) {
    // PlugShape inserts a new point 3 on each call, so without the trim the spline would grow by
    // one point per physics step of the turn.
    TrimShape(shapeCon.get());
    if (socket.objShapeConLinkPoint) transform().SetPosition(socket.objShapeConLinkPoint->transform().Position());
    PlugShape(shapeCon.get(), socket.objShapeConLinkPoint.get(), socket.objShapeConEndPoint.get());
}

void BloodCableStart::PlugInto(BloodCableEnd& socket) {
    if (socket.objShapeConLinkPoint) transform().SetPosition(socket.objShapeConLinkPoint->transform().Position());
    socket.SetValue(cableValueList);
    PlugShape(shapeCon.get(), socket.objShapeConLinkPoint.get(), socket.objShapeConEndPoint.get());
    snapCheck = routineCheck = true;
    // When the cable moves straight from one socket to another, the old one is freed here.
    if (target && target.get() != &socket) target->snapTarget = {};
    target = eng::Ref<BloodCableEnd>(&socket);
    socket.snapTarget = eng::Ref<BloodCableStart>(this);
    SoundOn();
}

void BloodCableStart::ResetShapeAndPos() {
    RestoreShape(shapeCon.get(), shapeOriginPos);
    transform().SetPosition(originPos);
    // Frees the socket while target still names it. The figure's parts are not touched here, so
    // whoever resets the cable must blank them.
    if (target) target->snapTarget = {};
    target = {};
    snapCheck = false;
}

void BloodCableStart::ResetCable() {
    pointCount = 2;
    cutNumber = 0;
    routineCheck = false;
    SetOrder(kRestOrder);
    ResetShapeAndPos();
}

void BloodCableStart::ResetLightOnOff() {
    if (target) target->Clear();
}

void BloodCableStart::SoundOn() { PlayPieceSound(cableSound, source_.get()); }

// ---- heart -------------------------------------------------------------------

void BloodHeartRotate::Init() {
    originRotate = transform().LocalEulerAngles();
    vessels = PartsBelow<HoldBloodVessel>(vesselObj.get());
    for (auto& v : vessels) v->Init();
    clickCheck = false;
    // The step the next press turns to: 2 means -120 degrees, which is one 60-degree step from a
    // start at -60.
    count = 2;
    source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

void BloodHeartRotate::SetHud(bool on) {
    if (cambase && cambase->minigameCamera) cambase->minigameCamera->SetMiniGameInput(on);
    if (GameUI* ui = GameUI::instance.get()) {
        ShowIfSet(ui->objMiniGame, on);
        // The exit button comes back only on a game that has OnExitButton set.
        ui->SetExitBtn(on && cambase && cambase->OnExitButton);
    }
}

void BloodHeartRotate::ClickRotate() {
    // Presses during a turn are dropped, so turns can't overlap.
    if (clickCheck || BoardIsInert(object())) return;
    clickCheck = true;
    SetHud(false);
    SoundOn();
    turn_ = StartRoutine(Turn());
}

eng::Routine BloodHeartRotate::Turn() {
    // The phase must be copied before ObjRotate runs: a vessel at 3 goes back to 1 there, and its
    // cable would then ride along and not be cut.
    for (auto& c : cableStarts)
        if (c && c->target && c->target->hold) c->cutNumber = c->target->hold->type;
    const eng::Vec3 now = transform().LocalEulerAngles();
    Stop(sequence);
    // The target angle is absolute, so an inexact end of one turn doesn't add up over many. Count
    // 6 gives -360, then wraps to 1 for -60.
    sequence = eng::tween::LocalRotate(transform(), {now.x, now.y, count * -60.0f}, kTurnSeconds);
    if (++count == 7) count = 1;
    for (auto& v : vessels)
        if (v) v->ObjRotate();
    co_await eng::Seconds(kTurnSeconds);
    // Only now do the cables go back from riding to dragging and searching.
    clickCheck = false;
    SetHud(true);
}

void BloodHeartRotate::ResetValue() {
    // Tweens run on while their target is hidden: every one is stopped before the rotations go back.
    StopRoutine(turn_);
    turn_ = {};
    Stop(sequence);
    // A turn stopped midway never reaches its own SetHud(true), so the hidden controls are brought
    // back here.
    if (clickCheck) SetHud(true);
    clickCheck = false;
    for (auto& v : vessels)
        if (v) v->ResetValue();
    transform().SetLocalEulerAngles(originRotate);
    count = 2;
}

void BloodHeartRotate::SoundOn() { PlayPieceSound(rotateSound, source_.get()); }

// ---- the game ----------------------------------------------------------------

void Mini_HeartBloodVessel::Init() {
    startPoints = PartsBelow<BloodCableStart>(&object());
    endPoints = PartsBelow<BloodCableEnd>(&object());
    resultCables = PartsBelow<BloodResultCable>(&object());
    BoardCheck check(*this);
    check.Require(static_cast<bool>(vesselRoutine), "vesselRoutine is not set");
    check.AtLeast("figures", resultCables.size(), 1);
    for (auto& c : startPoints) {
        const std::string me = "cable " + c->object().name + ": ";
        check.Require(c->GetComponent<DragObject>() != nullptr, me + "no drag piece");
        check.Require(c->shapeCon && c->shapeCon->GetPointCount() >= 3, me + "its shape needs three points");
    }
    for (auto& e : endPoints) {
        const std::string me = "socket " + e->object().name + ": ";
        check.Require(static_cast<bool>(e->hold), me + "hold is not set");
        // The figure is looked up on the socket's direct parent, so a socket placed deeper would
        // light nothing.
        check.Require(e->Figure() != nullptr, me + "its parent holds no figure");
    }
    check.Done();
    if (vesselRoutine) vesselRoutine->Init();
    for (auto& c : startPoints) c->Init();
    for (auto& e : endPoints) e->ResetValue();
    for (auto& r : resultCables) r->Init();
    FinishInit();
}

void Mini_HeartBloodVessel::ResetMiniGame() {
    if (IsInert()) return;
    MiniGame::ResetMiniGame();
    // ResetCable frees the sockets but leaves the figures lit, so these are blanked separately
    // below.
    for (auto& c : startPoints)
        if (c) c->ResetCable();
    for (auto& e : endPoints)
        if (e) e->ResetValue();
    for (auto& r : resultCables)
        if (r) r->ResetValue();
    if (vesselRoutine) vesselRoutine->ResetValue();
    GameClear = false;
}

void Mini_HeartBloodVessel::CheckGameClear() {
    if (IsInert()) return;
    for (auto& r : resultCables)
        if (r && r->Counts() && !r->GetCableComplete()) return FinishCheck(false);
    FinishCheck(true);
}
