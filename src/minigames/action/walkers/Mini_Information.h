// The information walk: each day one target is shown with its map marker;
// walking the figure onto it lights the day's found icon, plays the day's
// dialogue and starts the next day from the same origin. No timer, no fail.
#pragma once
#include <vector>

#include "minigames/action/shared/DayFrame.h"
#include "minigames/action/shared/StickWalker.h"

class InformationAcquisitions : public eng::Component {
    ENG_COMPONENT(InformationAcquisitions)
public:
    std::vector<eng::Ref<eng::Object>> AcquisitionList, AcquisitionOnList, AcquisitionOffList, AcquisitionMapList;

    void Fields(eng::FieldVisitor& v) override {
        v("AcquisitionList", AcquisitionList);
        v("AcquisitionOnList", AcquisitionOnList);
        v("AcquisitionOffList", AcquisitionOffList);
        v("AcquisitionMapList", AcquisitionMapList);
    }
    int Count() const { return int(AcquisitionList.size()); }
    void InitAcquiusition();
    void ResetAcquisition();
    void SetGameLevel(int level);
    void FindAcquisition(int level);
    bool IsClear(int level) const { return level == Count(); }
};

// Marks a target's trigger volume.
class InformationSensor : public eng::Component {
    ENG_COMPONENT(InformationSensor)
};

class Mini_Information;

class InformationPlayer : public StickWalker {
    ENG_COMPONENT(InformationPlayer)
public:
    eng::Ref<Mini_Information> inforBase;

    void Fields(eng::FieldVisitor& v) override {
        StickWalker::Fields(v);
        v("inforBase", inforBase);
    }
    void OnContactEnter3D(const eng::Contact3D& c) override;
};

class Mini_Information : public DayFrameGame {
    ENG_COMPONENT(Mini_Information)
public:
    eng::Ref<eng::Object> objPlayer;
    eng::Ref<InformationAcquisitions> informationAcquisitions;

    void Fields(eng::FieldVisitor& v) override {
        DayFrameGame::Fields(v);
        v("objPlayer", objPlayer);
        v("informationAcquisitions", informationAcquisitions);
    }
    void OnFirstFrame() override { Init(); }
    void Init();
    void ResetMiniGame() override;
    void SetGamePause(bool pause) override;
    void SetGameLevel(int level);

protected:
    int DayCount() const override { return informationAcquisitions ? informationAcquisitions->Count() : 0; }
    void DayFound() override;
    void PrepareNextDay() override;

private:
    InformationPlayer* Player() const;
};
