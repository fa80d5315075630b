/*
 * Runs the small tasks inside the cuts, most of which end by calling FadeScreen on the montage in
 * cambase. Contacts, drops and taps set a piece's flags, and the flag that marks its task as done
 * is set before the change is requested. EnterCheck and ShakeHuxley each pair outPeople with
 * enterPeople by index: the dragged figure at i is replaced by the placed picture at i. The end
 * cut differs, since it blacks out and then asks for the clear test.
 */
#include "minigames/action/montages/montage2/Montage2Cuts.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "minigames/action/shared/CutMechanics.h"
#include "minigames/framework/PieceSound.h"

ENG_REGISTER_COMPONENT(MoveMarisol, eng::Component).Method("StartMarisol", &MoveMarisol::StartMarisol);
ENG_REGISTER_COMPONENT(DragAxe, eng::Component);
ENG_REGISTER_COMPONENT(EnterCheck, eng::Component).Method("ObjActiveCheck", &EnterCheck::ObjActiveCheck);
ENG_REGISTER_COMPONENT(FountainCheck, eng::Component);
ENG_REGISTER_COMPONENT(EnterPolice, eng::Component)
    .Method("FadeInObj", &EnterPolice::FadeInObj)
    .Method("ResetPos", &EnterPolice::ResetPos);
ENG_REGISTER_COMPONENT(ShakeHuxley, eng::Component);
ENG_REGISTER_COMPONENT(KnifeColCheck, eng::Component);
ENG_REGISTER_COMPONENT(SpeechBubble, eng::Component).Method("ClickCheck", &SpeechBubble::ClickCheck);
ENG_REGISTER_COMPONENT(ClickNextCut, eng::Component).Method("ClickCut", &ClickNextCut::ClickCut);

namespace {
constexpr float kMarisolSpeed = 2;
constexpr float kHoldSeconds = 2;

void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->SetActive(on);
}
eng::Ref<eng::SpriteRenderer> SpriteOf(eng::Object& o) { return eng::Ref<eng::SpriteRenderer>(o.GetComponent<eng::SpriteRenderer>()); }
}  // namespace

// ---- MoveMarisol

void MoveMarisol::Init() {
    // StartMarisol can run before or after this, so set-up does not touch the sprite; the guard
    // keeps a second call from clearing the progress flags.
    if (ready_) return;
    ready_ = true;
    rd = eng::Ref<eng::Body3D>(GetComponent<eng::Body3D>());
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    firstStart = gameClear = false;
    source_ = PieceSoundSource(object());
}

void MoveMarisol::StartMarisol() {
    // Once her cut is over she is hidden, and there is nothing to fade.
    if (!object().ActiveInHierarchy()) return;
    StartRoutine(cuts::SpriteFade(SpriteOf(object()), true));
}

void MoveMarisol::OnPhysicsStep() {
    if (gameClear) return;
    // Steering runs on physics steps and stops for good once gameClear is set. A false result
    // means there is nothing further to do in this step.
    if (!cuts::SteerStep(drag.get(), rd.get(), cambase ? cambase->minigameCamera.get() : nullptr, inputPos, kMarisolSpeed))
        return;
    // The first steered step turns on the colliders of both the door and the figure, so that the
    // two can meet from then on.
    if (!firstStart) {
        firstStart = true;
        cuts::SetCollider<eng::SphereCollider3D>(door.get(), true);
        cuts::SetCollider<eng::SphereCollider3D>(&object(), true);
    }
}

void MoveMarisol::OnContactEnter3D(const eng::Contact3D&) {
    if (!gameClear) {
        PlayPieceSound(openSound, source_);
        gameClear = true;
    }
    // The door's collider goes off again at the touch, while the figure fades out and the open
    // door is shown.
    cuts::SetCollider<eng::SphereCollider3D>(door.get(), false);
    Show(openDoor, true);
    StartRoutine(cuts::SpriteFade(SpriteOf(object()), false));
    if (cambase) cambase->FadeScreen();
}

// ---- DragAxe

void DragAxe::Init() {
    if (ready_) return;
    ready_ = true;
    gameClear = false;
    source_ = PieceSoundSource(object());
}

