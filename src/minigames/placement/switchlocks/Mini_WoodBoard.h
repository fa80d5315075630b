// The toggle board: wooden boards pressed in or let out; it opens when only
// answer boards are pressed and their number is the authored one. Tested by
// the HUD check button.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "minigames/framework/MiniGame.h"

// One board: pressed or released, and whether it belongs to the answer.
class WoodInfoSet : public eng::Component {
    ENG_COMPONENT(WoodInfoSet)
public:
    bool clickCheck = false;
    eng::Ref<eng::Object> pushBtn;
    eng::Ref<eng::Object> noneBtn;
    SoundPack clickSound;
    bool clearCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("clickCheck", clickCheck);
        v("pushBtn", pushBtn);
        v("noneBtn", noneBtn);
        v("clickSound", clickSound);
        v("clearCheck", clearCheck);
    }
    void OnCreate() override;
    // The board is pressed: it flips between pressed in and let out.
    void WoodClickCheck();
    void ResetValue();
    void SoundOn();

private:
    void ShowLook();
    eng::Ref<eng::AudioSource> source_;
};

// The board logic: counts the pressed answer boards; a solve stays until reset.
class WoodClickCheck : public eng::Component {
    ENG_COMPONENT(WoodClickCheck)
public:
    eng::Ref<eng::Object> BoardBtn;
    std::vector<eng::Ref<WoodInfoSet>> infoSet;
    int count = 0;
    int offset = 0;
    bool gameClear = false;

    void Fields(eng::FieldVisitor& v) override {
        v("BoardBtn", BoardBtn);
        v("infoSet", infoSet);
        v("count", count);
        v("offset", offset);
        v("gameClear", gameClear);
    }
    void Init();
    void GameClearCheck();
    void ResetValue();
};

class Mini_WoodBoard : public MiniGame {
    ENG_COMPONENT(Mini_WoodBoard)
public:
    eng::Ref<WoodClickCheck> clickCheck;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("IsFirstReset", IsFirstReset);
        v("clickCheck", clickCheck);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};
