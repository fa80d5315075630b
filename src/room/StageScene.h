// One view of a room: its first-start interactions, its camera pivot with
// the StageCamera, and the HUD layout it asks for when shown.
#pragma once
#include "engine/render/Camera.h"
#include "room/Interaction.h"

class StageCamera;

class StageScene : public InteractionObject {
    ENG_COMPONENT(StageScene)
public:
    bool IsFirst = false;
    bool OnExitButton = false;
    bool OnGameUI = true;
    bool ResetCamera = false;
    ECameraType cameraType = ECameraType::Fixed;
    eng::Ref<eng::Camera> sceneCamera;
    eng::Ref<eng::Object> objCameraPivot;
    std::vector<eng::Ref<TriggerObject>> TriggerObjectList;
    bool IsZoomIn = false;
    int sameNameCount = 0;

    void Fields(eng::FieldVisitor& v) override {
        InteractionObject::Fields(v);
        v("IsFirst", IsFirst);
        v("OnExitButton", OnExitButton);
        v("OnGameUI", OnGameUI);
        v("ResetCamera", ResetCamera);
        v("cameraType", cameraType);
        v("sceneCamera", sceneCamera);
        v("objCameraPivot", objCameraPivot);
    }

    void Init();
    // Run whenever the view becomes the shown one.
    void ManualSetting();
    void UpdateInteraction();
    void UpdateCamera();
    void CameraZoomIn(eng::Transform& target);
    void CameraZoomOut();
    StageCamera* Camera() const;

    // Editor helpers.
    void ScanTriggerObject();
    void FindTriggerObject(eng::Transform& parent, std::vector<eng::Ref<TriggerObject>>& list);
    void ScanCameraPivotObject(eng::Transform& parent, const std::string& name);
    void ScanCamera(eng::Transform& parent);
};
