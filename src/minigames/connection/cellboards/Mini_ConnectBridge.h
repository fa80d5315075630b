// The sliding bridge: wooden tiles with pieces of bridge slide, one tap at a
// time, into a free neighbouring place of a frame four places wide. Under the
// frame lie 48 root cells that know whether a piece covers them; the check
// looks for a covered chain from the right bank to the left one.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "engine/tween/Tween.h"
#include "minigames/framework/MiniGame.h"

class Mini_ConnectBridge;
class BridgePlaceInfo;

class BridgeRootCheck : public eng::Component {
    ENG_COMPONENT(BridgeRootCheck)
public:
    bool colCheck = false;
    void Init() { colCheck = false; }
    void ResetValue() { colCheck = false; }
    void OnContactStay3D(const eng::Contact3D&) override { colCheck = true; }
    void OnContactExit3D(const eng::Contact3D&) override { colCheck = false; }
    // Hidden, it hears no exit: a cover it had must not outlive the visit.
    void OnDisable() override { colCheck = false; }
};

class BridgeClearCheck : public eng::Component {
    ENG_COMPONENT(BridgeClearCheck)
public:
    eng::Ref<eng::Object> rootObj;
    std::vector<eng::Ref<BridgeRootCheck>> roots;
    int StartPoint = 31;
    bool clearCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("rootObj", rootObj);
        v("StartPoint", StartPoint);
        v("clearCheck", clearCheck);
    }
    void Init();
    // The path test on the roots' cover as it stands; once found, it stays found until ResetValue.
    void ClearCheckRoutine();
    void ResetValue() { clearCheck = false; }
};

class BridgeMoveTile : public eng::Component {
    ENG_COMPONENT(BridgeMoveTile)
public:
    eng::Ref<eng::Object> woodTileObj, woodMoveObj;
    int startCount = 0;
    SoundPack blockSound;
    eng::Vec3 originPos;
    std::vector<eng::Ref<BridgePlaceInfo>> tiles;
    std::vector<eng::Ref<BridgeMoveTile>> obj;
    int originStartCount = 0;
    bool moveCheck = false;
    bool clickCheck = false;
    eng::Ref<Mini_ConnectBridge> bridge;

    void Fields(eng::FieldVisitor& v) override {
        v("woodTileObj", woodTileObj);
        v("woodMoveObj", woodMoveObj);
        v("startCount", startCount);
        v("blockSound", blockSound);
    }
    void Init();
    void MovePossibleCheck();
    void SoundOn();
    void ResetValue();
    bool IsSliding() const { return slide_.Running(); }

private:
    eng::Routine MoveRoutine();
    eng::tween::Tween sequence_;
    eng::RoutineHandle slide_;
    eng::AudioSource* source_ = nullptr;
};

class BridgePlaceInfo : public eng::Component {
    ENG_COMPONENT(BridgePlaceInfo)
public:
    bool tileCheck = false;
    eng::Ref<eng::Object> WoodTileObj;
    std::vector<eng::Ref<BridgeMoveTile>> tiles;

    void Fields(eng::FieldVisitor& v) override { v("WoodTileObj", WoodTileObj); }
    void Init();
    void ResearchTile();
    void ResetValue() {
        tileCheck = false;
        ResearchTile();
    }
};

class Mini_ConnectBridge : public MiniGame {
    ENG_COMPONENT(Mini_ConnectBridge)
public:
    eng::Ref<eng::Object> tileObj, placeObj;
    std::vector<eng::Ref<BridgeMoveTile>> tiles;
    std::vector<eng::Ref<BridgePlaceInfo>> places;
    eng::Ref<BridgeClearCheck> rootClearCheck;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("tileObj", tileObj);
        v("placeObj", placeObj);
        v("rootClearCheck", rootClearCheck);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};
