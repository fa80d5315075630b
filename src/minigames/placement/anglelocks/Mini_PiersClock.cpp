/*
 * Activation resets the clock and starts the tape, whose end event calls ReadyToPlay to unlock the
 * hands; with noEffect the reset unlocks them directly. CheckGameClear measures the hands, and a
 * full match either clears at once or opens the drawer and schedules GameClearCall. Each reset
 * cancels that pending call, and EndEffect keeps it from being scheduled twice.
 */
#include "minigames/placement/anglelocks/Mini_PiersClock.h"

#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/anglelocks/AngleLockParts.h"

ENG_REGISTER_COMPONENT(ClockHand, RotateObject).Method("SetPlay", &ClockHand::SetPlay);
ENG_REGISTER_COMPONENT(ClockTape, eng::Component)
    .Method("PlayTape", &ClockTape::PlayTape)
    .Method("ResetTape", &ClockTape::ResetTape)
    .Method("PlayTapeSound", &ClockTape::PlayTapeSound)
    .Method("AnimationEnd", &ClockTape::AnimationEnd);
ENG_REGISTER_COMPONENT(Mini_PiersClock, MiniGame)
    .Method("ForceReset", &Mini_PiersClock::ForceReset)
    .Method("ReadyToPlay", &Mini_PiersClock::ReadyToPlay)
    .Method("GameClearCall", &Mini_PiersClock::GameClearCall);

namespace {
// Must stay equal to the method name registered above, because Invoke and CancelInvoke are given
// just this string.
constexpr const char* kClearCall = "GameClearCall";
}

void ClockHand::OnCreate() {
    RotateObject::OnCreate();
    // Set after the base step, so that ResetRotate reaches the base reset only once that step has
    // run.
    created_ = true;
}

void ClockHand::ResetRotate() {
    IsPlay = false;
    // The clock's load-time activation comes before its hands are set up:
    // there is no start rotation to return to yet.
    if (!created_) return;
    RotateObject::ResetRotate();
    ownSource_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

void ClockHand::OnFrame() {
    if (!IsPlay) return;
    RotateObject::OnFrame();
    if (dragObject && dragObject->GetDragging()) {
        // Remembers the drag so that the first frame after letting go plays the sound, once per
        // drag.
        soundCheck = true;
    } else if (soundCheck) {
        soundCheck = false;
        SoundOn();
    }
}

void ClockHand::SoundOn() { PlayPieceSound(clockSound, ownSource_.get()); }

void ClockTape::PlayTape() {
    if (anim) anim->SetTrigger("Rotate");
}

void ClockTape::ResetTape() {
    if (anim) anim->SetTrigger("Reset");
}

void ClockTape::PlayTapeSound() {
    if (ClockBase) ClockBase->PlayTapeSound();
}

void ClockTape::AnimationEnd() {
    if (ClockBase) ClockBase->ReadyToPlay();
}

// Resetting the hand also clears its IsPlay, so it stays locked until ReadyToPlay runs again.
void RotateCorrect::Init() {
    if (rotObj) rotObj->ResetRotate();
    Correct = false;
}

void Mini_PiersClock::Init() {
    BoardCheck check(*this);
    std::vector<eng::Ref<ClockHand>> hands;
    for (auto& h : ClockHands) hands.push_back(h.rotObj);
    check.AtLeast("clock hands", ClockHands.size(), 1)
        .AllSet("clock hand", hands)
        .Require(noEffect || Tape, "the tape is not set (needed unless noEffect)")
        // Without its animator the tape never ends and the hands would never play.
        .Require(noEffect || !Tape || Tape->GetComponent<eng::Animator>(), "the tape has no animator");
    check.Done();
    GameClear = false;
    GameSaved = false;
    ForceReset();
    FinishInit();
}

void Mini_PiersClock::ShowDrawer(bool open) {
    ShowObject(objDrawerClose, !open);
    ShowObject(objDrawerOpen, open);
}

void Mini_PiersClock::ForceReset() {
    // A clear still pending from the drawer would record a solve that was undone.
    CancelInvoke(kClearCall);
    // Calls the base version by name: this class's own override would unlock the hands before the
    // tape has ended.
    MiniGame::ResetMiniGame();
    IsPlay = false;
    EndEffect = false;
    if (!noEffect) {
        ShowDrawer(false);
        if (Tape) Tape->ResetTape();
    }
    for (auto& h : ClockHands) h.Init();
    // Has to follow the loop above, which locks each hand it resets.
    if (noEffect) ReadyToPlay();
    GameClear = false;
}

void Mini_PiersClock::OnEnable() {
    ForceReset();
    MiniGame::OnEnable();
    // Comes after ForceReset, so the tape gets its Reset trigger before its Rotate trigger.
    if (!noEffect) PlayTape();
}

void Mini_PiersClock::PlayTape() {
    if (Tape) Tape->PlayTape();
}

void Mini_PiersClock::TapeSoundOn() {
    // Without the core the tape is silent: it has no source of its own.
    PlayPieceSound(tapeSound, nullptr);
}

void Mini_PiersClock::ReadyToPlay() {
    IsPlay = true;
    for (auto& h : ClockHands)
        if (h.rotObj) h.rotObj->SetPlay();
}

bool Mini_PiersClock::CorrectCheck() {
    bool all = true;
    for (auto& h : ClockHands) {
        // Evaluated before the && below, so a hand after the first miss still gets a fresh
        // Correct. With correctAngle 90 and correctOffset 5, a hand at 94.9 passes and one at 95
        // does not.
        h.Correct = h.rotObj && WithinAngle(h.rotObj->transform().Rotation(), h.correctAngle, h.correctOffset);
        all = all && h.Correct;
    }
    return all;
}

void Mini_PiersClock::CheckGameClear() {
    if (IsInert()) return;
    if (!CorrectCheck()) {
        GameClear = false;
        return;
    }
    GameClear = true;
    if (noEffect) GameClearCall();
    else ClearEffect();
}

void Mini_PiersClock::ClearEffect() {
    // A second check during the half-second wait ends here instead of scheduling another clear.
    if (EndEffect) return;
    EndEffect = true;
    ShowDrawer(true);
    Invoke(kClearCall, 0.5f);
}

void Mini_PiersClock::GameClearCall() {
    // Asked again because half a second may have passed since CheckGameClear asked.
    if (IsInert()) return;
    // The rule was met half a second ago; the clear line and the record come now, together.
    GameClear = false;
    if (RecordClear()) MiniGame::CheckGameClear();
}

// Unlike ForceReset this leaves the tape alone and unlocks the hands at once, so the player can
// retry without the intro. ReadyToPlay must stay after the loop that locks them.
void Mini_PiersClock::ResetMiniGame() {
    CancelInvoke(kClearCall);
    MiniGame::ResetMiniGame();
    if (!noEffect) ShowDrawer(false);
    EndEffect = false;
    for (auto& h : ClockHands) h.Init();
    GameClear = false;
    ReadyToPlay();
}
