/*
 * Runs a timed board of levels, one trace at a time. Init checks the board, ties the figure to it
 * and shows the first level; StageStart lifts the pause. From there two events drive the play:
 * physics steps count realTime down to a failure, and the figure's contact with a sensor reaches
 * ChangeNextLevel, which refills the timer and shows the next trace or, after the last one, clears
 * the board. GamePause gates both, so it is set before either ending is announced.
 */
#include "minigames/action/walkers/Mini_Chase.h"

#include <cmath>

#include "minigames/action/shared/ShowList.h"
#include "minigames/framework/BoardCheck.h"
#include "engine/tween/TweenAnimation.h"
#include "minigames/framework/PieceSound.h"

ENG_REGISTER_COMPONENT(ChaseTraces, eng::Component);
ENG_REGISTER_COMPONENT(TraceSensor, eng::Component);
ENG_REGISTER_COMPONENT(Chaser, StickWalker);
ENG_REGISTER_COMPONENT(Mini_Chase, MiniGame)
    .Method("StageStart", &Mini_Chase::StageStart)
    .Method("SetGamePause", &Mini_Chase::SetGamePause)
    .Method("SetGameLevel", &Mini_Chase::SetGameLevel);

void ChaseTraces::ResetTrace() {
    showlist::All(TraceList, false);
    showlist::All(TraceMapList, false);
}

void ChaseTraces::ResetEndTrace() { showlist::All(TraceEndList, false); }

void ChaseTraces::SetEndTrace(int level) { showlist::At(TraceEndList, level, true); }

// Swaps the shown trace and map marker for those of the given level. End markers are left alone,
// so those of finished levels stay until ResetEndTrace. A level equal to Count() is the cleared
// state and changes nothing.
void ChaseTraces::SetGameLevel(int level) {
    if (level == Count()) return;
    ResetTrace();
    showlist::At(TraceList, level, true);
    showlist::At(TraceMapList, level, true);
}

void Chaser::OnContactEnter3D(const eng::Contact3D& c) {
    eng::Object* other = c.other.get();
    if (other && other->GetComponent<TraceSensor>() && chaseBase) chaseBase->ChangeNextLevel();
}

// The upper cap keeps the conversion to int in range, even for infinity. 5.25 splits into 5 and 25
// and reads "05.25"; 9.999 reads "09.99", because the hundredths are cut, not rounded.
std::string Mini_Chase::TimerText(float seconds) {
    if (!(seconds > 0)) seconds = 0;  // NaN and below zero read as zero
    if (seconds > 99999) seconds = 99999;
    const int whole = int(seconds);
    const int hundredths = int((seconds - float(whole)) * 100);
    return fmt::format("{:02d}.{:02d}", whole, hundredths);
}

Chaser* Mini_Chase::Player() const {
    eng::Object* p = objPlayer.get();
    return p ? p->GetComponent<Chaser>() : nullptr;
}

void Mini_Chase::OnFirstFrame() {
    ownSound_ = PieceSoundSource(object());
    Init();
}

void Mini_Chase::Init() {
    BoardCheck check(*this);
    check.Require(bool(Player()), "objPlayer carries no Chaser").Require(bool(chaseTraces), "chaseTraces is not set");
    if (ChaseTraces* t = chaseTraces.get()) {
        // One level number indexes all three lists, so their sizes have to agree.
        const size_t levels = t->TraceList.size();
        check.AtLeast("traces", levels, 1)
            .Exactly("trace map markers", t->TraceMapList.size(), levels)
            .Exactly("trace end markers", t->TraceEndList.size(), levels);
    }
    // With no time to start from, the first running step would already fail the board.
    check.Require(levelTime > 0, "levelTime is not above 0");
    check.Done();
    GameClear = GameSaved = false;
    GamePause = false;
    if (objUIStartBt) objUIStartBt->SetActive(!IsInert());
    if (minigameCamera) {
        minigameCamera->SetFollowingTarget(objPlayer.get());
        if (minigameCamera->viewType == EMiniGameCameraType::Perspective) minigameCamera->CalcBound();
    }
    // A chaseBase that is already set is kept. SaveOrigin has to come before BackToLevelOne, whose
    // ResetPlayer puts the figure back at its origin.
    if (Chaser* p = Player()) {
        if (!p->chaseBase) p->chaseBase = eng::Ref<Mini_Chase>(this);
        p->SaveOrigin();
    }
    BackToLevelOne();
    FinishInit();
}

void Mini_Chase::BackToLevelOne() {
    if (Chaser* p = Player()) p->ResetPlayer();
    if (ChaseTraces* t = chaseTraces.get()) {
        t->ResetTrace();
        t->ResetEndTrace();
    }
    realTime = levelTime;
    SetTimer(realTime);
    currentLevel = 0;
    SetGameLevel(0);
}

void Mini_Chase::OnDisable() {
    IsFirstReset = false;
    ResetOnDisable(false);
}

void Mini_Chase::StageStart() {
    // Until the board's own first deactivation has run, the button does nothing.
    if (IsFirstReset || IsInert() || !GamePause) return;
    if (objUIStartBt) objUIStartBt->SetActive(false);
    SetGamePause(false);
    SoundOn();
}

void Mini_Chase::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    SetGamePause(true);
    BackToLevelOne();
    if (objUIStartBt) objUIStartBt->SetActive(!IsInert());
}

void Mini_Chase::SetGamePause(bool pause) {
    if (Chaser* p = Player()) p->SetGamePause(pause);
    if (uIController) uIController->SetGamePause(pause);
    GamePause = pause;
}

void Mini_Chase::SetGameLevel(int level) {
    if (chaseTraces) chaseTraces->SetGameLevel(level);
}

void Mini_Chase::SetTimer(float seconds) {
    if (uiTimer) uiTimer->SetText(TimerText(seconds));
}

void Mini_Chase::SetTimerColor(const eng::Color& c) {
    // Called on every running step, so the colour is written only when it changes.
    if (uiTimer && !(uiTimer->color == c)) uiTimer->color = c;
}

void Mini_Chase::OnPhysicsStep() {
    if (GamePause || IsInert()) return;
    realTime -= world().time().fixedDeltaTime;
    if (realTime <= 0) {
        // Clamped and shown first, so the text ends on "00.00" and not on the last positive value.
        realTime = 0;
        SetTimer(0);
        SetGamePause(true);
        GameFailRoutine();
        return;
    }
    SetTimerColor(realTime <= warnigTime ? kWarnColor : kTimerColor);
    SetTimer(realTime);
}

// With three traces, a sensor met at level 2 sets end marker 2 and raises currentLevel to 3, which
// equals Count() and clears the board. Met at level 0, it moves on to level 1 with a full timer.
void Mini_Chase::ChangeNextLevel() {
    ChaseTraces* t = chaseTraces.get();
    // Only a running level ends: a sensor met while paused (a reset, a clear) counts for nothing.
    if (!t || GamePause || IsInert() || currentLevel >= t->Count()) return;
    t->SetEndTrace(currentLevel);
    ++currentLevel;
    if (t->IsClear(currentLevel)) {
        SetGamePause(true);
        CheckGameClear();
        return;
    }
    realTime = levelTime;
    if (uiTimer)
        if (auto* tween = uiTimer->GetComponent<eng::TweenAnimation>()) tween->Restart();
    SetTimer(levelTime);
    SetGameLevel(currentLevel);
    SoundOn();
}

void Mini_Chase::SoundOn() { PlayPieceSound(gunSound, ownSound_); }
