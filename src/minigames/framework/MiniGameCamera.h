// The camera of one mini-game: follows one finger at a time (the first to
// begin while none is followed, until it ends), casts into the 3D world and
// hands presses, moves, hovers, releases and taps to the drag and click
// pieces; other fingers meanwhile do nothing. A dragged piece is kept inside
// the view. Fits its orthographic size and follows a target within the
// limits found from its end lines.
#pragma once
#include <array>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "room/RoomTypes.h"
#include "room/StageCamera.h"

ENG_ENUM(EMiniGameCameraType, Orthographic = 0, Perspective = 1)
ENG_ENUM(EMiniGameMoveType, Normal = 0, Follow = 1)

class MiniGameCamera : public eng::Component {
    ENG_COMPONENT(MiniGameCamera)
public:
    // An end line that never comes into view stops the search after this many 0.1 steps.
    static constexpr int kDistanceSearchSteps = 10000;

    EMiniGameCameraType viewType = EMiniGameCameraType::Orthographic;
    EMiniGameMoveType moveType = EMiniGameMoveType::Normal;
    float originOrth = 5;
    eng::Ref<eng::Camera> gameCamera;
    eng::Ref<eng::Object> currentDragObject;
    bool drag = false;
    float dragArea = 10;
    eng::Vec3 inputStartPos;
    eng::Vec3 currentPos;
    bool CanInput = true;
    float smoothSpeed = 0.125f;
    eng::Ref<eng::Object> objTarget;
    std::vector<eng::Ref<CameraEndLine>> endLineList;
    std::array<bool, 4> IsLimit{};
    std::array<eng::Vec3, 4> limitValue{};
    float zBuffer = 0;
    eng::Ref<eng::Object> currentOverObject;
    bool ForceMoveCheck = false;
    eng::Vec3 deltaPos;

    void Fields(eng::FieldVisitor& v) override {
        v("viewType", viewType);
        v("moveType", moveType);
        v("gameCamera", gameCamera);
        v("dragArea", dragArea);
        v("CanInput", CanInput);
        v("smoothSpeed", smoothSpeed);
        v("objTarget", objTarget);
        v("endLineList", endLineList);
        v("zBuffer", zBuffer);
        v("ForceMoveCheck", ForceMoveCheck);
    }

    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;

    // Switching input off lets go of a held piece (no tap).
    void SetMiniGameInput(bool set);
    // Lets go of a held piece without raising click events (leaving the mini-game).
    void LetGo();
    bool GetDrag() const { return drag; }
    eng::Vec3 InputDelta() const { return deltaPos; }
    float InputWidthDelta() const { return -deltaPos.x; }
    void SetFollowingTarget(eng::Object* target) { objTarget = eng::Ref<eng::Object>(target); }
    void CalcBound();
    void CalcBound(eng::Camera* camera);
    void CalcScreenAspectio();
    void CalcDistance(const CameraEndLine& line, eng::Camera& camera, EEndLineLimit side);
    eng::Vec3 CheckLimitLine(float x, float y, float z) const;

private:
    eng::Vec3 ScreenPoint(eng::Vec2 touch) const;
    eng::Vec3 WorldPoint(eng::Vec3 screen) const;
    eng::Object* Cast(eng::Vec3 screen) const;
    void Press(eng::Vec3 screen);
    void Move(eng::Vec3 screen);
    // The end of a touch; a tap clicks only when `mayClick` (a cancel never does).
    void Release(eng::Vec3 screen, bool mayClick);
    // The followed finger, or the first to begin; null when none is followed.
    const eng::Touch* FollowedTouch();
    // The current touch began while input was on: only such a touch can be a tap.
    bool pressSeen_ = false;
    // The finger this camera follows, -1 for none.
    int fingerId_ = -1;
};
