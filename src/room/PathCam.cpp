/*
 * Places a camera on a chain of cubic Bezier segments. The position on the path is the pair of
 * currentWaypointIndex and curProgress: SetCurProgress turns a progress outside the segment into a
 * change of index, and SetPosRotCam evaluates the pair and writes the camera's transform. Setting
 * the progress alone moves nothing until SetPosRotCam runs.
 */
#include "room/PathCam.h"

ENG_REGISTER_COMPONENT(PathCam, eng::Component).Method("AddProgress", &PathCam::AddProgress);
ENG_REGISTER_COMPONENT(PathCamRePosSet, eng::Component);

// With four points the index stops at 2, the segment ending in the last point, so stepping never
// enters the closing one back to point 0. Any excess is dropped: 1.3 becomes 0.01 in the next
// segment. It lands there and not on 0 because a 0 passed in again would step straight back.
void PathCam::SetCurProgress(float v) {
    curProgress = v;
    const int n = static_cast<int>(points.size());
    if (v > 1) {
        if (n >= 3 && currentWaypointIndex < n - 2) {
            ++currentWaypointIndex;
            curProgress = 0.01f;
        } else {
            curProgress = 1;
        }
    } else if (v <= 0) {
        if (currentWaypointIndex > 0) {
            --currentWaypointIndex;
            curProgress = 0.99f;
        } else {
            curProgress = 0;
        }
    }
}

void PathCam::AddProgress() {
    SetCurProgress(curProgress);
    SetPosRotCam();
}

void PathCam::SetPosRotCam() {
    eng::Object* cam = selectedCamera.get();
    if (!cam || points.empty()) return;
    cam->transform().SetPosition(GetBezierPosition(currentWaypointIndex, curProgress));
    cam->transform().SetRotation(GetLerpRotation(currentWaypointIndex, curProgress));
}

int PathCam::GetNextIndex(int index) const { return index >= static_cast<int>(points.size()) - 1 ? 0 : index + 1; }

eng::Vec3 PathCam::GetBezierPosition(int i, float t) const {
    if (i < 0 || i >= static_cast<int>(points.size())) return {};
    const PathPoint& p = points[static_cast<size_t>(i)];
    const PathPoint& q = points[static_cast<size_t>(GetNextIndex(i))];
    const float a = p.positionCurve.Evaluate(t);
    // The handles are offsets from their points, so they are added to give the two inner control
    // points.
    const eng::Vec3 p0 = p.position, p1 = p0 + p.handlenext, p3 = q.position, p2 = p3 + q.handleprev;
    using V = eng::Vec3;
    V a0 = V::LerpUnclamped(p0, p1, a), a1 = V::LerpUnclamped(p1, p2, a), a2 = V::LerpUnclamped(p2, p3, a);
    V b0 = V::LerpUnclamped(a0, a1, a), b1 = V::LerpUnclamped(a1, a2, a);
    return V::LerpUnclamped(b0, b1, a);
}

eng::Quat PathCam::GetLerpRotation(int i, float t) const {
    if (i < 0 || i >= static_cast<int>(points.size())) return {};
    const eng::Quat a = points[static_cast<size_t>(i)].rotation;
    eng::Quat b = points[static_cast<size_t>(GetNextIndex(i))].rotation;
    const float f = points[static_cast<size_t>(i)].rotationCurve.Evaluate(t);
    // A quaternion and its negative are the same turn; flipping the sign makes the blend take the
    // shorter way.
    if (eng::Quat::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return eng::Quat{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, a.w + (b.w - a.w) * f}
        .Normalized();
}

void PathCamRePosSet::OnEnable() {
    if (!pathCam) return;
    // Written past the setter, so a reset to 0 does not step back a segment; the current segment
    // is kept.
    pathCam->curProgress = resetCurProgress;
    pathCam->SetPosRotCam();
}
