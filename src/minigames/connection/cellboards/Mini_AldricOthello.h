// The light-up board: a tap lights a cell, and each lit neighbour with an
// unlit cell opposite sends a short line through the tap that lights that
// cell too. Every cell lit within the allowed taps solves it; running out
// of taps puts the board back to its start.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/fx/Lines.h"
#include "engine/grid/GridLayout.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "minigames/framework/MiniGame.h"

class OthelloGrid;
class Mini_AldricOthello;

class OthelloBlock : public eng::Component {
    ENG_COMPONENT(OthelloBlock)
public:
    eng::Ref<eng::GridLayout> stageGrid;
    eng::Ref<OthelloGrid> othelloGrid;
    bool IsPush = false;
    eng::Ref<eng::Object> objBlockOn;
    eng::Vec3Int cellPos;
    eng::Ref<eng::TweenAnimation> pushEffect;
    bool IsStartBlock = false;

    void Fields(eng::FieldVisitor& v) override {
        v("stageGrid", stageGrid);
        v("IsPush", IsPush);
        v("objBlockOn", objBlockOn);
        v("IsStartBlock", IsStartBlock);
    }
    void OnCreate() override;
    void ClickBlock();
    void BlockEffectPlay();
    void BlockEffectPlayAndPush();
    void MakeBlockInfo();
    void ResetBlock();
    void SetPush(bool on);
};

class OthelloNumber : public eng::Component {
    ENG_COMPONENT(OthelloNumber)
public:
    std::vector<std::string> numbers;
    eng::Ref<eng::SpriteRenderer> spriteRenderer;

    void Fields(eng::FieldVisitor& v) override {
        v("numbers", numbers);
        v("spriteRenderer", spriteRenderer);
    }
    void SetNumber(int n);
};

class OthelloGrid : public eng::Component {
    ENG_COMPONENT(OthelloGrid)
public:
    std::vector<eng::Ref<OthelloBlock>> othelloBlocks;
    // Cells by their integer coordinates.
    std::map<eng::Vec3Int, eng::Ref<OthelloBlock>> dicBlocks;
    std::vector<std::vector<eng::Ref<OthelloBlock>>> effectList;
    bool IsEffecting = false;
    int inputCounting = 0;
    int clearInput = 10;
    eng::Ref<OthelloNumber> TenNumber, Number;
    eng::Ref<Mini_AldricOthello> aldricOthello;
    eng::Ref<eng::Object> objTrail;

    void Fields(eng::FieldVisitor& v) override {
        v("IsEffecting", IsEffecting);
        v("inputCounting", inputCounting);
        v("clearInput", clearInput);
        v("TenNumber", TenNumber);
        v("Number", Number);
        v("aldricOthello", aldricOthello);
        v("objTrail", objTrail);
    }
    // The board's set-up, run by its mini-game's Init.
    void Build();
    void CheckBlocks(eng::Vec3Int cell);
    bool IsClearStage() const;
    // Back to the start; `stopEffect` ends a running tap first (a reset from outside its effects).
    void ResetStageGrid(bool stopEffect);
    int TapsLeft() const { return clearInput - inputCounting; }

private:
    eng::Routine StageEffect();
    void ShowCounter(int left);
    eng::TrailRenderer* Trail();
    eng::RoutineHandle effect_;
    bool inEffectEnd_ = false;
};

class Mini_AldricOthello : public MiniGame {
    ENG_COMPONENT(Mini_AldricOthello)
public:
    eng::Ref<OthelloGrid> othelloGrid;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("othelloGrid", othelloGrid);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(false); }
    void OnFrame() override;
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};
