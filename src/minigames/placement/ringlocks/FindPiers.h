// Find the figure: three levels of turning figures; the right tap in each
// level opens the next, a wrong tap in level 2 or 3 returns to level 1.
#pragma once
#include <array>
#include <vector>

#include "engine/Engine.h"
#include "minigames/framework/MiniGame.h"

class PiersClickCheck : public eng::Component {
    ENG_COMPONENT(PiersClickCheck)
public:
    eng::Transform* tr = nullptr;
    float baseDirection = -1;
    float angleSpeed = 60;
    float rotateSpeed = 0;
    bool clearCheck = false;
    bool answerCheck = false;
    bool failCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("baseDirection", baseDirection);
        v("angleSpeed", angleSpeed);
        v("rotateSpeed", rotateSpeed);
        v("answerCheck", answerCheck);
    }

    void OnCreate() override;
    void OnFrame() override;
    // A tap on the figure.
    void ClickCheck();
    void ResetValue();
};

class PiersLevelChange : public eng::Component {
    ENG_COMPONENT(PiersLevelChange)
public:
    eng::Ref<eng::Object> level1, level2, level3;
    std::vector<eng::Ref<PiersClickCheck>> level1Piers, level2Piers, level3Piers;
    bool level1Clear = false, level2Clear = false, level3Clear = false;
    bool gameClear = false;

    void Fields(eng::FieldVisitor& v) override {
        v("level1", level1);
        v("level2", level2);
        v("level3", level3);
    }

    void OnCreate() override;
    void OnFrame() override;
    void ResetValue();

private:
    // The level a tap decides: 0 none, 1 the right figure, -1 a wrong one.
    static int Decide(const std::vector<eng::Ref<PiersClickCheck>>& figures, bool wrongCounts);
    static void ResetFigures(const std::vector<eng::Ref<PiersClickCheck>>& figures);
    static void Show(const eng::Ref<eng::Object>& level, bool on);
    // Back to level 1 with every figure of the levels up to `upTo` reset.
    void BackToFirst(int upTo);
};

class Mini_FindPiers : public MiniGame {
    ENG_COMPONENT(Mini_FindPiers)
public:
    eng::Ref<PiersLevelChange> piersLevelChange;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("piersLevelChange", piersLevelChange);
    }

    void OnFirstFrame() override { Init(); }
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override { ResetOnDisable(true); }
    void ResetMiniGame() override;
    void CheckGameClear() override;

private:
    void Init();
};
