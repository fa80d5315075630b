/*
 * Turns one finger's touches into calls on the drag and click pieces under it, and optionally
 * makes the camera follow a target within limits. Each frame OnFrame picks the followed touch and
 * sends its phase to Press, Move or Release, which find pieces by a ray cast. The held piece, the
 * piece last moved over, the finger id and the drag flag are shared by these steps and are cleared
 * together when the finger is let go. OnLateFrame does the following, clamped by limits that
 * CalcBound measured beforehand.
 */
#include "minigames/framework/MiniGameCamera.h"

#include "core/QMCore.h"
#include "minigames/framework/ClickObject.h"
#include "minigames/framework/DragObject.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics3D.h"

ENG_REGISTER_COMPONENT(MiniGameCamera, eng::Component)
    .Method("SetMiniGameInput", &MiniGameCamera::SetMiniGameInput)
    .Method("CalcBound", static_cast<void (MiniGameCamera::*)()>(&MiniGameCamera::CalcBound));

namespace {
int Side(EEndLineLimit s) { return static_cast<int>(s); }
template <class T> T* On(eng::Object* o) { return o ? o->GetComponent<T>() : nullptr; }
}  // namespace

void MiniGameCamera::OnCreate() {
    if (!gameCamera) gameCamera = eng::Ref<eng::Camera>(object().GetComponent<eng::Camera>());
    if (gameCamera) originOrth = gameCamera->orthographicSize;
    else eng::log::Warn("MiniGameCamera {}: no camera; touches are not read", object().name);
    drag = false;
    CanInput = true;
    if (viewType == EMiniGameCameraType::Orthographic) {
        // The size must be fitted before CalcBound, which tests the end lines against what the
        // camera sees.
        CalcScreenAspectio();
        if (ForceMoveCheck) CalcBound();
    }
    // A mini-game scene run alone has no core and so no listener of its own.
    if (!QMCore::instance && !object().GetComponent<eng::AudioListener>()) object().AddComponent<eng::AudioListener>();
}

void MiniGameCamera::CalcScreenAspectio() {
    if (!gameCamera) return;
    const eng::Input& in = world().input();
    // Fitted from the size stored in OnCreate, not the current one, so repeated calls do not build
    // on each other.
    gameCamera->orthographicSize = StageCamera::FitOrthographicSize(originOrth, in.screenWidth, in.screenHeight);
}

void MiniGameCamera::CalcBound() { CalcBound(gameCamera.get()); }

void MiniGameCamera::CalcBound(eng::Camera* camera) {
    if (!camera) return;
    for (auto& ref : endLineList) {
        const CameraEndLine* line = ref.get();
        if (!line || line->selectDirection == EEndLineLimit::None) continue;
        CalcDistance(*line, *camera, line->selectDirection);
    }
}

// Finds a limit by trial: the real camera is moved in steps of 0.1 towards the side until the line
// is in view, that position is stored, and the camera is put back. Starting at x = 2 with a left
// line first seen after three steps, the left limit is x = 1.7. A line already in view makes the
// starting position the limit.
void MiniGameCamera::CalcDistance(const CameraEndLine& line, eng::Camera& camera, EEndLineLimit side) {
    if (side == EEndLineLimit::None) return;
    eng::Transform& t = camera.transform();
    const eng::Vec3 start = t.Position();
    eng::Vec3 step;
    switch (side) {
        case EEndLineLimit::LeftLimit: step = {-0.1f, 0, 0}; break;
        case EEndLineLimit::RightLimit: step = {0.1f, 0, 0}; break;
        case EEndLineLimit::TopLimit: step = {0, 0, 0.1f}; break;
        default: step = {0, 0, -0.1f}; break;
    }
    eng::Vec3 pos = start;
    bool found = false;
    for (int i = 0; i <= kDistanceSearchSteps; ++i) {
        if (line.CheckInCameraView(camera)) {
            found = true;
            break;
        }
        // The last position is tested but not stepped past, so each position the camera is moved
        // to has been checked.
        if (i == kDistanceSearchSteps) break;
        pos = pos + step;
        t.SetPosition(pos);
    }
    if (found) {
        IsLimit[Side(side)] = true;
        limitValue[Side(side)] = t.Position();
    } else {
        eng::log::Warn("MiniGameCamera {}: end line {} never comes into view; that side has no limit", object().name,
                       line.object().name);
    }
    t.SetPosition(start);
}

