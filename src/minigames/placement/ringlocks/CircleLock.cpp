/*
 * Turns one ring per button press, lets its pieces overwrite those they touch, and tests the lock
 * every frame. ClickButton starts RotateCircle, which arms the ring's pieces, turns it over
 * several frames and snaps it to a quarter, while OnContactEnter3D copies symbol and number off
 * the armed pieces. Small pieces compare their own number, and the board only reads their flags.
 * clickCheck admits one turn at a time, until the turn ends or is reset. The board's Init has to
 * come first, as it collects the pieces and sets up the turner.
 */
#include "minigames/placement/ringlocks/CircleLock.h"

#include <algorithm>

#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"
#include "ui/GameUI.h"

ENG_REGISTER_COMPONENT(CirclePiece, eng::Component);
ENG_REGISTER_COMPONENT(CircleBigPiece, CirclePiece);
ENG_REGISTER_COMPONENT(CircleSmallPiece, CirclePiece);
ENG_REGISTER_COMPONENT(CircleClickRotate, eng::Component).Method("ClickButton", &CircleClickRotate::ClickButton);
ENG_REGISTER_COMPONENT(Mini_CircleLock, MiniGame);

void CirclePiece::Init() {
    pieceSprite = eng::Ref<eng::SpriteRenderer>(GetComponent<eng::SpriteRenderer>());
    nowNumber = originNumber;
    sprite = originSprite;
    if (pieceSprite) pieceSprite->sprite = sprite;
    rotateCheck = false;
}

// ResetValue calls the virtual Init, so a reset comes through here too, and the next OnFrame works
// clearCheck out again.
void CircleSmallPiece::Init() {
    CirclePiece::Init();
    clearCheck = false;
}

void CirclePiece::Stamp(const std::string& symbol, int number) {
    sprite = symbol;
    nowNumber = number;
    if (pieceSprite) pieceSprite->sprite = sprite;
}

// Stamping goes one way, from the armed piece to the one it meets; pieces of the same kind leave
// each other alone.
void CirclePiece::OnContactEnter3D(const eng::Contact3D& c) {
    if (!rotateCheck || !c.other) return;
    CirclePiece* other = c.other->GetComponent<CirclePiece>();
    if (other && other->IsBig() != IsBig()) other->Stamp(sprite, nowNumber);
}