void DragAxe::OnContactEnter3D(const eng::Contact3D&) {
    // A contact may come before the first frame. Setting up here keeps a later OnFirstFrame from
    // putting gameClear back to false.
    Init();
    if (gameClear) return;
    gameClear = true;
    PlayPieceSound(axeSound, source_);
    if (brokenRope) {
        brokenRope->SetActive(true);
        // The rope end moves relative to where it was placed: from (1, 0, 0) it goes to (3, 0.8,
        // 0) in half a second.
        const eng::Vec3 p = brokenRope->transform().localPosition;
        sequence = eng::tween::LocalMove(brokenRope->transform(), {p.x + 2, p.y + 0.8f, p.z}, 0.5f);
    }
    StartRoutine(cuts::SpriteFade(SpriteOf(object()), false, 0.5f));
    Show(originRope, false);
    Show(brokenBody, true);
    if (cambase) cambase->FadeScreen();
}

// ---- EnterCheck and FountainCheck

void EnterCheck::Init() {
    if (ready_) return;
    ready_ = true;
    source_ = PieceSoundSource(object());
}

// Goes over all pairs at each drop, not just the person who arrived. People placed earlier still
// have onCheck set, so their sound plays again: three drops one after another bring soundsPlayed
// to 1, 3 and 6.
void EnterCheck::ObjActiveCheck() {
    Init();
    for (size_t i = 0; i < outPeople.size() && i < enterPeople.size(); ++i) {
        auto* person = outPeople[i] ? outPeople[i]->GetComponent<FountainCheck>() : nullptr;
        if (!person || !person->onCheck) continue;
        PlayPieceSound(enterSound, source_);
        ++soundsPlayed;
        Show(enterPeople[i], true);
        Show(outPeople[i], false);
    }
    // The cut ends only when every placed picture is active; a null entry counts as not placed and
    // holds it back.
    for (const auto& e : enterPeople)
        if (!e || !e->ActiveSelf()) return;
    if (cambase) cambase->FadeScreen();
}

void FountainCheck::OnFirstFrame() {
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    onCheck = false;
}

void FountainCheck::OnFrame() {
    // DropCheck is handed onCheck itself, and the flag must be set by the time ObjActiveCheck
    // runs, because that method finds the arrived people by it.
    if (cuts::DropCheck(onCheck, drag.get(), transform(), snapObj.get()) && routine) routine->ObjActiveCheck();
}

// ---- ShakeHuxley and EnterPolice

void EnterPolice::OnFirstFrame() {
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    onCheck = false;
    source_ = PieceSoundSource(object());
}

void EnterPolice::SetAlpha(float a) {
    if (auto* s = GetComponent<eng::SpriteRenderer>()) s->color.a = a;
}

// Only the alpha drops to 0. The object stays active, so TimeChecker can go on running on it and
// later bring the policeman back.
void EnterPolice::FadeInObj() { SetAlpha(0); }

void EnterPolice::ResetPos() { transform().localPosition = originPos; }

void EnterPolice::OnFrame() {
    if (onCheck || !routine) return;
    if (!cuts::DropCheck(onCheck, drag.get(), transform(), snapObj.get())) return;
    // His holding picture takes his place.
    FadeInObj();
    // Tested before the count goes up, so the drops that find 0, 1, 2 or 3 holders start a timer.
    // The fourth drop raises the count to 4, which is what ShakeHuxley waits for.
    if (routine->catchCount <= 3) StartRoutine(TimeChecker());
    ++routine->catchCount;
    PlayPieceSound(enterSound, source_);
}

// Ends a hold after 2 s. Position, flag, shared count and alpha are put back with no wait between
// them, so no frame sees the policeman free but still counted.
eng::Routine EnterPolice::TimeChecker() {
    co_await eng::Seconds(kHoldSeconds);
    ResetPos();
    onCheck = false;
    if (routine) --routine->catchCount;
    SetAlpha(1);
}

void ShakeHuxley::OnFirstFrame() {
    catchCount = 0;
    catchCheck = gameClear = false;
}

// False for an index past the end, a null entry or an object without EnterPolice, so callers may
// pass any index of enterPeople.
bool ShakeHuxley::Holding(size_t i) const {
    const auto* p = i < outPeople.size() && outPeople[i] ? outPeople[i]->GetComponent<EnterPolice>() : nullptr;
    return p && p->onCheck;
}

