// The star-node chart: a tapped node lights its first light and sends a light
// along each of its rails; a neighbour activated earlier gains one light per
// visit. Cleared, tested every frame, once every node burns all its lights.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "minigames/framework/MiniGame.h"

class ConstellationRoutine;

// One star node: its lights, its own rail and its rails to neighbours.
class Constellation : public eng::Component {
    ENG_COMPONENT(Constellation)
public:
    eng::Ref<ConstellationRoutine> routine;
    std::vector<eng::Ref<eng::Object>> bigLight;
    std::vector<eng::Ref<eng::Object>> smallLight;
    std::vector<eng::Ref<eng::Object>> listRail;
    std::vector<int> nearCount;
    eng::Ref<eng::Object> rail;
    int maxCount = 1;
    SoundPack lightSound;
    bool startSet = false;
    eng::Vec3 originRailPos{};
    int nowCount = 0;
    bool gameClear = false;
    bool resetTween = false;

    void Fields(eng::FieldVisitor& v) override {
        v("routine", routine);
        v("bigLight", bigLight);
        v("smallLight", smallLight);
        v("listRail", listRail);
        v("nearCount", nearCount);
        v("rail", rail);
        v("maxCount", maxCount);
        v("lightSound", lightSound);
        v("startSet", startSet);
        v("originRailPos", originRailPos);
        v("nowCount", nowCount);
        v("gameClear", gameClear);
        v("resetTween", resetTween);
    }
    void Init();
    // The tap on a node not yet activated starts its activation.
    void TouchStart();
    // A visit along a rail: an activated node still missing lights gains one.
    void LightOnCheck();
    void ResetValue();
    void SoundOn();
    // The problems of this node's authored lists, for the board's load check.
    void CheckLists(class BoardCheck& check, size_t nodes) const;

private:
    eng::Routine FadeOut();
    void nearRailOn(size_t i);
    void rearRailOff(size_t i);
    void LightNext();
    void SetOutline(bool on);
    Constellation* Neighbour(size_t i) const;
    eng::Ref<eng::AudioSource> source_;
    eng::RoutineHandle running_;
    std::vector<size_t> litNeighbours_;
};

// The dispatcher: receives the taps and lets one activation run at a time.
class ConstellationRoutine : public eng::Component {
    ENG_COMPONENT(ConstellationRoutine)
public:
    eng::Ref<eng::Object> constellObj;
    std::vector<eng::Ref<eng::Object>> effectLine;
    SoundPack clickSound;
    std::vector<eng::Ref<Constellation>> constellations;
    bool clickCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("constellObj", constellObj);
        v("effectLine", effectLine);
        v("clickSound", clickSound);
        v("constellations", constellations);
        v("clickCheck", clickCheck);
    }
    void Init();
    // A node's button, with the node's index in `constellations`.
    void ClickCheck(int n);
    void ResetValue();
    void SoundOn();

private:
    eng::Ref<eng::AudioSource> source_;
};

class Mini_BrainConstellation : public MiniGame {
    ENG_COMPONENT(Mini_BrainConstellation)
public:
    eng::Ref<ConstellationRoutine> routine;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("routine", routine);
        v("IsFirstReset", IsFirstReset);
    }
    void OnFirstFrame() override { Init(); }
    void OnFrame() override { CheckGameClear(); }
    void OnDisable() override { ResetOnDisable(true); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};
