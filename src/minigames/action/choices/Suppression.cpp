/*
 * Uses a moving bar as the clock of the enemy's script. Sp_StateBar sends the bar up and down
 * between the edges of the current step's zone, counts each edge reached as a pass and takes the
 * next step once the count is full, changing the enemy's picture with it. A fire step lets the bar
 * drop through the lowest zone, and at its bottom the shot is reported to Mini_Suppression. The
 * enemy's and the player's pictures share one cross-fade. SetGameLevel has to load a script before
 * StartMoveBar runs it.
 */
#include "minigames/action/choices/Suppression.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "minigames/action/choices/Mini_Suppression.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/switchlocks/LockPieces.h"

using namespace MINI_SUPPRESSION;

ENG_REGISTER_COMPONENT(Sp_StepInfo, eng::Component);
ENG_REGISTER_COMPONENT(Sp_LevelInfo, eng::Component);
ENG_REGISTER_COMPONENT(Sp_LevelBar, eng::Component);
ENG_REGISTER_COMPONENT(Sp_MoveBar, eng::Component);
ENG_REGISTER_COMPONENT(ImageChanger, eng::Component);
ENG_REGISTER_COMPONENT(Sp_Player, eng::Component);
ENG_REGISTER_COMPONENT(Sp_StateBar, eng::Component);

namespace {
void SetAlpha(eng::Object* o, float a) {
    if (!o) return;
    for (auto* s : o->GetComponentsInChildren<eng::SpriteRenderer>(true)) s->color.a = a;
}
void Show(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}
void RestartTween(eng::Object* o) {
    if (!o) return;
    if (auto* t = o->GetComponent<eng::TweenAnimation>()) t->Restart();
}
// One frame of a cross-fade: false once it has run its length.
bool FadeStep(float& elapsed, float length, float speed, eng::Object* prev, eng::Object* next, float dt) {
    if (elapsed >= length) return false;
    elapsed += dt;
    for (auto* o : {prev, next}) {
        if (!o) continue;
        for (auto* s : o->GetComponentsInChildren<eng::SpriteRenderer>(true))
            s->color.a = std::clamp(s->color.a + (o == prev ? -speed : speed) * dt, 0.0f, 1.0f);
    }
    return true;
}
// The previous picture fades out (and the next one in, with `fadeNext`); at the
// end only the next one is shown, both at full alpha.
eng::Routine FadeRoutine(const eng::Component& owner, float& elapsed, float length, float speed, eng::Object* prev,
                         eng::Object* next, bool fadeNext) {
    // With a speed of 1 / length, as ImageChanger sets it, alpha changes by 1 over the whole fade:
    // length 0.2 gives speed 5.
    while (FadeStep(elapsed, length, speed, prev, fadeNext ? next : nullptr, owner.world().time().deltaTime))
        co_await eng::NextFrame();
    // A step that repeats kind and lane names one picture as both, and that one must stay shown.
    if (prev != next) {
        Show(prev, false);
        SetAlpha(prev, 1);
    }
    SetAlpha(next, 1);
}
}  // namespace

// Leaves the pictures as a finished fade would, so a fade cut short leaves no half-transparent
// picture behind. It also works with no fade running and with null pictures.
void CrossFade::Stop(eng::Component& owner, eng::Object* prev, eng::Object* next) {
    if (handle.Valid()) owner.StopRoutine(handle);
    handle = {};
    if (prev && prev != next) {
        Show(prev, false);
        SetAlpha(prev, 1);
    }
    SetAlpha(next, 1);
}

// ---- levels ----------------------------------------------------------------------

void Sp_LevelInfo::BuildList() {
    stepInfos.clear();
    for (auto* s : object().GetComponentsInChildren<Sp_StepInfo>(false)) stepInfos.emplace_back(s);
    // A level is a place in this sorted list, not the number itself: steps numbered 10, 20 and 30
    // become levels 0, 1 and 2. Equal numbers keep the order in which they were found.
    std::stable_sort(stepInfos.begin(), stepInfos.end(),
                     [](const eng::Ref<Sp_StepInfo>& a, const eng::Ref<Sp_StepInfo>& b) { return a->stepNumber < b->stepNumber; });
}

