/*
 * Drives the cuts from one to the next and records the clear at the end. A piece calls FadeScreen,
 * which starts RunChange; that waits for the virtual FadeOut, and an override must call
 * TakeNextCut to move nowCutCount on. The flags changing_, leaving_ and pending_ decide whether a
 * further request is dropped or kept, and leaving_ falls in TakeNextCut, the moment the new cut's
 * piece may speak.
 */
#include "minigames/action/montages/shared/Montage.h"

#include <algorithm>

#include "core/QMCore.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/GameUI.h"

ENG_REGISTER_COMPONENT(Montage, MiniGame).Method("FadeScreen", &Montage::FadeScreen);

namespace {
constexpr float kFastGears = 8, kMidGears = 5, kSlowGears = 2;

// One frame's step of a ramp over `seconds`; a ramp of no length is done at once.
float RampStep(float dt, float seconds) { return seconds > 0 ? dt / seconds : 1.0f; }
}  // namespace

// Only the index is set here, while the board's references and the subclass's own demands go
// through one check before FinishInit.
void Montage::Init() {
    nowCutCount = 0;
    BoardCheck check(*this);
    check.AtLeast("cuts", cutObj.size(), 1).AllSet("cut", cutObj);
    check.Require(fadeObj && fadeObj->GetComponent<eng::SpriteRenderer>(), "the cover (fadeObj) has no sprite");
    check.Require(static_cast<bool>(gearSet), "gearSet is not set").Require(static_cast<bool>(planetSet), "planetSet is not set");
    CheckCuts(check);
    check.Done();
    FinishInit();
}

void Montage::OnEnable() {
    if (!IsInert()) StartFirstCut();
    if (gearSet) gearSet->GearStart();
    if (planetSet) planetSet->PlanetStart();
    // Taken before the base call, so the test below uses the value at entry even if the base
    // changes the flag.
    const bool entry = IsFirstEnable;
    MiniGame::OnEnable();
    // A montage is left only once cleared: its exit shows from then on (ManualSetting hid it).
    if (entry && GameSaved)
        if (GameUI* ui = GameUI::instance.get()) ui->SetExitBtn(true);
}

void Montage::OnDisable() {
    // The change routine ended with the object; nothing may wait for it.
    changing_ = leaving_ = pending_ = false;
    if (!IsFirstReset) {
        if (planetSet) planetSet->PlanetEnd();
        if (gearSet) gearSet->GearEnd();
    }
    ResetOnDisable(true);
}

void Montage::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    GameClear = false;
}

void Montage::CheckGameClear() {
    if (IsInert()) return;
    if (!LastCutDone()) {
        // The clear is withdrawn if the last piece is not done, and nothing is recorded.
        GameClear = false;
        return;
    }
    if (!RecordClear()) return;
    if (GameUI* ui = GameUI::instance.get()) ui->SetExitBtn(true);
    MiniGame::CheckGameClear();
}

eng::Object* Montage::Cut(int i) const {
    if (i < 0 || i >= static_cast<int>(cutObj.size())) return nullptr;
    return cutObj[i].get();
}

void Montage::FadeScreen() {
    if (IsInert() || !object().ActiveInHierarchy()) return;
    if (changing_) {
        if (leaving_) eng::log::Info("montage {}: cut {} is already being left", key, nowCutCount);
        else pending_ = true;
        return;
    }
    // Tested before any flag is raised, so a request on the last cut leaves no change marked as
    // running.
    if (!Cut(nowCutCount + 1)) {
        eng::log::Info("montage {}: no cut after {}", key, nowCutCount);
        return;
    }
    changing_ = leaving_ = true;
    StartRoutine(RunChange());
}

eng::Routine Montage::RunChange() {
    co_await StartRoutine(FadeOut());
    // Must be lowered before the kept request is replayed; otherwise FadeScreen would take it for
    // one made during a change and only set pending_ again.
    changing_ = leaving_ = false;
    if (pending_) {
        pending_ = false;
        FadeScreen();
    }
}

eng::Object* Montage::TakeNextCut() {
    eng::Object* next = Cut(nowCutCount + 1);
    if (!next) return nullptr;
    ++nowCutCount;
    // Lowered before the cut is activated, so a request made during its activation is kept instead
    // of ignored.
    leaving_ = false;
    next->SetActive(true);
    return next;
}

eng::Routine Montage::FadeOut() {
    if (gearSet) gearSet->RenewalGearSpeed(kFastGears);
    co_await eng::Seconds(1);
    fadeCheck = false;
    eng::Ref<eng::SpriteRenderer> cover(fadeObj ? fadeObj->GetComponent<eng::SpriteRenderer>() : nullptr);
    if (!cover) co_return;
    float t = 0;
    for (;;) {
        // With fadeTime 1 and frames of 0.02 s the cover is opaque after about 50 frames; a
        // fadeTime of 0 makes it opaque in the first.
        t += RampStep(world().time().deltaTime, fadeTime);
        cover->color.a = std::min(t, 1.0f);
        if (cover->color.a >= 1) break;
        co_await eng::NextFrame();
        // The cover may have gone during the wait, so it is tested again after each frame before
        // it is used.
        if (!cover) co_return;
    }
    fadeCheck = true;
    // The cuts are swapped only under the opaque cover. The old one is hidden first, while
    // nowCutCount still points to it.
    if (eng::Object* done = Cut(nowCutCount)) done->SetActive(false);
    co_await eng::NextFrame();
    if (gearSet) gearSet->RenewalGearSpeed(kMidGears);
    if (eng::Object* next = TakeNextCut()) {
        eng::Transform& t = next->transform();
        // The slide is relative, so a cut must be placed 5.5 to the right of its resting place:
        // from x 5.5 it reaches 0 in 2 s. The cover clears meanwhile, without waiting for the
        // slide.
        sequence = eng::tween::LocalMoveX(t, t.localPosition.x - kSlide, 2).SetEase(eng::tween::EEase::Linear);
        CutIn(nowCutCount);
    }
    t = 0;
    while (cover->color.a > 0) {
        co_await eng::NextFrame();
        if (!cover) co_return;
        t += RampStep(world().time().deltaTime, fadeTime);
        cover->color.a = std::max(1 - t, 0.0f);
    }
    if (gearSet) gearSet->RenewalGearSpeed(kSlowGears);
}