void ShakeHuxley::OnFrame() {
    if (gameClear) return;
    auto* shake = huxley ? huxley->GetComponent<eng::TweenAnimation>() : nullptr;
    // catchCount is raised and lowered by the policemen themselves, so 4 here means four holds
    // that overlap in time. gameClear then freezes the pictures and keeps the change from being
    // requested again.
    if (catchCount > 3) {
        gameClear = true;
        for (size_t i = 0; i < outPeople.size() && i < enterPeople.size(); ++i) {
            if (!Holding(i)) continue;
            Show(enterPeople[i], true);
            Show(outPeople[i], false);
        }
        if (cambase) cambase->FadeScreen();
        return;
    }
    // Pictures follow the holds each frame, so one disappears again when its policeman's 2 s are
    // over.
    for (size_t i = 0; i < enterPeople.size(); ++i) Show(enterPeople[i], Holding(i));
    if (catchCount == 0) {
        if (shake) shake->Pause();
        catchCheck = false;
    } else if (!catchCheck) {
        // catchCheck remembers that the shake is on, so Play is called once when the count leaves
        // 0 and not again for the second or third holder.
        catchCheck = true;
        if (shake) shake->Play();
    }
}

// ---- KnifeColCheck

void KnifeColCheck::OnContactExit3D(const eng::Contact3D&) {
    // Enters add and exits subtract, so with three overlaps the exits give 2, 1 and 0, and only
    // the last ends the cut. An overlap that enters again must be undone again.
    --count;
    if (count > 0 || gameClear) return;
    gameClear = true;
    if (cambase) cambase->FadeScreen();
}

// ---- SpeechBubble

void SpeechBubble::Init() {
    if (ready_) return;
    ready_ = true;
    okCheck = false;
    rand = count = 0;
    gameClear = false;
    source_ = PieceSoundSource(object());
}

// Runs three rounds: draw a bubble, show the answers half a second later, wait for the right one,
// hide everything. count reaches 1 and 2 with a pause of 1.5 s after each, and 3 ends the cut.
eng::Routine SpeechBubble::StartQuestion() {
    // The montage may start this before the piece's first frame; setting up now keeps that frame
    // from resetting a round in progress.
    Init();
    co_await eng::Seconds(3);
    for (;;) {
        rand = world().platform().RandomRange(1, 3);
        Show(oPoint, rand == 1);
        Show(qPoint, rand == 2);
        co_await eng::Seconds(0.5);
        Show(answerO, true);
        Show(answerQ, true);
        co_await eng::Until([this] { return okCheck; });
        // Lowered before the next round, since ClickCheck ignores taps while it is set and the
        // next wait would otherwise end at once.
        okCheck = false;
        ++count;
        for (auto* o : {&oPoint, &qPoint, &answerO, &answerQ}) Show(*o, false);
        if (count > 2) {
            gameClear = true;
            if (cambase) cambase->FadeScreen();
            co_return;
        }
        co_await eng::Seconds(1.5);
    }
}

// A tap hides the answer tapped, right or wrong. With rand at 2, tapping 1 only removes O, and the
// round goes on until Q is tapped.
void SpeechBubble::ClickCheck(int num) {
    Init();
    if (okCheck) return;
    PlayPieceSound(clickSound, source_);
    if (num == 1) {
        Show(answerO, false);
        if (rand == 1) okCheck = true;
    } else if (num == 2) {
        Show(answerQ, false);
        if (rand == 2) okCheck = true;
    }
}

// ---- ClickNextCut

void ClickNextCut::ClickCut() {
    if (gameClear) return;
    // Set before the black-out starts, because the clear test at its end reads this flag through
    // LastCutDone.
    gameClear = true;
    if (endCut) StartRoutine(BlockOut());
    else if (cambase) cambase->FadeScreen();
}

eng::Routine ClickNextCut::BlockOut() {
    // The callback captures its own reference to the montage rather than this piece, and checks it
    // again when it runs.
    eng::Ref<Montage> montage = cambase;
    co_await cuts::BlockOut(fade, fadeTime, [montage] {
        if (montage) montage->CheckGameClear();
    });
}