void Sp_LevelInfo::SetGameLevel(int level) {
    // A level outside the list leaves no script, which Sp_StateBar::Steps turns into an empty one.
    currentStep = level >= 0 && level < int(stepInfos.size()) ? stepInfos[size_t(level)] : eng::Ref<Sp_StepInfo>{};
}

void Sp_LevelBar::ResetLevelBar() {
    for (auto& o : objLevel) ShowIfSet(o, false);
}

void Sp_LevelBar::SetLevelBar(int level) {
    if (level >= 1 && level <= int(objLevel.size())) ShowIfSet(objLevel[size_t(level - 1)], true);
}

// ---- the bar ---------------------------------------------------------------------

void Sp_MoveBar::OnPhysicsStep() {
    if (!MoveStart) return;
    eng::Vec3 p = transform().Position();
    p.y += (MoveUp ? 1.0f : -1.0f) * moveSpeed * world().time().fixedDeltaTime;
    transform().SetPosition(p);
}

void Sp_MoveBar::SetHeight(float h) {
    eng::Vec3 p = transform().localPosition;
    p.y = h;
    transform().localPosition = p;
}

void Sp_MoveBar::ResetBar(float height) { SetHeight(height); }

// ---- the enemy's pictures --------------------------------------------------------

void ImageChanger::OnCreate() {
    enemyAudio_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
    // With a changeTime of 0 the speed is 0 too, and FadeStep ends at once, so the pictures switch
    // without a fade.
    changeSpeed = changeTime > 0 ? 1 / changeTime : 0;
    ResetChanger(EEnemyPosition::Middle);
}

void ImageChanger::StopChange() { fade_.Stop(*this, objPrevImage.get(), objNextImage.get()); }

void ImageChanger::ResetChanger(EEnemyPosition pos) {
    StopChange();
    for (auto& o : objImage) {
        Show(o.get(), false);
        SetAlpha(o.get(), 1);
    }
    const size_t i = size_t(pos);
    if (i < objImage.size()) Show(objImage[i].get(), true);
}

void ImageChanger::SetColor(eng::Object* o, eng::Color c) {
    if (!o) return;
    for (auto* s : o->GetComponentsInChildren<eng::SpriteRenderer>(true)) s->color = c;
}

void ImageChanger::SetImageChanger(int prev, int next, bool fire) {
    if (prev < 0 || next < 0 || prev >= int(objImage.size()) || next >= int(objImage.size())) return;
    StopChange();
    objPrevImage = objImage[size_t(prev)];
    objNextImage = objImage[size_t(next)];
    eng::log::Debug("{} {}", objPrevImage ? objPrevImage->name : "-", objNextImage ? objNextImage->name : "-");
    PlayPieceSound(fire ? enemyAttackSound : enemyMoveSound, enemyAudio_.get());
    Show(objNextImage.get(), true);
    // A shot appears at full alpha with its own tween, while only the old picture fades.
    if (fire) RestartTween(objNextImage.get());
    else SetAlpha(objNextImage.get(), 0);
    AddChangeTime = 0;
    fade_.handle = StartRoutine(Change(fire));
}

eng::Routine ImageChanger::Change(bool fire) {
    return FadeRoutine(*this, AddChangeTime, changeTime, changeSpeed, objPrevImage.get(), objNextImage.get(), !fire);
}

// ---- the player ------------------------------------------------------------------

void Sp_Player::OnCreate() { playerAudio_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object())); }

void Sp_Player::OnPhysicsStep() {
    if (!movePos || Freeze) return;
    AddStayTime += world().time().fixedDeltaTime;
    // The small margin absorbs rounding in the summed steps: five steps of 0.02 may add up to just
    // under 0.1, and without it the player would stay aside one step longer.
    if (AddStayTime >= stayTime - 1e-5f) ResetPlayer();
}

