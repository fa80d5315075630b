/*
 * Turns taps into trigger clicks and drags into camera motion, and finds how far a drag may go.
 * Init saves the starting pose and path progress; CalcBound then moves the camera from that start
 * until an end line comes into view and stores the value reached as the limit of that side. The
 * drag updates clamp to those limits, so CalcBound has to follow Init. Picking casts one ray into
 * both 3D and 2D physics through the current view's camera. DynamicSurroundObject only reads the
 * surround angle and swings its wall by it.
 */
#include "room/StageCamera.h"

#include <cmath>

#include "core/InputManager.h"
#include "core/QMCore.h"
#include "core/StateManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "room/PathCam.h"
#include "room/Stage.h"
#include "room/StageScene.h"

ENG_REGISTER_COMPONENT(CameraEndLine, eng::Component);
ENG_REGISTER_COMPONENT(StageCamera, eng::Component).Method("ResetCamera", &StageCamera::ResetCamera);
ENG_REGISTER_COMPONENT(DynamicSurroundObject, eng::Component);

namespace {
GameInput* Input() {
    InputManager* m = QMCore::instance ? QMCore::INPUT() : nullptr;
    return m ? m->input() : nullptr;
}
size_t Side(EEndLineLimit s) { return static_cast<size_t>(s); }
}  // namespace

void CameraEndLine::OnCreate() {
    if (auto* c3 = GetComponent<eng::Collider3D>()) objCollider = eng::Ref<eng::Component>(c3);
    else if (auto* c2 = GetComponent<eng::Collider2D>()) objCollider = eng::Ref<eng::Component>(c2);
}

bool CameraEndLine::CheckInCameraView(const eng::Camera& camera) const {
    eng::Component* c = objCollider.get();
    if (auto* c3 = dynamic_cast<eng::Collider3D*>(c)) {
        eng::Aabb3 b = c3->Posed().Bounds();
        return camera.IsVisible(eng::Bounds::FromMinMax(b.min, b.max));
    }
    if (auto* c2 = dynamic_cast<eng::Collider2D*>(c)) {
        // Posed now: the search runs before the first physics step poses it.
        c2->Pose(false);
        eng::Aabb2 b = c2->WorldShape().Bounds();
        // A 2D shape has no depth, so its box is flat at the object's own z.
        float z = c2->transform().Position().z;
        return camera.IsVisible(eng::Bounds::FromMinMax({b.min.x, b.min.y, z}, {b.max.x, b.max.y, z}));
    }
    return false;
}

void StageCamera::Init() {
    originRot = transform().Rotation();
    originPos = transform().Position();
    if (gameCamera) originOrth = gameCamera->orthographicSize;
    if (PathCam* p = GetComponent<PathCam>()) {
        pathCam = eng::Ref<PathCam>(p);
        currentPathProgress = p->curProgress;
        currentPathPointIndex = p->currentWaypointIndex;
    }
    currentAngle = 0;
    HasLimitLine = !endLineList.empty();
    if (cameraType == ECameraType::Fixed) CalcScreenAspectio();
}

// Scales the size by how much taller the screen is than 16:9. With orth 5, 1920 by 1080 gives 5,
// and 1024 by 768 gives 5 * 0.75 / 0.5625 = 6.667, rounded to 6.67. A zero or negative screen size
// returns orth unchanged, which also avoids a division by zero.
float StageCamera::FitOrthographicSize(float orth, int w, int h) {
    if (w <= 0 || h <= 0) return orth;
    // Whole hundredths, a half going to the even neighbour.
    double n = std::nearbyint(static_cast<double>(orth) * (static_cast<double>(h) / w) / 0.5625 * 100.0);
    return static_cast<float>(n / 100.0);
}

void StageCamera::CalcScreenAspectio() {
    if (!gameCamera) return;
    const eng::Input& in = world().input();
    // Fitted from originOrth each time, so calling this again after a resize does not scale an
    // already scaled size.
    gameCamera->orthographicSize = FitOrthographicSize(originOrth, in.screenWidth, in.screenHeight);
}

void StageCamera::UpdateCamera() {
    GameInput* in = Input();
    if (!in || !in->touchEnable) return;
    UpdateCommon();
    if (cameraType == ECameraType::Path) UpdatePathCamera();
    else if (cameraType == ECameraType::Surround) UpdateSurroundCamera();
}