// Clamps x and z only; y passes through, and a side without a found limit does not bound. With
// limits -3 and 4, x = 5 becomes 4. Should the limits cross, left is tested before right and top
// before bottom.
eng::Vec3 MiniGameCamera::CheckLimitLine(float x, float y, float z) const {
    const int L = Side(EEndLineLimit::LeftLimit), R = Side(EEndLineLimit::RightLimit);
    const int T = Side(EEndLineLimit::TopLimit), B = Side(EEndLineLimit::BottomLimit);
    if (IsLimit[L] && x < limitValue[L].x) x = limitValue[L].x;
    else if (IsLimit[R] && x > limitValue[R].x) x = limitValue[R].x;
    if (IsLimit[T] && z > limitValue[T].z) z = limitValue[T].z;
    else if (IsLimit[B] && z < limitValue[B].z) z = limitValue[B].z;
    return {x, y, z};
}

void MiniGameCamera::SetMiniGameInput(bool set) {
    CanInput = set;
    // Released at the last known point and without a click, so switching input off never counts as
    // a tap.
    if (!set) Release(currentPos, false);
}

void MiniGameCamera::OnDisable() { LetGo(); }

void MiniGameCamera::LetGo() {
    eng::Object* held = currentDragObject.get();
    // Emptied before the piece is released, so a handler that comes back into this camera finds
    // nothing held. Unlike Release, this path raises no ClickObject events.
    currentDragObject = {};
    if (auto* d = On<DragObject>(held)) d->Release();
    currentOverObject = {};
    drag = false;
    pressSeen_ = false;
    fingerId_ = -1;
}

eng::Vec3 MiniGameCamera::ScreenPoint(eng::Vec2 touch) const {
    // In perspective, z is the depth at which ScreenToWorldPoint places the finger, so zBuffer
    // decides how far from the camera pieces are dragged.
    return {touch.x, touch.y, viewType == EMiniGameCameraType::Perspective ? zBuffer : 0.0f};
}

eng::Vec3 MiniGameCamera::WorldPoint(eng::Vec3 screen) const {
    return gameCamera ? gameCamera->ScreenToWorldPoint(screen) : eng::Vec3{};
}

eng::Object* MiniGameCamera::Cast(eng::Vec3 screen) const {
    if (!gameCamera) return nullptr;
    auto hit = world().GetSystem<eng::Physics3D>().Raycast(gameCamera->ScreenPointToRay({screen.x, screen.y}));
    return hit ? hit->object() : nullptr;
}

const eng::Touch* MiniGameCamera::FollowedTouch() {
    const eng::Input& in = world().input();
    if (fingerId_ >= 0) {
        const eng::Touch* t = in.FindTouch(fingerId_);
        // Gone without an end this camera saw (input reset): let go, no tap.
        if (!t) Release(currentPos, false);
        return t;
    }
    // A new finger is followed only when it begins; fingers already down stay unseen.
    const eng::Touch* t = in.FirstBeganTouch();
    // This id stays followed until Release or LetGo sets it back to -1; a second finger that
    // begins meanwhile is ignored, even after the first one lifts.
    if (t) fingerId_ = t->fingerId;
    return t;
}

void MiniGameCamera::OnFrame() {
    // Input may have been switched off by a plain field write.
    if (!CanInput) {
        if (currentDragObject || fingerId_ >= 0) Release(currentPos, false);
        return;
    }
    if (!gameCamera) return;
    // A held piece let go elsewhere (hidden, or its board reset it) is no longer this finger's.
    if (currentDragObject)
        if (auto* d = On<DragObject>(currentDragObject.get()); !d || !d->GetDragging()) currentDragObject = {};
    const eng::Touch* followed = FollowedTouch();
    if (!followed) return;
    // Copied, so the rest of the frame does not depend on the pointer into the input's touches.
    const eng::Touch t = *followed;
    const eng::Vec3 screen = ScreenPoint(t.position);
    const bool ends = t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled;
    // A touch that begins over the interface is followed but never reaches Press, so pressSeen_
    // stays false and lifting it over the board is no tap.
    if (world().input().IsPointerOverUI(t.fingerId)) {
        // A touch that ends over the interface still lets go of its piece.
        if (ends) Release(screen, false);
        return;
    }
    switch (t.phase) {
        case eng::TouchPhase::Began: Press(screen); break;
        case eng::TouchPhase::Moved: Move(screen); break;
        case eng::TouchPhase::Ended: Release(screen, true); break;
        case eng::TouchPhase::Canceled: Release(screen, false); break;
        default: break;
    }
}