void Sp_Player::MovePlayer(EEnemyPosition position) {
    // While the player is aside, further swipes are ignored; ResetPlayer is the way back to the
    // middle.
    if (movePos) return;
    const size_t from = size_t(currentPosison), to = size_t(position);
    if (from >= objPlayer.size() || to >= objPlayer.size()) return;
    PlayPieceSound(moveSound, playerAudio_.get());
    fade_.Stop(*this, objPrevImage.get(), objNextImage.get());
    objPrevImage = objPlayer[from];
    objNextImage = objPlayer[to];
    Show(objNextImage.get(), true);
    SetAlpha(objNextImage.get(), 0);
    AddChangeTime = 0;
    fade_.handle = StartRoutine(Change());
    movePos = true;
    currentPosison = position;
}

eng::Routine Sp_Player::Change() {
    return FadeRoutine(*this, AddChangeTime, changeTime, changeSpeed, objPrevImage.get(), objNextImage.get(), true);
}

void Sp_Player::ResetPlayer() {
    fade_.Stop(*this, objPrevImage.get(), objNextImage.get());
    // The pair is forgotten so that the Stop in the next move cannot hide the middle picture,
    // which was the last one to fade out.
    objPrevImage = objNextImage = {};
    AddStayTime = 0;
    currentPosison = EEnemyPosition::Middle;
    movePos = Freeze = false;
    for (auto& o : objPlayer) {
        Show(o.get(), false);
        SetAlpha(o.get(), 1);
    }
    if (objPlayer.size() > 1) Show(objPlayer[1].get(), true);
}

void Sp_Player::FailEffect() {
    PlayPieceSound(hitSound, playerAudio_.get());
    const size_t i = size_t(currentPosison);
    if (i < objPlayer.size()) RestartTween(objPlayer[i].get());
}

// ---- the script runner -----------------------------------------------------------

void Sp_StateBar::OnCreate() {
    firstDist = std::abs(middlePoint - startPoint);
    middleDist = std::abs(endPoint - middlePoint);
    lastDist = std::abs(middlePoint - lastPoint);
}

const std::vector<SuppressionStep>& Sp_StateBar::Steps() const {
    // A static empty list, so the returned reference stays valid when no script is loaded.
    static const std::vector<SuppressionStep> none;
    return currentSteps ? currentSteps->suppressionSteps : none;
}

void Sp_StateBar::SetGameLevel(Sp_StepInfo* step) {
    currentSteps = eng::Ref<Sp_StepInfo>(step);
    if (moveBar) moveBar->ResetBar(startPoint);
    currentCount = currentStep = 0;
    enemyStep = enemyPrevStep = EEnemyStep::Move;
    topPoint = startPoint;
    bottomPoint = middlePoint;
    enemyPosition = Steps().empty() ? EEnemyPosition::Middle : Steps()[0].enemyPosition;
    if (imageChanger) imageChanger->ResetChanger(enemyPosition);
    CalcSetting();
}

void Sp_StateBar::StartMoveBar() {
    GamePlay = true;
    if (moveBar) moveBar->SetMoveStart(true);
}

void Sp_StateBar::ResetBar() {
    GamePlay = false;
    if (!moveBar) return;
    moveBar->SetMoveStart(false);
    moveBar->MoveUp = false;
    moveBar->ResetBar(startPoint);
}

// Each kind has its own zone, and the zones lie one below the other, with startPoint, middlePoint,
// endPoint and lastPoint from top to bottom. The speed makes count passes fit into time: a zone 2
// high, 3 passes and 1.5 s give 2 * 3 / 1.5 = 4 units per second. A fire step keeps the speed of
// the step before it.
void Sp_StateBar::CalcSetting() {
    if (size_t(currentStep) >= Steps().size()) return;
    const SuppressionStep& s = Steps()[size_t(currentStep)];
    // The load check keeps times positive; this only keeps a bad one from dividing by zero.
    const float t = s.time > 0 ? s.time : 1;
    float speed = prevSpeed;
    switch (s.enemyStep) {
        case EEnemyStep::Move:
            topPoint = startPoint, bottomPoint = middlePoint;
            speed = prevSpeed = firstDist * float(s.count) / t;
            break;
        case EEnemyStep::Ready:
            topPoint = middlePoint, bottomPoint = endPoint;
            speed = prevSpeed = middleDist * float(s.count) / t;
            break;
        case EEnemyStep::Fire: topPoint = endPoint, bottomPoint = lastPoint; break;
    }
    if (moveBar) moveBar->SetMoveSpeed(speed);
}

