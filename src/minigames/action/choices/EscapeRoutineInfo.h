// The blizzard escape's turns: a case drawn by weight shows a picture, a
// question and two answers; an answer moves three gauges, the distance and
// the walking group. Losing events play their own dialogue and fail the board.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

class EscapeRoutineInfo;
class Mini_BlizzardEscape;

// One case: its question by language, its two answers and its picture.
struct SelectBtnInfo {
    std::vector<std::string> caseText = std::vector<std::string>(4);  // by language
    int LeftBtnCount = 0;
    int Leftstamina = 0, LeftbodyHeat = 0, Leftsense = 0, Leftdistance = 0;
    int RightBtnCount = 0;
    int Rightstamina = 0, RightbodyHeat = 0, Rightsense = 0, Rightdistance = 0;
    int CutCount = 0;

    void Fields(eng::FieldVisitor& v) {
        v("caseText", caseText);
        v("LeftBtnCount", LeftBtnCount);
        v("Leftstamina", Leftstamina);
        v("LeftbodyHeat", LeftbodyHeat);
        v("Leftsense", Leftsense);
        v("Leftdistance", Leftdistance);
        v("RightBtnCount", RightBtnCount);
        v("Rightstamina", Rightstamina);
        v("RightbodyHeat", RightbodyHeat);
        v("Rightsense", Rightsense);
        v("Rightdistance", Rightdistance);
        v("CutCount", CutCount);
    }
};

// One gauge: its mask's local height shows the level, 0 to 20.
struct StateData {
    eng::Ref<eng::Object> maskObj;
    float offSet = 0;
    int stackCount = 15;
    eng::Vec3 originPos;
    float posY = 0;

    void Fields(eng::FieldVisitor& v) {
        v("maskObj", maskObj);
        v("offSet", offSet);
        v("stackCount", stackCount);
        v("originPos", originPos);
        v("posY", posY);
    }
    void Init();
    void RePos();
    void ResetValue();
};

class StateGaugeCheck : public eng::Component {
    ENG_COMPONENT(StateGaugeCheck)
public:
    static constexpr int kMax = 20, kStart = 15;
    std::vector<StateData> states;  // stamina, body heat, sense
    eng::Ref<EscapeRoutineInfo> routine;
    bool stateZero = false;

    void Fields(eng::FieldVisitor& v) override {
        v("states", states);
        v("routine", routine);
        v("stateZero", stateZero);
    }
    void Init();
    void ResetValue();
    // Moves the gauges one unit every 0.1 s, then hands over to the routine.
    eng::Routine RenewalState(int st, int heat, int sen);
    void StopRenewal();

private:
    eng::RoutineHandle renewal_;
    friend class EscapeRoutineInfo;
};

class EscapeRoutineInfo : public eng::Component {
    ENG_COMPONENT(EscapeRoutineInfo)
public:
    static constexpr int kDrawn = 10;
    static constexpr float kGroupStep = 1.45f;
    std::vector<SelectBtnInfo> selectList;
    std::vector<eng::Ref<eng::Object>> btnObjs;
    std::vector<eng::Ref<eng::Object>> cutCases;
    std::vector<int> caseLuckNum;
    eng::Ref<StateGaugeCheck> stateInfo;
    eng::Ref<eng::Text> text;
    SoundPack btnSound;
    eng::Ref<Mini_BlizzardEscape> engine;
    eng::Ref<eng::Object> group;
    int clearDistance = 0;
    int nowDistance = 0;
    int nowCaseNum = 0;
    bool clickCheck = false;
    bool clearCheck = false;
    std::array<int, kDrawn> luckSum{};
    bool routineCheck = false;
    bool firstCheck = false;
    int groupCount = 0;
    eng::Vec3 groupOriginPos;

    void Fields(eng::FieldVisitor& v) override {
        v("selectList", selectList);
        v("btnObjs", btnObjs);
        v("cutCases", cutCases);
        v("caseLuckNum", caseLuckNum);
        v("stateInfo", stateInfo);
        v("text", text);
        v("btnSound", btnSound);
        v("engine", engine);
        v("group", group);
        v("clearDistance", clearDistance);
        v("nowDistance", nowDistance);
        v("nowCaseNum", nowCaseNum);
        v("clickCheck", clickCheck);
        v("clearCheck", clearCheck);
        v("routineCheck", routineCheck);
        v("firstCheck", firstCheck);
        v("groupCount", groupCount);
        v("groupOriginPos", groupOriginPos);
    }

    // The case a roll v (0..99) gives for these weights; fills `sums` with the running totals.
    static int DrawCase(const std::vector<int>& weights, int v, std::array<int, kDrawn>& sums);
    // Problems that would make the draw or a case index outside its lists; empty when sound.
    std::vector<std::string> LoadProblems() const;

    void BtnLeftClick() { Press(1); }
    void BtnRightClick() { Press(2); }
    void Init();
    void ResetValue();
    void RandomNumSet();
    void RandomInfoSet(int num);
    void AlphaValueReset();
    void ActiveCheck();
    void SoundOn();
    bool Answering() const { return answer_.Running(); }

private:
    void Press(int lrNum);
    eng::Routine GameRoutine(int LRNum);
    eng::Routine FadeEffectOnOff(int type);
    // Runs a losing event; false when its key is empty (the turn goes on).
    bool Lose(const std::string& key, const std::string& name);
    void SetCaseColor(eng::Color c);
    eng::RoutineHandle answer_, fade_;
    eng::tween::Tween sequence_;
    eng::Ref<eng::AudioSource> source_;
};
