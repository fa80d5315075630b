// Cables to figures: each cable brings named parts; dragged onto a figure's
// left or right socket it shows them on the figure. Cleared while every
// figure shows all of its parts.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/fx/SpriteShape.h"
#include "minigames/framework/MiniGame.h"
#include "minigames/framework/SnapObject.h"

ENG_ENUM(ECableEndDir, Left = 0, Right = 1)

class ResultCable;

// A socket of a figure (a fixed snap piece; its parent holds the figure).
class CableEndPoint : public eng::Component {
    ENG_COMPONENT(CableEndPoint)
public:
    eng::Ref<eng::Object> objShapeConLinkPoint;
    eng::Ref<eng::Object> objShapeConEndPoint;
    ECableEndDir cableDir = ECableEndDir::Left;
    bool LRCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("objShapeConLinkPoint", objShapeConLinkPoint);
        v("objShapeConEndPoint", objShapeConEndPoint);
        v("cableDir", cableDir);
        v("LRCheck", LRCheck);
    }
    void SetValue(const std::vector<std::string>& values);
    void Clear();
    // The socket is free again.
    void ResetCable();

private:
    ResultCable* Figure() const;
};

// The draggable end of a cable (a movable snap piece).
class CableStartPoint : public eng::Component {
    ENG_COMPONENT(CableStartPoint)
public:
    eng::Ref<SnapObject> snapObject;
    eng::Ref<eng::Object> objDragPoint;
    eng::Ref<eng::SpriteShape> shapeCon;
    eng::Vec3 originPos{};
    bool IsDrag = false;
    int pointCount = 2;
    std::vector<std::string> cableValueList;
    std::vector<eng::Vec3> shapeOriginPos;
    SoundPack cableSound;
    bool LRCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("objDragPoint", objDragPoint);
        v("shapeCon", shapeCon);
        v("cableSound", cableSound);
        v("LRCheck", LRCheck);
    }
    void Init();
    void OnPhysicsStep() override;
    // The press and release events of the cable end's click target.
    void ClickPoint();
    void ReleasePoint();
    void ResetCable();
    void ClearEndPoint();
    void SoundOn();
    // Sockets the cable's snap colliders settled on.
    std::vector<CableEndPoint*> TouchedSockets() const;

private:
    eng::Routine CheckEndPoint();
    void RestoreShape();
    eng::Ref<eng::AudioSource> source_;
};

// A figure: its parts, shown while a plugged cable brings them.
class ResultCable : public eng::Component {
    ENG_COMPONENT(ResultCable)
public:
    std::vector<eng::Ref<eng::Object>> objValue;
    std::map<std::string, eng::Ref<eng::Object>> objValueList;
    bool IsCompleteConnection = false;
    std::map<ECableEndDir, std::vector<std::string>> linkedValueList;

    void Fields(eng::FieldVisitor& v) override {
        v("objValue", objValue);
        v("IsCompleteConnection", IsCompleteConnection);
    }
    void Init();
    void ResetValue();
    void ResetValue(ECableEndDir side);
    void SetValue(ECableEndDir side, const std::vector<std::string>& values);
    void SetValue(const std::vector<std::string>& values);
    bool GetCableComplete() const;

private:
    void Show(const std::vector<std::string>& values, bool on);
};

class Mini_BodyConnection : public MiniGame {
    ENG_COMPONENT(Mini_BodyConnection)
public:
    std::vector<eng::Ref<CableStartPoint>> startPoints;
    std::vector<eng::Ref<CableEndPoint>> endPoints;
    std::vector<eng::Ref<ResultCable>> resultCables;
    bool submitCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("IsFirstReset", IsFirstReset);
        v("submitCheck", submitCheck);
    }
    void OnFirstFrame() override { Init(); }
    void OnPhysicsStep() override {
        if (!submitCheck) CheckGameClear();
    }
    void OnDisable() override { ResetOnDisable(true); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};
