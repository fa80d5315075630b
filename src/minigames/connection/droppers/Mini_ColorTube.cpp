/*
 * Plays a colour mixing game in which a dropper carries colour from three source tubes into a
 * result tube and then draws up the mix. Buttons only set animator triggers, while Draw, Drop and
 * ResultSignal change the tubes, the held colour and the visible liquid. The result tube takes two
 * drops, and its state decides which button works. The game is solved when the dropper holds
 * green, and a reset puts tubes and dropper back together.
 */
#include "minigames/connection/droppers/Mini_ColorTube.h"

#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(ColorTube, eng::Component);
ENG_REGISTER_COMPONENT(ResultTube, eng::Component);
ENG_REGISTER_COMPONENT(Spuit, eng::Component)
    .Method("BlueSpuit", &Spuit::BlueSpuit)
    .Method("RedSpuit", &Spuit::RedSpuit)
    .Method("YellowSpuit", &Spuit::YellowSpuit)
    .Method("ResultSpuit", &Spuit::ResultSpuit)
    .Method("ActionOn", &Spuit::ActionOn)
    .Method("ActionOff", &Spuit::ActionOff)
    .Method("BlueSignal", &Spuit::BlueSignal)
    .Method("RedSignal", &Spuit::RedSignal)
    .Method("YellowSignal", &Spuit::YellowSignal)
    .Method("ResultBlueSignal", &Spuit::ResultBlueSignal)
    .Method("ResultRedSignal", &Spuit::ResultRedSignal)
    .Method("ResultYellowSignal", &Spuit::ResultYellowSignal)
    .Method("ResultSignal", &Spuit::ResultSignal)
    .Method("CheckGameClear", &Spuit::CheckGameClear);
ENG_REGISTER_COMPONENT(Mini_ColorTube, MiniGame);

namespace {
void Trigger(const eng::Ref<eng::Animator>& a, const char* name) {
    if (a) a->SetTrigger(name);
}
}  // namespace

void RestAnimator(eng::Animator* a) {
    // A clip cut off by a reset must not raise its remaining events on the
    // next frame: the dropper goes straight to its resting state.
    if (!a || a->states.empty() || a->IsTag("Idle")) return;
    a->Play(a->defaultState.empty() ? a->states.front().name : a->defaultState);
}

// ---- source tube -----------------------------------------------------------

void ColorTube::Init() { ChangeState(ETubeState_Mini::Reset); }

// A source tube gives two draws, Reset to Half to Empty; a further draw changes nothing.
void ColorTube::SpuitColor() {
    if (currentState == ETubeState_Mini::Reset) ChangeState(ETubeState_Mini::Half);
    else if (currentState == ETubeState_Mini::Half) ChangeState(ETubeState_Mini::Empty);
}

void ColorTube::ChangeState(ETubeState_Mini state) {
    currentState = state;
    // The trigger carries the enum's own name, so renaming a state value would break the link to
    // the animator.
    Trigger(anim, std::string(eng::EnumName(state)).c_str());
}

// ---- result tube -----------------------------------------------------------

void ResultTube::Init() {
    currentColor = prevColor = ETubeColor_Mini::None;
    // This tube runs the other way from the sources: it starts at Empty, and Reset is its full
    // state.
    currentState = ETubeState_Mini::Empty;
    for (auto& a : originColorList) Trigger(a, "Reset");
    for (auto& a : mixColorList) Trigger(a, "Reset");
}

// The first drop leads to Half and the second to Reset, after which drops are ignored. The old
// colour is saved before mixing because the animation step needs both. Blue then red gives
// prevColor Blue and currentColor Puple.
void ResultTube::AddColor(ETubeColor_Mini added) {
    if (currentState == ETubeState_Mini::Reset) return;
    if (currentState == ETubeState_Mini::Empty) currentState = ETubeState_Mini::Half;
    else if (currentState == ETubeState_Mini::Half) currentState = ETubeState_Mini::Reset;
    prevColor = currentColor;
    currentColor = MixColor(currentColor, added);
    AnimationProcess();
}

eng::Animator* ResultTube::AnimatorOf(ETubeColor_Mini c) const {
    const int i = static_cast<int>(c);
    if (IsPrimary(c)) return i < static_cast<int>(originColorList.size()) ? originColorList[i].get() : nullptr;
    // Mixed colours are numbered 3 to 5 but listed from 0, so Orange, 4, is entry 1. None gives no
    // animator.
    const int m = i - 3;
    if (c != ETubeColor_Mini::None && m >= 0 && m < static_cast<int>(mixColorList.size())) return mixColorList[m].get();
    return nullptr;
}

void ResultTube::AnimationProcess() {
    auto fire = [](eng::Animator* a, const char* t) {
        if (a) a->SetTrigger(t);
    };
    // Three cases: a first drop, a second drop of the same colour, and a second drop that made a
    // mix. The mix fires Full on the first colour's animator as well as on its own.
    if (IsPrimary(currentColor) && currentState == ETubeState_Mini::Half) {
        fire(AnimatorOf(currentColor), "Half");
    } else if (IsPrimary(currentColor) && currentState == ETubeState_Mini::Reset) {
        fire(AnimatorOf(currentColor), "OnFull");
    } else if (!IsPrimary(currentColor) && currentColor != ETubeColor_Mini::None && currentState == ETubeState_Mini::Reset) {
        if (IsPrimary(prevColor)) fire(AnimatorOf(prevColor), "Full");
        fire(AnimatorOf(currentColor), "Full");
    }
}