void MiniGameCamera::Press(eng::Vec3 screen) {
    // Nothing stays held across presses: an earlier piece is let go first.
    if (eng::Object* held = currentDragObject.get()) {
        currentDragObject = {};
        if (auto* d = held->GetComponent<DragObject>()) d->Release();
    }
    if (eng::Object* hit = Cast(screen)) {
        if (auto* d = hit->GetComponent<DragObject>()) {
            currentDragObject = eng::Ref<eng::Object>(hit);
            d->Press(WorldPoint(screen));
        } else {
            currentDragObject = {};
        }
        if (auto* c = hit->GetComponent<ClickObject>()) c->OnPress();
    }
    inputStartPos = currentPos = screen;
    drag = false;
    pressSeen_ = true;
}

void MiniGameCamera::Move(eng::Vec3 screen) {
    if (auto* d = On<DragObject>(currentDragObject.get())) {
        d->Move(WorldPoint(screen));
        // Runs after the move because it corrects the position the piece has just been given.
        if (gameCamera) d->KeepInView(*gameCamera);
    }
    // Measured from the press point and never unset while the finger is down: with a dragArea of
    // 10, going 12 away and returning to 2 is still a drag, not a tap.
    if (eng::Vec2::Distance({screen.x, screen.y}, {inputStartPos.x, inputStartPos.y}) > dragArea) drag = true;
    // OnOver fires when the object under the finger changes. Empty space does not clear the stored
    // object, so leaving a piece and returning straight to it does not fire again.
    if (eng::Object* hit = Cast(screen); hit && hit != currentOverObject.get()) {
        currentOverObject = eng::Ref<eng::Object>(hit);
        if (auto* c = hit->GetComponent<ClickObject>()) c->OnOver();
    }
    deltaPos = currentPos - screen;
    currentPos = screen;
}

void MiniGameCamera::Release(eng::Vec3 screen, bool mayClick) {
    // Read before the handlers: one that switches input off lets go again and clears `drag`.
    const bool tap = !drag && mayClick && pressSeen_;
    pressSeen_ = false;
    fingerId_ = -1;
    eng::Object* held = currentDragObject.get();
    eng::Object* over = currentOverObject.get();
    // Both references are emptied before any handler runs, so a nested release finds no piece to
    // release a second time.
    currentDragObject = {};
    currentOverObject = {};
    if (held) {
        if (auto* d = held->GetComponent<DragObject>()) d->Release();
        if (auto* c = held->GetComponent<ClickObject>()) c->OnRelease();
    }
    if (auto* c = On<ClickObject>(over)) c->OnRelease();
    if (tap)
        if (auto* c = On<ClickObject>(Cast(screen))) c->OnClick();
    drag = false;
}

void MiniGameCamera::OnLateFrame() {
    if (moveType != EMiniGameMoveType::Follow) return;
    eng::Object* target = objTarget.get();
    if (!target) return;
    eng::Transform& t = transform();
    const eng::Vec3 own = t.Position();
    const eng::Vec3 goal = target->transform().Position();
    // Moves a fixed share of the remaining distance each frame and keeps the camera's own height:
    // with smoothSpeed 0.25, x goes from 0 to 1 when the target is at 4. Clamping follows the
    // smoothing, so the result itself stays within the limits.
    const eng::Vec3 smoothed = eng::Vec3::Lerp(own, {goal.x, own.y, goal.z}, smoothSpeed);
    t.SetPosition(CheckLimitLine(smoothed.x, smoothed.y, smoothed.z));
}