void StageCamera::UpdateCommon() {
    GameInput* in = Input();
    if (!in || !in->Slot(EInputCommand::TouchEnd).on) return;
    eng::Object* hit = in->PickingObject();
    TriggerObject* trigger = hit ? hit->GetComponent<TriggerObject>() : nullptr;
    if (!trigger) return;
    eng::log::Debug("tap {}", hit->name);
    trigger->ClickObject();
}

// The angle counts from originRot, not from the present rotation, so repeated calls do not add up.
// Multiplying on the left turns about the world's up axis even when the pivot starts tilted.
void StageCamera::TurnPivot(float angle) {
    transform().SetRotation(eng::Quat::AngleAxis(angle, eng::Vec3::Up()) * originRot);
}

void StageCamera::UpdateSurroundCamera() {
    GameInput* in = Input();
    if (!in || !in->IsDrag) return;
    const int w = world().input().screenWidth;
    if (w <= 0) return;
    // A drag across the full width turns 35 degrees, so 192 pixels on a 1920-wide screen turn 3.5.
    float d = in->GetInputDeltaPos(false).x / static_cast<float>(w) * 35.0f;
    currentAngle += mouseSurroundReverse ? -d : d;
    if (HasLimitLine) currentAngle = CheckCameraLimit(currentAngle);
    TurnPivot(currentAngle);
}

void StageCamera::UpdatePathCamera() {
    GameInput* in = Input();
    PathCam* p = pathCam.get();
    if (!in || !in->IsDrag || !p) return;
    const int w = world().input().screenWidth;
    if (w <= 0) return;
    eng::Vec2 delta = in->GetInputDeltaPos(false);
    relativeDis = (mousePathUpDown ? delta.y : delta.x) / static_cast<float>(w) *
                  (world().time().deltaTime * p->pathDragSpeed);
    p->curProgress += relativeDis * 0.2f;
    if (HasLimitLine) p->curProgress = CheckCameraLimit(p->curProgress);
    p->AddProgress();
}

float StageCamera::CheckCameraLimit(float value) const {
    const size_t left = Side(EEndLineLimit::LeftLimit), right = Side(EEndLineLimit::RightLimit);
    // Progress counts within a path segment, so the left limit holds only on the first segment and
    // the right limit only on the last. With 5 points the segments are 0 to 3, and last is 3.
    if (PathCam* p = pathCam.get()) {
        const int last = static_cast<int>(p->points.size()) - 2;
        if (p->currentWaypointIndex == 0 && IsLimit[left] && value < limitValue[left]) return limitValue[left];
        if (p->currentWaypointIndex == last && IsLimit[right] && value > limitValue[right]) return limitValue[right];
        return value;
    }
    if (IsLimit[left] && value < limitValue[left]) return limitValue[left];
    if (IsLimit[right] && value > limitValue[right]) return limitValue[right];
    return value;
}

// The camera must move with this component, or turning the pivot could not bring a line into view.
// Lines set to another direction are passed over, and of two found on one side the later one sets
// the limit.
void StageCamera::CalcBound(eng::Camera* camera) {
    if (!camera) return;
    for (auto& ref : endLineList) {
        const CameraEndLine* line = ref.get();
        if (!line) continue;
        EEndLineLimit side = line->selectDirection;
        if (side != EEndLineLimit::LeftLimit && side != EEndLineLimit::RightLimit) continue;
        if (cameraType == ECameraType::Path) CalcLeftDistance(*line, *camera, side);
        else if (cameraType == ECameraType::Surround) CalcLeftAngle(*line, *camera, side);
    }
}

// Searches either side despite its name, with positive steps for the right and negative steps for
// the left. A right line first seen after 120 steps gives a limit near 12 degrees; one already in
// view gives 0. currentAngle must be 0 on entry, as Init and the end of each search leave it.
void StageCamera::CalcLeftAngle(const CameraEndLine& line, const eng::Camera& camera, EEndLineLimit side) {
    const float step = side == EEndLineLimit::RightLimit ? 0.1f : -0.1f;
    bool found = false;
    for (int i = 0; i <= kSurroundSearchSteps; ++i) {
        if (line.CheckInCameraView(camera)) {
            found = true;
            break;
        }
        if (i == kSurroundSearchSteps) break;
        currentAngle += step;
        TurnPivot(currentAngle);
    }
    if (found) {
        IsLimit[Side(side)] = true;
        limitValue[Side(side)] = currentAngle;
    } else {
        eng::log::Warn("StageCamera {}: end line {} never comes into view in a full turn; that side has no limit",
                       object().name, line.object().name);
    }
    currentAngle = 0;
    transform().SetRotation(originRot);
}

