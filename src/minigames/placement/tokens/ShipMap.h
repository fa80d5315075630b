// The map with numbered tokens: each point catches the first resting token
// inside its rectangle (in the tokens' parent space) and pulls it onto itself.
#pragma once
#include <vector>

#include "minigames/placement/tokens/TokenPieces.h"

class ShipMapMoveNum : public eng::Component {
    ENG_COMPONENT(ShipMapMoveNum)
public:
    int nowNum = 0;
    eng::Vec3 originPos;
    eng::Ref<DragObject> drag;

    void Fields(eng::FieldVisitor& v) override { v("nowNum", nowNum); }
    void Init();
    void ResetValue() { transform().SetPosition(originPos); }
};

class ShipMapPoint : public eng::Component {
    ENG_COMPONENT(ShipMapPoint)
public:
    // Upper y, upper x, lower y, lower x of the catch rectangle.
    std::vector<float> checkPos;
    eng::Ref<eng::Object> numObj;
    int clearNum = 0;
    SoundPack snapSound;
    std::vector<eng::Ref<ShipMapMoveNum>> nums;
    eng::Vec3 originPos;
    bool snapCheck = false;
    int nowNum = -1;
    bool soundCheck = false;
    bool clearCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("checkPos", checkPos);
        v("numObj", numObj);
        v("clearNum", clearNum);
        v("snapSound", snapSound);
    }
    void Init();
    void OnFrame() override;
    void SoundOn();
    void ResetValue();

    BoardLink link;

private:
    bool Catches(eng::Vec3 local) const;
    eng::Ref<eng::AudioSource> source_;
};

class Mini_ShipMap : public MiniGame {
    ENG_COMPONENT(Mini_ShipMap)
public:
    eng::Ref<eng::Object> numObj;
    eng::Ref<eng::Object> pointObj;
    std::vector<eng::Ref<ShipMapMoveNum>> nums;
    std::vector<eng::Ref<ShipMapPoint>> points;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("numObj", numObj);
        v("pointObj", pointObj);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};