void Sp_StateBar::OnPhysicsStep() {
    if (!GamePlay || !moveBar || size_t(currentStep) >= Steps().size()) return;
    const float h = moveBar->Height();
    // A fire step counts no passes and does not bounce; the bar only has to fall below lastPoint.
    if (enemyStep == EEnemyStep::Fire) {
        if (h < bottomPoint) {
            // Cleared before the report, so one shot is judged once.
            GamePlay = false;
            moveBar->SetMoveStart(false);
            if (Sp_Base) Sp_Base->SetGameHalf(true);
        }
        return;
    }
    // The bar is put back on the edge, so the overshoot of one physics step is not carried into
    // the next pass. The tests are strict: standing on the edge is not a pass.
    if (h < bottomPoint) {
        moveBar->SetHeight(bottomPoint);
        JudgeMove();
    } else if (h > topPoint) {
        moveBar->SetHeight(topPoint);
        JudgeMove();
    }
}

void Sp_StateBar::JudgeMove() {
    const auto& steps = Steps();
    if (size_t(currentStep) >= steps.size()) return;
    // From the top, passes 1, 2 and 3 end at the bottom, the top and the bottom. So an opening
    // move step of count 3 followed by a ready step ends at middlePoint going down and, without a
    // turn, enters the zone below.
    currentCount += 1;
    if (currentCount == steps[size_t(currentStep)].count) {
        if (size_t(currentStep) + 1 == steps.size()) {
            CalcStep();
            return;
        }
        // A change of kind lets the bar run on into the next zone.
        if (steps[size_t(currentStep) + 1].enemyStep == enemyStep && moveBar) moveBar->MoveChange();
    } else if (moveBar) {
        moveBar->MoveChange();
    }
    eng::log::Debug("pass {}", currentCount);
    CalcStep();
}

void Sp_StateBar::CalcStep() {
    const auto& steps = Steps();
    if (size_t(currentStep) >= steps.size() || currentCount != steps[size_t(currentStep)].count) return;
    currentCount = 0;
    currentStep += 1;
    if (size_t(currentStep) >= steps.size()) {
        eng::log::Debug("?");
        GamePlay = false;
        if (moveBar) moveBar->SetMoveStart(false);
        return;
    }
    CalcEffect();
    CalcSetting();
}

void Sp_StateBar::CalcEffect() {
    // Taken before the switch changes them, since they name the picture now shown: lane 2 in a
    // ready step is 2 + 1 * 3 = 5, and its shot is 2 + 6 = 8.
    const int p = int(enemyPosition), s = int(enemyStep);
    enemyPrevStep = enemyStep;
    const SuppressionStep& next = Steps()[size_t(currentStep)];
    // Here only a move step takes a new lane from the script; ready and fire steps keep the
    // present one, whatever lane they name.
    switch (next.enemyStep) {
        case EEnemyStep::Fire:
            if (imageChanger) imageChanger->SetImageChanger(p + s * 3, p + 6, true);
            enemyStep = EEnemyStep::Fire;
            if (Sp_Base && !Sp_Base->objAttackEffect.empty()) Sp_Base->SetAttackEffect(enemyPosition);
            break;
        case EEnemyStep::Ready:
            if (imageChanger) imageChanger->SetImageChanger(p + s * 3, p + 3, false);
            enemyStep = EEnemyStep::Ready;
            break;
        case EEnemyStep::Move:
            if (imageChanger) imageChanger->SetImageChanger(p + s * 3, int(next.enemyPosition), false);
            enemyPosition = next.enemyPosition;
            enemyStep = EEnemyStep::Move;
            break;
    }
}