void StageCamera::CalcLeftDistance(const CameraEndLine& line, const eng::Camera& camera, EEndLineLimit side) {
    PathCam* p = pathCam.get();
    if (!p) return;
    const float step = side == EEndLineLimit::RightLimit ? 0.01f : -0.01f;
    // After 301 steps of 0.01 without a sighting the search gives up, and the progress reached is
    // still stored as the limit.
    for (int i = 0; !line.CheckInCameraView(camera); ++i) {
        if (i == kPathSearchSteps) {
            eng::log::Warn("1. PathCam Position과 CameraEndLine이 반대로 설정했을 경우");
            eng::log::Warn("무한루프에 걸리게 됩니다. EndLine Check를 강제 종료합니다.");
            eng::log::Warn("2. CameraEndLine이 PathCam 범위를 벗어난 경우");
            eng::log::Warn("3. PathCam Position이 EndLine Check를 벗어나서 시작한 경우");
            break;
        }
        p->curProgress += step;
        p->AddProgress();
    }
    IsLimit[Side(side)] = true;
    limitValue[Side(side)] = p->curProgress;
    p->currentWaypointIndex = currentPathPointIndex;
    p->curProgress = currentPathProgress;
    p->AddProgress();
}

void StageCamera::ResetCamera() {
    transform().SetRotation(originRot);
    transform().SetPosition(originPos);
    if (PathCam* p = pathCam.get()) {
        // The segment goes back too, or the progress would land on another segment.
        p->currentWaypointIndex = currentPathPointIndex;
        p->curProgress = currentPathProgress;
        p->AddProgress();
    }
    currentAngle = 0;
}

eng::Object* StageCamera::PickThroughCurrentView(eng::Vec2 screenPoint) {
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    Stage* stage = s ? s->GetCurrentStage<Stage>() : nullptr;
    StageScene* view = stage ? stage->currentStageScene.get() : nullptr;
    eng::Camera* cam = view ? view->sceneCamera.get() : nullptr;
    if (!cam) return nullptr;
    eng::World& w = eng::World::Current();
    eng::Ray ray = cam->ScreenPointToRay(screenPoint);
    auto hit3 = w.GetSystem<eng::Physics3D>().Raycast(ray);
    auto hit2 = w.GetSystem<eng::Physics2D>().GetRayIntersection(ray);
    // The nearer hit wins and a tie goes to 3D: a 3D hit at 4 with a 2D hit at 3 returns the 2D
    // object.
    if (hit3 && (!hit2 || hit3->distance <= hit2->distance)) return hit3->object();
    return hit2 ? hit2->object() : nullptr;
}

void DynamicSurroundObject::OnFrame() {
    eng::Object* wall = dynamicWallObject.get();
    StageCamera* cam = stageCameraScript.get();
    if (!wall || !cam || !chapterCamPosition || !RotateCamPivotPosition) return;
    eng::Transform& t = wall->transform();
    if (eng::Vec3::Distance(t.Position(), chapterCamPosition->transform().Position()) <= objectDistance) return;
    // Only the direction comes from the camera; the step is the fixed angleToRotate. With
    // tempAngle 10 and currentAngle 8 the wall turns back, while an unchanged angle counts as
    // forwards.
    const float angle = tempAngle <= cam->currentAngle ? angleToRotate : -angleToRotate;
    const eng::Quat turn = eng::Quat::AngleAxis(angle, eng::Vec3::Up());
    const eng::Vec3 pivot = RotateCamPivotPosition->transform().Position();
    t.SetPosition(pivot + turn * (t.Position() - pivot));
    t.SetRotation(turn * t.Rotation());
    // Not reached while the wall is within objectDistance, so tempAngle holds the angle at the
    // last swing, not at the last frame.
    tempAngle = cam->currentAngle;
}
