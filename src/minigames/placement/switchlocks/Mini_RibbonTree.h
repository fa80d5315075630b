// The ribbon order: coloured buttons pressed in the colour order of the
// ribbon lines; each right press takes one line away, a wrong press brings
// every line back. The board tests its rule every frame.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "minigames/framework/MiniGame.h"

// One ribbon line: the colour that matches it and its place in the order.
class RibbonActiveCheck : public eng::Component {
    ENG_COMPONENT(RibbonActiveCheck)
public:
    int colorNum = 0;
    int orderNum = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("colorNum", colorNum);
        v("orderNum", orderNum);
    }
};

class RibbonClickCheck : public eng::Component {
    ENG_COMPONENT(RibbonClickCheck)
public:
    std::vector<eng::Ref<RibbonActiveCheck>> line;  // in answer order
    std::vector<eng::Ref<eng::Object>> objLine;     // the visible line of each entry of `line`
    int nowOrder = 0;
    SoundPack ribbonSound;
    bool clearCheck = false;
    int offset = 0;  // right presses that complete the order

    void Fields(eng::FieldVisitor& v) override {
        v("line", line);
        v("objLine", objLine);
        v("nowOrder", nowOrder);
        v("ribbonSound", ribbonSound);
        v("clearCheck", clearCheck);
        v("offset", offset);
    }
    void OnCreate() override;
    // A colour button, with its colour number.
    void ClickButton(int num);
    void ResetValue();
    void SoundOn();

private:
    eng::Ref<eng::AudioSource> source_;
};

class Mini_RibbonTree : public MiniGame {
    ENG_COMPONENT(Mini_RibbonTree)
public:
    eng::Ref<RibbonClickCheck> ribbon;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("ribbon", ribbon);
        v("IsFirstReset", IsFirstReset);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void OnFrame() override { CheckGameClear(); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};
