// The battery board: each circuit's path grows from its start block by taps
// on a block its top block leads to, and shrinks by a tap on its top; lines
// along the path light, and a path that reaches its end block shows its sum.
// Every circuit complete with sums adding up to exactly 100 solves it.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/framework/MiniGame.h"

class Mini_BatteryConnect;
class NumberBlock;
class NumberStack;

// Hundreds, tens and units of a sum display: each digit modulo 10, and 000 below zero.
std::array<int, 3> SumDigits(int value);

class NumberMornitor : public eng::Component {
    ENG_COMPONENT(NumberMornitor)
public:
    std::vector<std::string> numberImage;
    eng::Ref<eng::SpriteRenderer> renderer1, renderer10, renderer100;

    void Fields(eng::FieldVisitor& v) override {
        v("numberImage", numberImage);
        v("renderer1", renderer1);
        v("renderer10", renderer10);
        v("renderer100", renderer100);
    }
    void SetNumber(int value);
    void ResetNumber() { SetNumber(0); }
};

class NumberLine : public eng::Component {
    ENG_COMPONENT(NumberLine)
public:
    eng::Ref<eng::Object> objOn;
    bool IsOn = false;
    bool IsFixedLight = false;

    void Fields(eng::FieldVisitor& v) override {
        v("objOn", objOn);
        v("IsOn", IsOn);
        v("IsFixedLight", IsFixedLight);
    }
    // Gathers the end pieces; a fixed line lights, any other goes dark.
    void Init();
    void CheckLight(NumberBlock& pushed);
    void LineReset();
    std::vector<eng::Ref<class LineCollider>> lines;
};

class LineCollider : public eng::Component {
    ENG_COMPONENT(LineCollider)
public:
    eng::Ref<NumberBlock> touchedBlock;
    // Registrations are kept across visits: a line already registered is not added twice.
    void OnContactEnter3D(const eng::Contact3D& c) override;
};

class NumberBlock : public eng::Component {
    ENG_COMPONENT(NumberBlock)
public:
    std::string blockKey;
    bool StartBlock = false;
    bool EndBlock = false;
    int number = 0;
    bool IsPush = false;
    eng::Ref<eng::Object> objOnMark;
    std::vector<std::string> wayToBlocks;
    std::vector<eng::Ref<NumberLine>> numberLine;
    eng::Ref<eng::Object> objEndLine;
    SoundPack blockSound;

    void Fields(eng::FieldVisitor& v) override {
        v("blockKey", blockKey);
        v("StartBlock", StartBlock);
        v("EndBlock", EndBlock);
        v("number", number);
        v("objOnMark", objOnMark);
        v("wayToBlocks", wayToBlocks);
        v("objEndLine", objEndLine);
        v("blockSound", blockSound);
    }
    void OnCreate() override;
    void PressBlock();
    void SoundOn();
    void RegistLine(NumberLine& line);
    int GetLightOnLines() const;
    void ResetBlock();
    NumberStack* Stack() const;

private:
    void ShowMarks();
    eng::AudioSource* source_ = nullptr;
};

class NumberStack : public eng::Component {
    ENG_COMPONENT(NumberStack)
public:
    std::vector<eng::Ref<NumberBlock>> numberStack;
    int sum = 0;
    eng::Ref<NumberBlock> EndBlock;
    eng::Ref<eng::Object> objSum;
    bool IsOn = false;
    std::vector<eng::Ref<NumberBlock>> numberBlocks;
    std::vector<eng::Ref<NumberLine>> numberLines;
    eng::Ref<Mini_BatteryConnect> ConnectBase;

    void Fields(eng::FieldVisitor& v) override {
        v("EndBlock", EndBlock);
        v("objSum", objSum);
        v("ConnectBase", ConnectBase);
    }
    // Gathers the circuit's blocks and lines.
    void Init();
    void PushStack(NumberBlock& b);
    void PopStack(NumberBlock& b);
    bool IsCanPush(const NumberBlock& b) const;
    bool IsCanPop(const NumberBlock& b) const;
    bool IsInEndBlock() const;
    void SumAllNumber();
    void ResetTable();
    bool OnPath(const NumberBlock& b) const;
};

class Mini_BatteryConnect : public MiniGame {
    ENG_COMPONENT(Mini_BatteryConnect)
public:
    std::vector<eng::Ref<NumberStack>> numberStacks;

    void OnFirstFrame() override { Init(); }
    void OnEnable() override;
    void OnDisable() override { ResetOnDisable(false); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;

private:
    bool ready_ = false;
};
