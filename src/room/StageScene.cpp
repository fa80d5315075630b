/*
 * Runs one view of a room. Init has the drag limits searched, ManualSetting puts the HUD and
 * camera in order on each showing, and UpdateInteraction hands the view's own list to the
 * TriggerManager. Camera work goes to the pivot's StageCamera or to RoomArt, and is skipped where
 * the camera is missing. The scan methods walk the children depth first to fill the view's
 * references.
 */
#include "room/StageScene.h"

#include "core/QMCore.h"
#include "room/RoomArt.h"
#include "room/StageCamera.h"
#include "room/TriggerManager.h"
#include "ui/GameUI.h"

ENG_REGISTER_COMPONENT(StageScene, InteractionObject)
    .Method("CameraZoomOut", &StageScene::CameraZoomOut)
    .Method("ScanTriggerObject", &StageScene::ScanTriggerObject);

StageCamera* StageScene::Camera() const { return objCameraPivot ? objCameraPivot->GetComponent<StageCamera>() : nullptr; }

void StageScene::Init() {
    IsZoomIn = false;
    if (StageCamera* cam = Camera()) cam->CalcBound(sceneCamera.get());
}

void StageScene::ManualSetting() {
    if (GameUI* hud = GameUI::instance.get()) {
        hud->SetExitBtn(OnExitButton);
        hud->SetGameUI(OnGameUI ? EGameFlow::Stage : EGameFlow::MiniGame);
    }
    // CameraZoomOut does not touch the flag. Left set, it would zoom out again on every later
    // showing.
    if (IsZoomIn) {
        IsZoomIn = false;
        CameraZoomOut();
    }
    if (ResetCamera)
        if (StageCamera* cam = Camera()) cam->ResetCamera();
}

void StageScene::UpdateInteraction() {
    if (InteractionList.empty()) return;
    TriggerManager* tm = QMCore::Get<TriggerManager>();
    // Started on the view, which owns the list that InteractionAction refers to across its waits.
    if (tm) StartRoutine(tm->InteractionAction("", InteractionList, &object()));
}

void StageScene::UpdateCamera() {
    if (StageCamera* cam = Camera()) cam->UpdateCamera();
}

void StageScene::CameraZoomIn(eng::Transform& target) {
    if (eng::Camera* cam = sceneCamera.get()) {
        eng::Vec3 at = target.Position();
        RoomArt::ZoomCamera(cam->object(), 15, &at, 0.5f);
    }
    IsZoomIn = true;
}

void StageScene::CameraZoomOut() {
    if (eng::Camera* cam = sceneCamera.get()) {
        RoomArt::ZoomCamera(cam->object(), 60, nullptr, 0.5f);
        RoomArt::ResetCameraTurn(cam->object(), 0.5f);
    }
}

void StageScene::ScanTriggerObject() {
    TriggerObjectList.clear();
    sameNameCount = 0;
    FindTriggerObject(transform(), TriggerObjectList);
}

void StageScene::FindTriggerObject(eng::Transform& parent, std::vector<eng::Ref<TriggerObject>>& list) {
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        eng::Object* child = parent.Child(i);
        if (TriggerObject* t = child->GetComponent<TriggerObject>()) {
            // A repeated name is counted but still listed. The break counts each object once:
            // three of one name give 2.
            for (auto& known : list)
                if (known && known->object().name == child->name) {
                    eng::log::Info("{} 현재 같은 이름을 가진 오브젝트가 있습니다.", child->name);
                    ++sameNameCount;
                    break;
                }
            list.emplace_back(t);
        }
        FindTriggerObject(child->transform(), list);
    }
}

// objCameraPivot doubles as the found mark, so it must be empty on entry; an old value could end
// the search after the first child's branch.
void StageScene::ScanCameraPivotObject(eng::Transform& parent, const std::string& name) {
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        eng::Object* child = parent.Child(i);
        if (child->name == name) {
            objCameraPivot = eng::Ref<eng::Object>(child);
            return;
        }
        ScanCameraPivotObject(child->transform(), name);
        if (objCameraPivot) return;
    }
}

// The same rule holds for sceneCamera. A camera on an object is taken before one on its children.
void StageScene::ScanCamera(eng::Transform& parent) {
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        eng::Object* child = parent.Child(i);
        if (auto* cam = child->GetComponent<eng::Camera>()) {
            sceneCamera = eng::Ref<eng::Camera>(cam);
            return;
        }
        ScanCamera(child->transform());
        if (sceneCamera) return;
    }
}
