// The camera of a room view: tap picking, and looking around by dragging
// (a surround turn, a path ride, or a fixed view fitted to the screen),
// kept inside the limits where its end lines come into view.
#pragma once
#include <array>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "room/RoomTypes.h"

class PathCam;

// A collider that must stay just inside the view on one side.
class CameraEndLine : public eng::Component {
    ENG_COMPONENT(CameraEndLine)
public:
    eng::Ref<eng::Component> objCollider;
    EEndLineLimit selectDirection = EEndLineLimit::None;
    void Fields(eng::FieldVisitor& v) override { v("selectDirection", selectDirection); }
    void OnCreate() override;
    // The collider's axis-aligned bounds meet the camera's view volume.
    bool CheckInCameraView(const eng::Camera& camera) const;
};

class StageCamera : public eng::Component {
    ENG_COMPONENT(StageCamera)
public:
    // The surround search gives up after one full turn of 0.1-degree steps.
    static constexpr int kSurroundSearchSteps = 3600;
    static constexpr int kPathSearchSteps = 301;

    ECameraType cameraType = ECameraType::Fixed;
    eng::Ref<eng::Camera> gameCamera;
    eng::Vec2 prevInputPos;
    float currentAngle = 0;
    float relativeDis = 0;
    float currentPathProgress = 0;
    int currentPathPointIndex = 0;
    eng::Quat originRot;
    eng::Vec3 originPos;
    eng::Ref<PathCam> pathCam;
    bool mousePathUpDown = false;
    bool mouseSurroundReverse = false;
    std::vector<eng::Ref<CameraEndLine>> endLineList;
    bool HasLimitLine = false;
    std::array<bool, 4> IsLimit{};
    std::array<float, 4> limitValue{};
    float originOrth = 5;

    void Fields(eng::FieldVisitor& v) override {
        v("cameraType", cameraType);
        v("gameCamera", gameCamera);
        v("mousePathUpDown", mousePathUpDown);
        v("mouseSurroundReverse", mouseSurroundReverse);
        v("endLineList", endLineList);
    }
    void OnCreate() override { Init(); }

    void Init();
    void UpdateCamera();
    void UpdateCommon();
    void UpdateSurroundCamera();
    void UpdatePathCamera();
    float CheckCameraLimit(float value) const;
    void CalcBound(eng::Camera* camera);
    void CalcLeftAngle(const CameraEndLine& line, const eng::Camera& camera, EEndLineLimit side);
    void CalcLeftDistance(const CameraEndLine& line, const eng::Camera& camera, EEndLineLimit side);
    void ResetCamera();
    void CalcScreenAspectio();
    void ZoomEffect() {}

    // The orthographic size for a screen: originOrth fitted to keep the 16:9 width.
    static float FitOrthographicSize(float originOrth, int screenWidth, int screenHeight);
    // The object under a screen point, through the current view's camera.
    static eng::Object* PickThroughCurrentView(eng::Vec2 screenPoint);

private:
    void TurnPivot(float angle);
};

// A wall piece that swings about a pivot as the surround camera turns.
class DynamicSurroundObject : public eng::Component {
    ENG_COMPONENT(DynamicSurroundObject)
public:
    eng::Ref<eng::Object> dynamicWallObject;
    eng::Ref<eng::Object> chapterCamPosition;
    eng::Ref<eng::Object> RotateCamPivotPosition;
    eng::Ref<StageCamera> stageCameraScript;
    float angleToRotate = 0;
    float objectDistance = 0;
    float tempAngle = 0;
    void Fields(eng::FieldVisitor& v) override {
        v("chapterCamPosition", chapterCamPosition);
        v("RotateCamPivotPosition", RotateCamPivotPosition);
        v("stageCameraScript", stageCameraScript);
        v("angleToRotate", angleToRotate);
        v("objectDistance", objectDistance);
    }
    void OnCreate() override { dynamicWallObject = eng::Ref<eng::Object>(&object()); }
    void OnFrame() override;
};
