// A camera path: Bezier segments between authored points; the progress
// within a segment steps over into the next or previous one.
#pragma once
#include <vector>

#include "engine/Engine.h"

// One waypoint. The segment that leaves it uses its handlenext and both its curves, together with
// the handleprev of the point that follows.
struct PathPoint {
    ENG_RECORD(PathPoint);
    eng::Vec3 position;
    eng::Quat rotation;
    eng::Vec3 handleprev{0, 0, -1};
    eng::Vec3 handlenext{0, 0, 1};
    // Both curves remap the progress of the segment starting here, so position and rotation can
    // ease differently. A position curve value outside 0 to 1 carries the camera beyond the
    // segment's ends, as the blend is not clamped.
    eng::AnimationCurve rotationCurve = eng::AnimationCurve::Linear();
    eng::AnimationCurve positionCurve = eng::AnimationCurve::Linear();
    bool chained = true;
    PathPoint() = default;
    PathPoint(eng::Vec3 p, eng::Quat r) : position(p), rotation(r) {}
    void Fields(eng::FieldVisitor& v) {
        v("position", position);
        v("rotation", rotation);
        v("handleprev", handleprev);
        v("handlenext", handlenext);
        v("rotationCurve", rotationCurve);
        v("positionCurve", positionCurve);
        v("chained", chained);
    }
};

// Editor colours only.
struct PathVisual {
    ENG_RECORD(PathVisual);
    eng::Color pathColor{0, 1, 0, 1};
    eng::Color inactivePathColor{0.5f, 0.5f, 0.5f, 1};
    eng::Color frustrumColor{1, 1, 1, 1};
    eng::Color handleColor{1, 0.92f, 0.016f, 1};
    void Fields(eng::FieldVisitor& v) {
        v("pathColor", pathColor);
        v("inactivePathColor", inactivePathColor);
        v("frustrumColor", frustrumColor);
        v("handleColor", handleColor);
    }
};

// Holds the authored points and the current place on them, and moves selectedCamera there on
// request; without a camera or points nothing moves.
class PathCam : public eng::Component {
    ENG_COMPONENT(PathCam)
public:
    eng::Ref<eng::Object> selectedCamera;
    std::vector<PathPoint> points;
    PathVisual visual;
    bool alwaysShow = true;
    // Index of the point where the current segment starts.
    int currentWaypointIndex = 0;
    // Place within that segment; SetCurProgress brings it into 0 to 1, while a direct write is not
    // checked.
    float curProgress = 0;
    float pathDragSpeed = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("selectedCamera", selectedCamera);
        v("points", points);
        v("visual", visual);
        v("alwaysShow", alwaysShow);
        v("currentWaypointIndex", currentWaypointIndex);
        v("curProgress", curProgress);
        v("pathDragSpeed", pathDragSpeed);
    }
    // The authored index is replaced by the first segment here; the authored curProgress stays.
    void OnFirstFrame() override { currentWaypointIndex = 0; }

    // The CurProgress property's setter: steps into the next or previous segment.
    void SetCurProgress(float v);
    // Adds no amount itself: it passes curProgress through the setter again, so an out-of-range
    // value written to the field becomes a segment step, and then moves the camera.
    void AddProgress();
    void SetPosRotCam();
    // An index outside the points gives a default vector.
    eng::Vec3 GetBezierPosition(int pointIndex, float time) const;
    eng::Quat GetLerpRotation(int pointIndex, float time) const;
    // The last point is followed by point 0.
    int GetNextIndex(int index) const;
};

// On activation puts its path camera back at a set progress.
class PathCamRePosSet : public eng::Component {
    ENG_COMPONENT(PathCamRePosSet)
public:
    eng::Ref<PathCam> pathCam;
    float resetCurProgress = 0;
    void Fields(eng::FieldVisitor& v) override {
        v("pathCam", pathCam);
        v("resetCurProgress", resetCurProgress);
    }
    void OnEnable() override;
};