void ResultTube::SpuitColor() {
    // Only the state changes; the colour stays, since ResultSignal reads it right after this call.
    currentState = ETubeState_Mini::End;
    if (eng::Animator* a = AnimatorOf(currentColor)) a->SetTrigger("Spuit");
}

// ---- dropper ---------------------------------------------------------------

void Spuit::Init() {
    ResetColorObject();
    // The held colour goes with the liquid: a dropper put back holds nothing.
    currentColor = ESpuitColor_Mini::None;
    Trigger(anim, "Reset");
    RestAnimator(anim.get());
    // The source is made on the first call and kept through later resets.
    if (!source_) source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
    IsAction = false;
}

void Spuit::ResetColorObject() {
    for (auto& o : colorObject) ShowIfSet(o, false);
}

// Both signs of rest are required, the Idle tag and a clear IsAction, so a press during a running
// action is ignored.
bool Spuit::Ready() const {
    if (BoardIsInert(object()) || !anim || !resultTube) return false;
    return anim->IsTag("Idle") && !IsAction;
}

// Works only until the result tube is full, whereas ResultSpuit works only from then on, so the
// two kinds of button never compete.
void Spuit::ColorButton(const char* trigger) {
    if (!resultTube || resultTube->IsGameEnd() || resultTube->IsFullFilled()) return;
    if (!Ready()) return;
    anim->SetTrigger(trigger);
}

void Spuit::ResultSpuit() {
    if (!resultTube || resultTube->IsGameEnd() || !resultTube->IsFullFilled()) return;
    if (!Ready()) return;
    anim->SetTrigger("ResultSpuit");
}

// The number serves as both tube index and colour: 0 blue, 1 red, 2 yellow. Only the upper end is
// checked, so it must not be negative.
void Spuit::Draw(int tube) {
    if (tube < static_cast<int>(colorTubeList.size()) && colorTubeList[tube]) colorTubeList[tube]->SpuitColor();
    currentColor = static_cast<ESpuitColor_Mini>(tube);
    Show(tube);
    SoundOn();
}

// Any colour other than blue or red is added as yellow, so callers must pass a primary.
void Spuit::Drop(ETubeColor_Mini c) {
    if (resultTube) {
        if (c == ETubeColor_Mini::Blue) resultTube->AddBlueColor();
        else if (c == ETubeColor_Mini::Red) resultTube->AddRedColor();
        else resultTube->AddYellowColor();
    }
    ResetColorObject();
    currentColor = ESpuitColor_Mini::None;
    SoundOn();
}

void Spuit::ResultSignal() {
    if (!resultTube) return;
    resultTube->SpuitColor();
    // The cast through int relies on the tube and dropper enums having equal numbers for equal
    // colours.
    currentColor = static_cast<ESpuitColor_Mini>(static_cast<int>(resultTube->GetResultColor()));
    Show(static_cast<int>(currentColor));
    SoundOn();
}

// Only switches a liquid on; hiding the former one is the task of ResetColorObject. None, 6, lies
// past the six entries and shows nothing.
void Spuit::Show(int colour) {
    if (colour >= 0 && colour < static_cast<int>(colorObject.size())) ShowIfSet(colorObject[colour], true);
}

void Spuit::CheckGameClear() {
    if (ColorBase) ColorBase->CheckGameClear();
}

void Spuit::SoundOn() { PlayPieceSound(tubeSound, source_.get()); }

// ---- the game --------------------------------------------------------------

void Mini_ColorTube::Init() {
    BoardCheck check(*this);
    check.Exactly("testTubeList", testTubeList.size(), 3).AllSet("testTubeList", testTubeList);
    check.Require(static_cast<bool>(spuit), "spuit is not set").Require(static_cast<bool>(resultTube), "resultTube is not set");
    if (spuit) {
        check.Exactly("colorTubeList", spuit->colorTubeList.size(), 3).AllSet("colorTubeList", spuit->colorTubeList);
        // Six liquids are needed, one for each primary and each mix, because Show uses the
        // colour's number as the index.
        check.Exactly("colorObject", spuit->colorObject.size(), 6);
        check.Require(static_cast<bool>(spuit->anim), "the dropper's anim is not set");
    }
    if (resultTube) {
        check.Exactly("originColorList", resultTube->originColorList.size(), 3);
        check.Exactly("mixColorList", resultTube->mixColorList.size(), 3);
    }
    check.Done();
    // The dropper passes its clear check on through this link, so it is filled in when the scene
    // left it unset.
    if (spuit && !spuit->ColorBase) spuit->ColorBase = eng::Ref<Mini_ColorTube>(this);
    ForceResetMiniGame();
    FinishInit();
    for (auto& t : testTubeList)
        if (t) t->RegistResultTube(resultTube.get());
}

// Does not ask whether the dropper is busy; Spuit::Init cuts off a running clip itself.
void Mini_ColorTube::ForceResetMiniGame() {
    MiniGame::ResetMiniGame();
    for (auto& t : testTubeList)
        if (t) t->Init();
    if (resultTube) resultTube->Init();
    if (spuit) spuit->Init();
    GameClear = false;
}

void Mini_ColorTube::CheckGameClear() {
    if (IsInert() || !spuit) return;
    // Judges what the dropper holds, not the tube, so the mix must be drawn up first. One blue and
    // one yellow drop, in either order, make green.
    if (spuit->currentColor != ESpuitColor_Mini::Green) return;
    FinishCheck(true);
}