void CircleClickRotate::Init() {
    clickCheck = false;
    circleAngle.assign(kRings, 0);
    for (auto& ring : circle)
        if (ring) ring->transform().SetRotation({});
    if (!source_) source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

void CircleClickRotate::ResetValue() {
    // A reset in the middle of a turn must not let the old turn finish on the fresh rings.
    if (turn_.Running()) {
        StopRoutine(turn_);
        for (size_t i = 0; i < circle.size(); ++i)
            if (circle[i]) Arm(*circle[i], static_cast<int>(i), false);
    }
    clickCheck = false;
    SetBoardInput(true);
    circleAngle.assign(kRings, 0);
    for (auto& ring : circle)
        if (ring) ring->transform().SetRotation({});
}

void CircleClickRotate::SoundOn() { PlayPieceSound(clickSound, source_.get()); }

// An inert board keeps the camera input off even when on is true; the mini game object and the
// exit button follow on alone.
void CircleClickRotate::SetBoardInput(bool on) {
    GameUI* ui = GameUI::instance.get();
    if (!ui) return;
    if (Mini_CircleLock* game = cambase.get())
        if (game->minigameCamera) game->minigameCamera->SetMiniGameInput(on && !game->IsInert());
    if (ui->objMiniGame) ui->objMiniGame->SetActive(on);
    ui->SetExitBtn(on);
}

void CircleClickRotate::ClickButton(int num) {
    if (clickCheck) return;
    if (cambase && cambase->IsInert()) return;
    // circleAngle is empty until Init, so a press before that is refused here as well.
    if (num < 0 || static_cast<size_t>(num) >= std::min(circle.size(), circleAngle.size()) || !circle[num]) {
        eng::log::Warn("CircleClickRotate {}: no ring {}", object().name, num);
        return;
    }
    SetBoardInput(false);
    clickCheck = true;
    SoundOn();
    turn_ = StartRoutine(RotateCircle(circle[num], num));
}

// Ring 0 acts through its big pieces and the other rings through their small ones, so only ring 0
// writes on small pieces.
void CircleClickRotate::Arm(eng::Object& ring, int num, bool on) {
    if (num == 0) {
        for (CircleBigPiece* p : ring.GetComponentsInChildren<CircleBigPiece>(true)) {
            p->rotateCheck = on;
            if (p->pieceSprite) p->pieceSprite->sortingOrder = on ? kTurningOrder : kRestOrder;
        }
        return;
    }
    for (CircleSmallPiece* p : ring.GetComponentsInChildren<CircleSmallPiece>(true)) p->rotateCheck = on;
}

eng::Routine CircleClickRotate::RotateCircle(eng::Ref<eng::Object> ring, int num) {
    if (!ring) co_return;
    Arm(*ring, num, true);
    float turned = 0;
    // Degrees are counted without direction. At the default 60 * 2 = 120 degrees a second and 0.1
    // s frames, steps of 12 reach 84, then 96, which ends the loop; the snap below removes the
    // surplus.
    while (turned <= 90) {
        const float dt = world().time().deltaTime;
        const eng::Vec3 axis = transform().Forward();
        // If the ring vanishes between frames the count still runs on, so the turn ends and clicks
        // are admitted again.
        if (eng::Object* r = ring.get())
            r->transform().SetRotation(eng::Quat::AngleAxis(dt * angleSpeed * baseDirection * rotateSpeed, axis) *
                                       r->transform().Rotation());
        turned += dt * angleSpeed * rotateSpeed;
        co_await eng::NextFrame();
    }
    // Whole quarters keep overshoot from adding up over turns: 0, 90, 180, 270, then 0 again.
    int& angle = circleAngle[num];
    angle += 90;
    if (angle >= 360) angle = 0;
    if (ring) ring->transform().SetRotation(eng::Quat::AngleAxis(static_cast<float>(-angle), {0, 0, 1}));
    // The pieces stay armed for one more frame after the snap, so a contact reported in it still
    // stamps.
    co_await eng::NextFrame();
    if (ring) Arm(*ring, num, false);
    clickCheck = false;
    SetBoardInput(true);
}

void Mini_CircleLock::Init() {
    bigPiece.clear();
    smallPiece.clear();
    if (eng::Object* lock = circleLock.get()) {
        for (CircleBigPiece* p : lock->GetComponentsInChildren<CircleBigPiece>(true)) bigPiece.emplace_back(p);
        for (CircleSmallPiece* p : lock->GetComponentsInChildren<CircleSmallPiece>(true)) smallPiece.emplace_back(p);
    }
    BoardCheck check(*this);
    check.Require(static_cast<bool>(clickRotate), "the ring turner is not set")
        .Require(static_cast<bool>(circleLock), "the piece parent is not set")
        // With no small piece the rule would hold at once.
        .AtLeast("small pieces", smallPiece.size(), 1);
    // RotateCircle's loop ends only if its count grows, hence the demand for a speed above zero.
    if (CircleClickRotate* turner = clickRotate.get()) {
        check.Exactly("rings", turner->circle.size(), CircleClickRotate::kRings)
            .AllSet("ring", turner->circle)
            .Require(turner->angleSpeed * turner->rotateSpeed > 0, "the ring turn speed must be above zero");
        turner->Init();
    }
    check.Done();
    for (auto& p : bigPiece) p->Init();
    for (auto& p : smallPiece) p->Init();
    FinishInit();
}

// A stamp counts once the small piece has had its next OnFrame. A lost piece keeps the lock shut.
bool Mini_CircleLock::RuleMet() const {
    if (smallPiece.empty()) return false;
    for (auto& p : smallPiece)
        if (!p || !p->clearCheck) return false;
    return true;
}

void Mini_CircleLock::OnFrame() {
    if (IsInert()) return;
    CheckGameClear();
}

void Mini_CircleLock::CheckGameClear() { FinishCheck(RuleMet()); }

void Mini_CircleLock::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    for (auto& p : bigPiece)
        if (p) p->ResetValue();
    for (auto& p : smallPiece)
        if (p) p->ResetValue();
    if (clickRotate) clickRotate->ResetValue();
    GameClear = false;
}
