/*
 * Runs a colour-mixing game in which a button press only sets an animator trigger. The methods
 * registered by name then fill the dropper, let a drop fall into the result tube, draw the mixture
 * back up and test for the clear. The tube works out its colour from drop counts, the dropper
 * holds one colour at a time, and the win is judged on the dropper. Init and a forced reset bring
 * both back to empty.
 */
#include "minigames/connection/droppers/Mini_ColorTubeExpand.h"

#include "minigames/connection/droppers/Mini_ColorTube.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(ColorTubeExpand, eng::Component);
ENG_REGISTER_COMPONENT(ResultTubeExpand, eng::Component);
// Nothing here calls the signal methods directly; they are reached by these names, so renaming one
// means changing whatever refers to it by string.
ENG_REGISTER_COMPONENT(SpuitExpand, eng::Component)
    .Method("BlueSpuit", &SpuitExpand::BlueSpuit)
    .Method("RedSpuit", &SpuitExpand::RedSpuit)
    .Method("YellowSpuit", &SpuitExpand::YellowSpuit)
    .Method("ResultSpuit", &SpuitExpand::ResultSpuit)
    .Method("ActionOn", &SpuitExpand::ActionOn)
    .Method("ActionOff", &SpuitExpand::ActionOff)
    .Method("BlueSignal", &SpuitExpand::BlueSignal)
    .Method("RedSignal", &SpuitExpand::RedSignal)
    .Method("YellowSignal", &SpuitExpand::YellowSignal)
    .Method("ResultBlueSignal", &SpuitExpand::ResultBlueSignal)
    .Method("ResultRedSignal", &SpuitExpand::ResultRedSignal)
    .Method("ResultYellowSignal", &SpuitExpand::ResultYellowSignal)
    .Method("ResultSignal", &SpuitExpand::ResultSignal)
    .Method("CheckGameClear", &SpuitExpand::CheckGameClear);
ENG_REGISTER_COMPONENT(Mini_ColorTubeExpand, MiniGame);

// ---- result tube -----------------------------------------------------------

void ResultTubeExpand::Init() {
    // Killed before the colour is cleared, or a fade still running would go on writing over the
    // transparent start colour.
    tween_.Kill();
    currentColor = EColorTableExpand::None;
    vecColor = {};
    if (resultRenderer) resultRenderer->color = {1, 1, 1, 0};
    resultCount = 0;
    for (auto& ps : psEffct)
        if (ps) ps->Stop(true);
}

void ResultTubeExpand::AddRedColor() {
    ++vecColor.red;
    CalcResultColor(matCircle);
}
void ResultTubeExpand::AddYellowColor() {
    ++vecColor.yellow;
    CalcResultColor(matSquare);
}
void ResultTubeExpand::AddBlueColor() {
    ++vecColor.blue;
    CalcResultColor(matTriangle);
}

// Counts the drop first, so drop 2 plays psEffct[1]. From the fourth drop on no effect plays, but
// the colour is still mixed. The caller must have raised its primary in vecColor already, since
// the mixture is read from there.
void ResultTubeExpand::CalcResultColor(const std::string& material) {
    ++resultCount;
    if (resultCount <= 3 && resultCount <= static_cast<int>(psEffct.size()) && psEffct[resultCount - 1]) {
        eng::ParticleSystem& ps = *psEffct[resultCount - 1];
        ps.material = material;
        ps.Play();
    }
    currentColor = GetVectorColor(vecColor);
    ColorAnim();
}

void ResultTubeExpand::ColorAnim() {
    if (!resultRenderer) return;
    tween_ = eng::tween::ColorTo(*resultRenderer, GetRGBColor(static_cast<int>(currentColor)), 0.2f);
}

// ---- dropper ---------------------------------------------------------------

void SpuitExpand::Init() {
    ResetColorObject();
    if (anim) anim->SetTrigger("Reset");
    RestAnimator(anim.get());
    if (!source_) source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
    // A reset can cut a clip off before its ActionOff event; left true, this flag would block the
    // buttons.
    IsAction = false;
}

void SpuitExpand::ResetColorObject() {
    currentColor = EColorTableExpand::None;
    if (objColorObject)
        if (auto* s = objColorObject->GetComponent<eng::SpriteRenderer>()) s->color = {1, 1, 1, 0};
}

// A press is dropped, not queued, unless the dropper rests. IsAction rises only when ActionOn is
// called, so the tag test also covers an animator that has left Idle before then.
void SpuitExpand::Button(const char* trigger) {
    if (BoardIsInert(object()) || !anim || !anim->IsTag("Idle") || IsAction) return;
    anim->SetTrigger(trigger);
}

void SpuitExpand::Hold(EColorTableExpand c) {
    currentColor = c;
    if (objColorObject)
        if (auto* s = objColorObject->GetComponent<eng::SpriteRenderer>()) s->color = GetRGBColor(static_cast<int>(c));
    SoundOn();
}

// The drop's colour comes from which signal is raised, not from currentColor, so the clip must
// match what the dropper was filled with.
void SpuitExpand::ResultBlueSignal() {
    if (resultTube) resultTube->AddBlueColor();
    AfterDrop();
}
void SpuitExpand::ResultRedSignal() {
    if (resultTube) resultTube->AddRedColor();
    AfterDrop();
}
void SpuitExpand::ResultYellowSignal() {
    if (resultTube) resultTube->AddYellowColor();
    AfterDrop();
}

void SpuitExpand::AfterDrop() {
    ResetColorObject();
    SoundOn();
}

void SpuitExpand::ResultSignal() {
    // Drawing copies the mixture's colour and leaves the tube's counts alone, so later drops add
    // to the same mixture.
    if (resultTube) Hold(resultTube->GetResultColor());
}

void SpuitExpand::CheckGameClear() {
    if (ColorBase) ColorBase->CheckGameClear();
}

void SpuitExpand::SoundOn() { PlayPieceSound(tubeSound, source_.get()); }

// ---- the game --------------------------------------------------------------

void Mini_ColorTubeExpand::Init() {
    BoardCheck check(*this);
    check.Require(static_cast<bool>(spuit), "spuit is not set").Require(static_cast<bool>(resultTube), "resultTube is not set");
    if (spuit) check.Require(static_cast<bool>(spuit->anim), "the dropper's anim is not set");
    if (resultTube) check.Exactly("psEffct", resultTube->psEffct.size(), 3).AllSet("psEffct", resultTube->psEffct);
    check.Done();
    // Without this link the dropper's CheckGameClear would do nothing.
    if (spuit && !spuit->ColorBase) spuit->ColorBase = eng::Ref<Mini_ColorTubeExpand>(this);
    ForceResetMiniGame();
    FinishInit();
}

void Mini_ColorTubeExpand::ForceResetMiniGame() {
    MiniGame::ResetMiniGame();
    if (resultTube) resultTube->Init();
    if (spuit) spuit->Init();
    GameClear = false;
}

void Mini_ColorTubeExpand::CheckGameClear() {
    if (IsInert() || !spuit) return;
    // The three primaries never pass this test, so the mixture must have been drawn by
    // ResultSignal and still be held: a drop or a reset sets the colour to None.
    if (spuit->currentColor != EColorTableExpand::YellowGreen) return;
    FinishCheck(true);
}
