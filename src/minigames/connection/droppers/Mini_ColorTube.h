// The colour-mixing dropper game: three source tubes, a result tube of two
// drops and a dropper worked by four buttons. A button only fires the
// dropper's clip; the clip's events draw, drop and test. Cleared when the
// dropper holds Green.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "minigames/connection/droppers/ColorTables.h"
#include "minigames/connection/droppers/DropperGame.h"

class ResultTube;
class Mini_ColorTube;

// Puts a dropper's animator in its resting (first or default) state at once.
void RestAnimator(eng::Animator* a);

// A source tube: full, one draw taken, two draws taken.
class ColorTube : public eng::Component {
    ENG_COMPONENT(ColorTube)
public:
    ETubeColor_Mini tubeColor = ETubeColor_Mini::None;
    eng::Ref<eng::Animator> anim;
    ETubeState_Mini currentState = ETubeState_Mini::Reset;
    eng::Ref<ResultTube> resultTube;

    void Fields(eng::FieldVisitor& v) override {
        v("tubeColor", tubeColor);
        v("anim", anim);
        v("currentState", currentState);
        v("resultTube", resultTube);
    }
    void Init();
    void RegistResultTube(ResultTube* tube) { resultTube = eng::Ref<ResultTube>(tube); }
    // One draw: full to half, half to empty.
    void SpuitColor();
    void ChangeState(ETubeState_Mini state);
};

// The result tube: empty, one drop (Half), two drops (Reset: full), drawn (End).
class ResultTube : public eng::Component {
    ENG_COMPONENT(ResultTube)
public:
    std::vector<eng::Ref<eng::Animator>> originColorList;
    std::vector<eng::Ref<eng::Animator>> mixColorList;
    ETubeColor_Mini currentColor = ETubeColor_Mini::None;
    ETubeColor_Mini prevColor = ETubeColor_Mini::None;
    ETubeState_Mini currentState = ETubeState_Mini::Empty;

    void Fields(eng::FieldVisitor& v) override {
        v("originColorList", originColorList);
        v("mixColorList", mixColorList);
        v("currentColor", currentColor);
        v("prevColor", prevColor);
        v("currentState", currentState);
    }
    void Init();
    bool IsFullFilled() const { return currentState == ETubeState_Mini::Reset; }
    bool IsGameEnd() const { return currentState == ETubeState_Mini::End; }
    ETubeColor_Mini GetResultColor() const { return currentColor; }
    // Draws the mixture: the tube is ended.
    void SpuitColor();
    void AddBlueColor() { AddColor(ETubeColor_Mini::Blue); }
    void AddRedColor() { AddColor(ETubeColor_Mini::Red); }
    void AddYellowColor() { AddColor(ETubeColor_Mini::Yellow); }

private:
    void AddColor(ETubeColor_Mini added);
    void AnimationProcess();
    eng::Animator* AnimatorOf(ETubeColor_Mini c) const;
};

// The dropper: its clips raise the events below.
class Spuit : public eng::Component {
    ENG_COMPONENT(Spuit)
public:
    std::vector<eng::Ref<ColorTube>> colorTubeList;
    eng::Ref<eng::Animator> anim;
    std::vector<eng::Ref<eng::Object>> colorObject;
    eng::Ref<ResultTube> resultTube;
    SoundPack tubeSound;
    ESpuitColor_Mini currentColor = ESpuitColor_Mini::None;
    bool IsAction = false;
    eng::Ref<Mini_ColorTube> ColorBase;

    void Fields(eng::FieldVisitor& v) override {
        v("colorTubeList", colorTubeList);
        v("anim", anim);
        v("colorObject", colorObject);
        v("resultTube", resultTube);
        v("tubeSound", tubeSound);
        v("currentColor", currentColor);
        v("IsAction", IsAction);
        v("ColorBase", ColorBase);
    }
    void Init();
    void ResetColorObject();
    bool IsActing() const { return IsAction; }

    // The four buttons.
    void BlueSpuit() { ColorButton("BlueSpuit"); }
    void RedSpuit() { ColorButton("RedSpuit"); }
    void YellowSpuit() { ColorButton("YellowSpuit"); }
    void ResultSpuit();
    // Clip events.
    void ActionOn() { IsAction = true; }
    void ActionOff() { IsAction = false; }
    void BlueSignal() { Draw(0); }
    void RedSignal() { Draw(1); }
    void YellowSignal() { Draw(2); }
    void ResultBlueSignal() { Drop(ETubeColor_Mini::Blue); }
    void ResultRedSignal() { Drop(ETubeColor_Mini::Red); }
    void ResultYellowSignal() { Drop(ETubeColor_Mini::Yellow); }
    void ResultSignal();
    void CheckGameClear();

private:
    bool Ready() const;
    void ColorButton(const char* trigger);
    void Draw(int tube);
    void Drop(ETubeColor_Mini c);
    void Show(int colour);
    void SoundOn();
    eng::Ref<eng::AudioSource> source_;
};

class Mini_ColorTube : public DropperGame {
    ENG_COMPONENT(Mini_ColorTube)
public:
    std::vector<eng::Ref<ColorTube>> testTubeList;
    eng::Ref<Spuit> spuit;
    eng::Ref<ResultTube> resultTube;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("testTubeList", testTubeList);
        v("spuit", spuit);
        v("resultTube", resultTube);
    }
    void OnFirstFrame() override { Init(); }
    void Init();
    // Leaving and entering: the board back, the recorded clear kept.
    void ForceResetMiniGame() override;
    void CheckGameClear() override;

protected:
    bool DropperActs() const override { return spuit && spuit->IsActing(); }
};
