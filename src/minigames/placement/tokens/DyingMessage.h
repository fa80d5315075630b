// The message of numbered stones: each sensor feels the stones lying on it
// and is right when exactly its own stone lies there; a clear lays every
// stone onto its sensor.
#pragma once
#include <vector>

#include "minigames/placement/tokens/TokenPieces.h"

class MsgStone : public eng::Component {
    ENG_COMPONENT(MsgStone)
public:
    int number = 0;
    SoundPack stoneSound;
    bool soundCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("number", number);
        v("stoneSound", stoneSound);
    }
    void OnCreate() override;
    void OnFrame() override;
    void SoundOn();
    void ResetStone();

    BoardLink link;

private:
    eng::Ref<DragObject> drag_;
    eng::Ref<eng::AudioSource> source_;
};

class SnapSensor : public eng::Component {
    ENG_COMPONENT(SnapSensor)
public:
    int correctNumber = 0;
    bool IsInCorrect = false;
    // A stone may be listed more than once: one entry per collider of it inside.
    std::vector<eng::Ref<eng::Object>> objSensorTarget;

    void Fields(eng::FieldVisitor& v) override { v("correctNumber", correctNumber); }
    void OnCreate() override { ResetSensor(); }
    void OnContactEnter3D(const eng::Contact3D& c) override;
    void OnContactExit3D(const eng::Contact3D& c) override;
    // Hidden, the sensor hears no exits; shown again, every stone on it enters anew.
    void OnDisable() override { ResetSensor(); }
    void ResetSensor();
    void CheckCorrectStone();
    void Snap();
};

class Mini_DyingMessage : public MiniGame {
    ENG_COMPONENT(Mini_DyingMessage)
public:
    std::vector<eng::Ref<SnapSensor>> snapSensors;
    std::vector<eng::Ref<MsgStone>> msgStones;

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override { ResetOnDisable(false); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};
