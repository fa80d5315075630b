// Vessel cables round a turning heart: blue and red cables plug into free
// sockets of their kind on vessels that show their colour; a button turns
// the heart 60 degrees, the sockets travel with it, and a vessel finishing
// its third turn swaps colour and cuts its cable. Checked by the check button:
// every shown figure shows all its parts.
#pragma once
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/fx/SpriteShape.h"
#include "engine/tween/Tween.h"
#include "minigames/connection/cables/Mini_BodyConnection.h"
#include "minigames/framework/DragObject.h"
#include "minigames/framework/MiniGame.h"

class BloodCableStart;
class BloodHeartRotate;
class Mini_HeartBloodVessel;

// A vessel piece on the heart: shows its blue or its red object.
class HoldBloodVessel : public eng::Component {
    ENG_COMPONENT(HoldBloodVessel)
public:
    eng::Ref<eng::Object> blueVessel, redVessel;
    bool onBlue = true;
    int type = 1;  // the phase, 1 to 3
    eng::tween::Tween sequence;
    int originType = 1;
    bool originColor = true;
    eng::Vec3 originRotate;

    void Fields(eng::FieldVisitor& v) override {
        v("blueVessel", blueVessel);
        v("redVessel", redVessel);
        v("onBlue", onBlue);
        v("vesselType", type);
    }
    void Init();
    // A 60-degree turn against the heart's; the third of them swaps the colour.
    void ObjRotate();
    void ResetValue();

private:
    void ShowColour();
};

// A socket on a vessel; its parent holds the figure.
class BloodCableEnd : public eng::Component {
    ENG_COMPONENT(BloodCableEnd)
public:
    eng::Ref<HoldBloodVessel> hold;
    eng::Ref<eng::Object> objShapeConLinkPoint, objShapeConEndPoint;
    eng::Ref<BloodCableStart> snapTarget;  // the cable plugged in; free when none
    bool setCheck = false;
    ECableEndDir cableDir = ECableEndDir::Left;
    bool LRCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("hold", hold);
        v("objShapeConLinkPoint", objShapeConLinkPoint);
        v("objShapeConEndPoint", objShapeConEndPoint);
        v("cableDir", cableDir);
        v("LRCheck", LRCheck);
    }
    void SetValue(const std::vector<std::string>& values);
    void Clear();
    void ResetValue() { setCheck = false; }
    ResultCable* Figure() const;
};

// A figure: a cable figure that counts only while `parentObj` is shown.
class BloodResultCable : public ResultCable {
    ENG_COMPONENT(BloodResultCable)
public:
    eng::Ref<eng::Object> parentObj;

    void Fields(eng::FieldVisitor& v) override {
        v("parentObj", parentObj);
        ResultCable::Fields(v);
    }
    bool Counts() const { return parentObj ? parentObj->ActiveSelf() : object().ActiveSelf(); }
};

// The draggable end of a vessel cable: it plugs itself in every physics step.
class BloodCableStart : public eng::Component {
    ENG_COMPONENT(BloodCableStart)
public:
    static constexpr float kReach = 0.5f;
    static constexpr int kDrawnOrder = 7, kRestOrder = 5;

    eng::Ref<BloodHeartRotate> routine;
    eng::Ref<DragObject> drag;
    eng::Ref<eng::Object> objDragPoint;
    eng::Ref<eng::SpriteShape> shapeCon;
    eng::Vec3 originPos;
    int pointCount = 2;
    std::vector<std::string> cableValueList;
    std::vector<eng::Vec3> shapeOriginPos;
    SoundPack cableSound;
    bool LRCheck = false;
    bool onBlue = true;
    std::vector<eng::Ref<BloodCableEnd>> ends;
    bool snapCheck = false;
    bool routineCheck = false;
    eng::Ref<BloodCableEnd> target;
    int cutNumber = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("routine", routine);
        v("objDragPoint", objDragPoint);
        v("shapeCon", shapeCon);
        v("cableSound", cableSound);
        v("LRCheck", LRCheck);
        v("onBlue", onBlue);
    }
    void Init();
    void OnPhysicsStep() override;
    void ResetCable();
    void ResetShapeAndPos();
    // The figure side of the socket it holds goes blank.
    void ResetLightOnOff();
    void SoundOn();

private:
    bool Qualifies(const BloodCableEnd& socket) const;
    void PlugInto(BloodCableEnd& socket);
    void RideWith(BloodCableEnd& socket);
    void SetOrder(int order);
    eng::Ref<eng::AudioSource> source_;
};

// The heart: turns 60 degrees a press, its vessels against it.
class BloodHeartRotate : public eng::Component {
    ENG_COMPONENT(BloodHeartRotate)
public:
    static constexpr float kTurnSeconds = 2;

    eng::Ref<Mini_HeartBloodVessel> cambase;
    eng::Ref<eng::Object> vesselObj;
    std::vector<eng::Ref<BloodCableStart>> cableStarts;
    SoundPack rotateSound;
    std::vector<eng::Ref<HoldBloodVessel>> vessels;
    bool clickCheck = false;
    eng::tween::Tween sequence;
    int count = 2;
    eng::Vec3 originRotate;

    void Fields(eng::FieldVisitor& v) override {
        v("cambase", cambase);
        v("vesselObj", vesselObj);
        v("cableStarts", cableStarts);
        v("rotateSound", rotateSound);
    }
    void Init();
    void ClickRotate();
    // Stops a running turn and puts the heart and its vessels back.
    void ResetValue();
    void SoundOn();

private:
    eng::Routine Turn();
    void SetHud(bool on);
    eng::RoutineHandle turn_;
    eng::Ref<eng::AudioSource> source_;
};

class Mini_HeartBloodVessel : public MiniGame {
    ENG_COMPONENT(Mini_HeartBloodVessel)
public:
    eng::Ref<BloodHeartRotate> vesselRoutine;
    std::vector<eng::Ref<BloodCableStart>> startPoints;
    std::vector<eng::Ref<BloodCableEnd>> endPoints;
    std::vector<eng::Ref<BloodResultCable>> resultCables;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("vesselRoutine", vesselRoutine);
        v("IsFirstReset", IsFirstReset);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};
