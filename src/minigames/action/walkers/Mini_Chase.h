// The chase: the figure is steered along each level's trace on the ground
// and must reach its end before the level's timer runs out; the end of the
// last trace clears the board, a timer at zero fails it back to level 1.
#pragma once
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/ui/Text.h"
#include "minigames/action/shared/StickWalker.h"
#include "minigames/framework/MiniGame.h"

class ChaseTraces : public eng::Component {
    ENG_COMPONENT(ChaseTraces)
public:
    std::vector<eng::Ref<eng::Object>> TraceList, TraceMapList, TraceEndList;

    void Fields(eng::FieldVisitor& v) override {
        v("TraceList", TraceList);
        v("TraceMapList", TraceMapList);
        v("TraceEndList", TraceEndList);
    }
    int Count() const { return int(TraceList.size()); }
    void ResetTrace();
    void ResetEndTrace();
    void SetEndTrace(int level);
    void SetGameLevel(int level);
    bool IsClear(int level) const { return level == Count(); }
};

// Marks the trigger volume at the end of a trace.
class TraceSensor : public eng::Component {
    ENG_COMPONENT(TraceSensor)
};

class Mini_Chase;

class Chaser : public StickWalker {
    ENG_COMPONENT(Chaser)
public:
    eng::Ref<Mini_Chase> chaseBase;

    void Fields(eng::FieldVisitor& v) override {
        StickWalker::Fields(v);
        v("chaseBase", chaseBase);
    }
    void OnContactEnter3D(const eng::Contact3D& c) override;
};

class Mini_Chase : public MiniGame {
    ENG_COMPONENT(Mini_Chase)
public:
    static constexpr eng::Color kWarnColor{0.784f, 0.282f, 0.227f, 1};  // the palette's red
    static constexpr eng::Color kTimerColor{0.98f, 0.969f, 0.941f, 1};  // the palette's white

    eng::Ref<eng::Object> objPlayer;
    eng::Ref<eng::Object> objUIStartBt;
    bool GamePause = false;
    eng::Ref<ChaseTraces> chaseTraces;
    int currentLevel = 0;
    float levelTime = 30;
    float warnigTime = 5;
    eng::Ref<eng::Text> uiTimer;
    float realTime = 0;
    SoundPack gunSound;
    eng::Ref<UIController> uIController;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("objPlayer", objPlayer);
        v("objUIStartBt", objUIStartBt);
        v("chaseTraces", chaseTraces);
        v("levelTime", levelTime);
        v("warnigTime", warnigTime);
        v("uiTimer", uiTimer);
        v("gunSound", gunSound);
        v("uIController", uIController);
    }
    void OnFirstFrame() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    void Init();
    void StageStart();
    void ResetMiniGame() override;
    // The end of the last trace: the clear is recorded without a test.
    void CheckGameClear() override {
        if (RecordClear()) MiniGame::CheckGameClear();
    }
    void SetGamePause(bool pause);
    void SetGameLevel(int level);
    void SetTimer(float seconds);
    void ChangeNextLevel();
    void SoundOn();
    // "SS.hh": whole seconds in at least two digits, then truncated hundredths.
    static std::string TimerText(float seconds);

private:
    Chaser* Player() const;
    // The figure at its origin, level 1 shown, every end marker hidden, a full timer.
    void BackToLevelOne();
    void SetTimerColor(const eng::Color& c);
    eng::AudioSource* ownSound_ = nullptr;
};
