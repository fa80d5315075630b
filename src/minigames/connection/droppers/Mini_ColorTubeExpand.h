// The expanded dropper game: no source tubes, drops counted per primary in
// a result tube without limit, fourteen colours, cleared when the dropper
// holds YellowGreen.
#pragma once
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "minigames/connection/droppers/ColorTables.h"
#include "minigames/connection/droppers/DropperGame.h"

// Declared ahead because SpuitExpand holds a reference to the game, while the game in turn holds
// the dropper.
class Mini_ColorTubeExpand;

class ColorTubeExpand : public eng::Component {
    ENG_COMPONENT(ColorTubeExpand)
};

// Keeps the mixture as counts of each primary and recomputes the colour from them after every
// drop. The order of drops therefore doesn't matter: red then blue gives the same colour as blue
// then red.
class ResultTubeExpand : public eng::Component {
    ENG_COMPONENT(ResultTubeExpand)
public:
    EColorTableExpand currentColor = EColorTableExpand::None;
    // Not among the visited fields, unlike currentColor and resultCount; Init sets all three back
    // together so that they agree.
    DropCounts vecColor;
    eng::Ref<eng::SpriteRenderer> resultRenderer;
    int resultCount = 0;
    // One effect per drop, in order of falling; the board check asks for exactly three, all set.
    std::vector<eng::Ref<eng::ParticleSystem>> psEffct;
    // Particle materials by primary: square for yellow, circle for red, triangle for blue.
    std::string matSquare, matCircle, matTriangle;

    void Fields(eng::FieldVisitor& v) override {
        v("currentColor", currentColor);
        v("resultRenderer", resultRenderer);
        v("resultCount", resultCount);
        v("psEffct", psEffct);
        v("matSquare", matSquare);
        v("matCircle", matCircle);
        v("matTriangle", matTriangle);
    }
    void Init();
    void AddBlueColor();
    void AddRedColor();
    void AddYellowColor();
    EColorTableExpand GetResultColor() const { return currentColor; }
    void StopTween() { tween_.Kill(); }

private:
    void CalcResultColor(const std::string& material);
    void ColorAnim();
    // Kept so that Init and StopTween can end a fade that is still running.
    eng::tween::Tween tween_;
};

class SpuitExpand : public eng::Component {
    ENG_COMPONENT(SpuitExpand)
public:
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::Object> objColorObject;
    eng::Ref<ResultTubeExpand> resultTube;
    SoundPack tubeSound;
    // True between ActionOn and ActionOff. Button refuses presses meanwhile, and the game reports
    // it through DropperActs.
    bool IsAction = false;
    eng::Ref<Mini_ColorTubeExpand> ColorBase;
    // What the dropper holds, None when empty. Hold and ResetColorObject change it together with
    // the tint of objColorObject, so the two stay in step.
    EColorTableExpand currentColor = EColorTableExpand::None;

    void Fields(eng::FieldVisitor& v) override {
        v("anim", anim);
        v("objColorObject", objColorObject);
        v("resultTube", resultTube);
        v("tubeSound", tubeSound);
        v("IsAction", IsAction);
        v("ColorBase", ColorBase);
        v("currentColor", currentColor);
    }
    void Init();
    void ResetColorObject();
    bool IsActing() const { return IsAction; }

    // Each button passes its own name as the animator trigger, so the animator needs triggers
    // spelled exactly like this.
    void BlueSpuit() { Button("BlueSpuit"); }
    void RedSpuit() { Button("RedSpuit"); }
    void YellowSpuit() { Button("YellowSpuit"); }
    void ResultSpuit() { Button("ResultSpuit"); }
    void ActionOn() { IsAction = true; }
    void ActionOff() { IsAction = false; }
    void BlueSignal() { Hold(EColorTableExpand::Blue); }
    void RedSignal() { Hold(EColorTableExpand::Red); }
    void YellowSignal() { Hold(EColorTableExpand::Yellow); }
    void ResultBlueSignal();
    void ResultRedSignal();
    void ResultYellowSignal();
    void ResultSignal();
    void CheckGameClear();

private:
    void Button(const char* trigger);
    void Hold(EColorTableExpand c);
    void AfterDrop();
    void SoundOn();
    // Fetched on the first Init and reused by later resets.
    eng::Ref<eng::AudioSource> source_;
};

class Mini_ColorTubeExpand : public DropperGame {
    ENG_COMPONENT(Mini_ColorTubeExpand)
public:
    eng::Ref<SpuitExpand> spuit;
    eng::Ref<ResultTubeExpand> resultTube;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("spuit", spuit);
        v("resultTube", resultTube);
    }
    void OnFirstFrame() override { Init(); }
    void Init();
    // Leaving and entering: the board back, the recorded clear kept.
    void ForceResetMiniGame() override;
    void CheckGameClear() override;

protected:
    // A game without a dropper counts as idle.
    bool DropperActs() const override { return spuit && spuit->IsActing(); }
};
