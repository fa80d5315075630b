/*
 * Runs the pieces of the seven cuts: they react to drags, taps and contacts, move their objects
 * with tweens and routines, and report to the montage. Setup sits in Init behind ready_, and entry
 * points such as EffectRoutine and ClickCheck call it too, so the montage may reach a piece before
 * its first frame does. A finished cut sets gameClear and calls FadeScreen, except the last, which
 * blacks out and then calls CheckGameClear.
 */
#include "minigames/action/montages/montage1/Montage1Cuts.h"

#include <cmath>

#include "core/QMCore.h"
#include "engine/tween/TweenAnimation.h"
#include "minigames/action/shared/CutMechanics.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/framework/RotateObject.h"

ENG_REGISTER_COMPONENT(GunHand, eng::Component).Method("UpImage", &GunHand::UpImage);
ENG_REGISTER_COMPONENT(GroupFight, eng::Component).Method("ClickCheck", &GroupFight::ClickCheck);
ENG_REGISTER_COMPONENT(MovePeople, eng::Component).Method("ResetPos", &MovePeople::ResetPos);
ENG_REGISTER_COMPONENT(SkippingPeople, eng::Component).Method("AppearPeople", &SkippingPeople::AppearPeople);
ENG_REGISTER_COMPONENT(MoveMom, eng::Component);
ENG_REGISTER_COMPONENT(MeetingMom, eng::Component)
    .Method("MeetMother", &MeetingMom::MeetMother)
    .Method("SoundOn", &MeetingMom::SoundOn);
ENG_REGISTER_COMPONENT(GearSun, eng::Component);
ENG_REGISTER_COMPONENT(CorwinDie, eng::Component).Method("ClickCheck", &CorwinDie::ClickCheck);
ENG_REGISTER_COMPONENT(MomDie, eng::Component);
ENG_REGISTER_COMPONENT(MoveCloth, eng::Component);

namespace {
constexpr float kSteerSpeed = 3;

void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->SetActive(on);
}
void PlayOwnTween(eng::Object& o) {
    if (auto* anim = o.GetComponent<eng::TweenAnimation>()) {
        anim->Rewind();
        anim->Play();
    }
}
// The end point is worked out from where the object is now, so a move begun while an earlier one
// on the same object is still running ends short of the two distances added together.
eng::tween::Tween MoveXBy(eng::Object& o, float dx, float seconds) {
    eng::Transform& t = o.transform();
    return eng::tween::LocalMoveX(t, t.localPosition.x + dx, seconds);
}
}  // namespace

// ---- GunHand

void GunHand::Init() {
    if (ready_) return;
    ready_ = true;
    rd = eng::Ref<eng::Body3D>(GetComponent<eng::Body3D>());
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    firstStart = gameClear = false;
    source_ = PieceSoundSource(object());
    UpImage();
}

// Init and StartFirstCut both call this; putting the two objects back at their origins first keeps
// a second rise from adding to the first.
void GunHand::UpImage() {
    transform().localPosition = originPos;
    if (zombie) {
        eng::Transform& z = zombie->transform();
        z.localPosition = originZombiePos;
        const eng::Vec3 o = originZombiePos;
        // Heights are measured from the origin, not from the step before. From y -4 the zombie
        // goes to -0.5, then shakes through -0.6, -0.5 and -0.55 back to -0.5, in 1.5 seconds
        // altogether.
        auto step = [&z, o](float dy, float s) { return eng::tween::LocalMove(z, {o.x, o.y + dy, o.z}, s); };
        sequence = eng::tween::Sequence()
                       .Append(step(3.5f, 1))
                       .Append(step(3.4f, 0.1f))
                       .Append(step(3.5f, 0.1f))
                       .Append(step(3.45f, 0.15f))
                       .Append(step(3.5f, 0.15f));
    }
    eng::tween::LocalMoveY(transform(), originPos.y + 1.5f, 2);
}

void GunHand::OnPhysicsStep() {
    if (!cuts::SteerStep(drag.get(), rd.get(), cambase ? cambase->minigameCamera.get() : nullptr, inputPos, kSteerSpeed))
        return;
    // firstStart stays true from here on, so steering after the contact does not turn the zombie's
    // collider on again.
    if (!firstStart) {
        firstStart = true;
        cuts::SetCollider<eng::SphereCollider3D>(zombie.get(), true);
    }
}

void GunHand::OnContactEnter3D(const eng::Contact3D&) {
    if (!gameClear) {
        PlayPieceSound(shotSound, source_);
        gameClear = true;
    }
    Show(effect, true);
    PlayOwnTween(object());
    cuts::SetCollider<eng::SphereCollider3D>(zombie.get(), false);
    if (cambase) cambase->FadeScreen();
}

// ---- GroupFight

void GroupFight::Init() {
    if (ready_) return;
    ready_ = true;
    randNum = nowCount = 0;
    gameClear = clickCheck = waitClick = false;
    // The volleys share 1.8 units: with 3 shots the right group moves 0.6 each time and the left
    // group half of that, 0.3. A shotCount of 0 gives 0 here instead of dividing by zero.
    groupOffset = shotCount > 0 ? 1.8f / static_cast<float>(shotCount) : 0;
    source_ = PieceSoundSource(object());
}

eng::Routine GroupFight::EffectRoutine() {
    Init();
    while (!gameClear) {
        // A 1 shows only the first effect, a 2 only the second, and other values show both.
        randNum = world().platform().RandomRange(1, 4);
        Show(leftEffect1, randNum != 2);
        Show(leftEffect2, randNum != 1);
        co_await eng::Seconds(0.1);
    }
    Show(leftEffect1, false);
    Show(leftEffect2, false);
}

eng::Routine GroupFight::ClickWait() {
    Init();
    co_await eng::Seconds(2.5);
    waitClick = true;
}

void GroupFight::ClickCheck() {
    Init();
    if (!waitClick || clickCheck || gameClear) return;
    clickCheck = true;
    StartRoutine(ShotRoutine());
}

eng::Routine GroupFight::ShotRoutine() {
    Show(effectSet, true);
    PlayPieceSound(shotSound, source_);
    PlayOwnTween(object());
    co_await eng::Seconds(0.2);
    Show(effectSet, false);
    co_await eng::Seconds(0.5);
    // Each push gets its full 0.5 seconds before the next step, because the left group's last move
    // is measured from where its push has brought it.
    if (rightGroup) sequence = MoveXBy(*rightGroup, groupOffset, 0.5f);
    co_await eng::Seconds(0.5);
    if (leftGroup) sequence = MoveXBy(*leftGroup, groupOffset * 0.5f, 0.5f);
    co_await eng::Seconds(0.5);
    ++nowCount;
    // Taps are accepted again only while shots remain. With shotCount 3, nowCount reaches 3 on the
    // third volley, which goes on to the left group's extra 2 units and leaves clickCheck set.
    if (nowCount < shotCount) {
        clickCheck = false;
        co_return;
    }
    if (leftGroup) sequence = MoveXBy(*leftGroup, 2, 2.5f);
    gameClear = true;
    if (cambase) cambase->FadeScreen();
}

// ---- SkippingPeople and MovePeople

void MovePeople::Init() {
    if (ready_) return;
    ready_ = true;
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    upCheck = routineCheck = false;
}

void MovePeople::ResetPos() {
    Init();
    routineCheck = true;
}

void MovePeople::OnFrame() {
    // A person still fading in cannot count as dropped.
    if (!routineCheck) return;
    if (cuts::DropCheck(upCheck, drag.get(), transform(), snapObj.get()) && routine) routine->ObjActiveCheck();
}

void SkippingPeople::Init() {
    if (ready_) return;
    ready_ = true;
    gameClear = false;
    Show(surport1, true);
    Show(surport2, false);
    source_ = PieceSoundSource(object());
}

void SkippingPeople::AppearPeople() {
    Init();
    for (size_t i = 0; i < downPeople.size(); ++i)
        if (downPeople[i]) StartRoutine(FadePeople(downPeople[i], static_cast<int>(i)));
}

eng::Routine SkippingPeople::FadePeople(eng::Ref<eng::Object> obj, int num) {
    // Person 1 first, then 0 and 2 together, then one a second.
    co_await eng::Seconds(num == 0 ? 2 : num);
    if (!obj) co_return;
    if (auto* mover = obj->GetComponent<MovePeople>()) mover->Init();
    MoveXBy(*obj, 5, 2);
    co_await cuts::SpriteFade(eng::Ref<eng::SpriteRenderer>(obj->GetComponent<eng::SpriteRenderer>()), true);
    if (!obj) co_return;
    if (auto* mover = obj->GetComponent<MovePeople>()) mover->ResetPos();
}

void SkippingPeople::ObjActiveCheck() {
    PlayPieceSound(climbSound, source_);
    bool allUp = true;
    // The caller does not say who was dropped, so all the pairs are scanned; those handled earlier
    // are just set the same way again.
    for (size_t i = 0; i < downPeople.size() && i < upPeople.size(); ++i) {
        auto* mover = downPeople[i] ? downPeople[i]->GetComponent<MovePeople>() : nullptr;
        if (mover && mover->upCheck) {
            Show(upPeople[i], true);
            Show(downPeople[i], false);
        }
    }
    // The end is judged by which upPeople are active, and a null entry keeps allUp false.
    for (const auto& up : upPeople) allUp = allUp && up && up->ActiveSelf();
    if (!allUp || gameClear) return;
    gameClear = true;
    Show(surport1, false);
    Show(surport2, true);
    if (endMove) sequence = MoveXBy(*endMove, escapeX, escapeTime);
    if (group) {
        group->SetActive(true);
        MoveXBy(*group, enemyX, enemyTime);
    }
    if (cambase) cambase->FadeScreen();
}

// ---- MeetingMom and MoveMom

void MeetingMom::Init() {
    if (ready_) return;
    ready_ = true;
    gameClear = false;
    source_ = PieceSoundSource(object());
}

eng::Routine MeetingMom::ObjPoSetting() {
    Init();
    co_await eng::Seconds(2);
    Show(carriage, true);
    Show(corwin, true);
    Show(mom, true);
    if (carriage) sequence = MoveXBy(*carriage, 1.35f, 2);
    if (corwin) MoveXBy(*corwin, 1.2f, 4);
    if (mom) MoveXBy(*mom, 1.0f, 4);
}

// MoveMom calls this on contact. It has no clear flag of its own, so the cut's result is kept in
// this piece.
void MeetingMom::MeetMother() {
    Init();
    Show(mom, false);
    Show(meetFamily, true);
    gameClear = true;
    if (cambase) cambase->FadeScreen();
}

void MeetingMom::SoundOn() { PlayPieceSound(meetingSound, source_); }

void MoveMom::Init() {
    if (ready_) return;
    ready_ = true;
    rd = eng::Ref<eng::Body3D>(GetComponent<eng::Body3D>());
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    firstStart = false;
}

void MoveMom::OnPhysicsStep() {
    if (!cuts::SteerStep(drag.get(), rd.get(), cambase ? cambase->minigameCamera.get() : nullptr, inputPos, kSteerSpeed,
                         true))
        return;
    if (!firstStart) {
        firstStart = true;
        cuts::SetCollider<eng::SphereCollider3D>(aldric.get(), true);
        cuts::SetCollider<eng::SphereCollider3D>(&object(), true);
    }
}

void MoveMom::OnContactEnter3D(const eng::Contact3D&) {
    Show(aldric, false);
    cuts::SetCollider<eng::SphereCollider3D>(aldric.get(), false);
    if (meeting) meeting->MeetMother();
}

// ---- GearSun

void GearSun::Init() {
    if (ready_) return;
    ready_ = true;
    gameClear = false;
    // The gear sound loops on its own authored source; none is added.
}

void GearSun::OnFrame() {
    Init();
    if (gameClear) return;
    // IsGearSoundOn makes the sound start and stop once per drag, not on each frame. tempAngle is
    // kept between drags, so a new drag is first measured against the last angle of the one
    // before.
    if (!drag || !drag->GetDragging()) {
        if (IsGearSoundOn) {
            GearSoundOff();
            IsGearSoundOn = false;
        }
        return;
    }
    if (!IsGearSoundOn) {
        GearSoundOn();
        IsGearSoundOn = true;
    }
    eng::Transform& gear = drag->transform();
    eng::Vec3 d = drag->inputWorldPos - gear.Position();
    d.z = 0;
    eng::Quat turn;
    // If PlanarTurn gives no turn, a stays at the last angle and Turn adds nothing.
    float a = tempAngle;
    if (RotateObject::PlanarTurn({1, 0, 0}, d, turn)) {
        gear.localRotation = turn;
        a = eng::NormalizeAngle(std::atan2(d.y, d.x) * 180.0f / static_cast<float>(M_PI));
    }
    Turn(a, world().time().deltaTime);
}

void GearSun::Turn(float a, float dt) {
    // A jump of more than 350 degrees is taken as passing through 0: going from 2 to 358 adds
    // nothing and only updates tempAngle. Otherwise a falling angle raises the sum, scaled by the
    // frame time, so 90 to 80 in 0.02 seconds adds 0.2. A rising angle lowers it, but not below 0.
    if (std::fabs(tempAngle - a) <= 350) {
        if (a < tempAngle) angleSum += (tempAngle - a) * dt;
        else angleSum -= (a - tempAngle) * dt;
    }
    tempAngle = a;
    if (angleSum <= 0) angleSum = 0;
    if (sunObj) sunObj->transform().SetRotation(eng::Quat::Euler({0, 0, -angleSum}));
    if (sky) {
        // The cast and the integer division change the sky in steps of 2: at 21.7 c is 10, giving
        // green 0.88 and blue 0.82. At 66 c is 33, giving about 0.6 and 0.41.
        const int c = static_cast<int>(angleSum) / 2;
        sky->color = {sky->color.r, 1 - 0.012f * c, 1 - 0.018f * c, sky->color.a};
    }
    if (angleSum >= kEnd && !gameClear) {
        gameClear = true;
        if (cambase) cambase->FadeScreen();
    }
}

void GearSun::GearSoundOn() {
    if (gearSound.sound.empty() || !gearSource) return;
    auto clip = gearSound.Clip();
    if (!clip) return;
    // GearSoundOff chooses between the same two ways, so a change to one method needs its match in
    // the other.
    if (SoundManager* snd = QMCore::SOUND()) {
        snd->PlaySoundLoopEffect(gearSource.get(), clip, gearSound.mixer, gearSound.volume, ESoundPlayType::Loop, false);
        return;
    }
    gearSource->loop = true;
    gearSource->playOnAwake = false;
    gearSource->SetClip(clip);
    gearSource->mixerGroup = gearSound.mixer;
    gearSource->volume = gearSound.volume;
    gearSource->Play();
}

void GearSun::GearSoundOff() {
    if (!gearSource) return;
    if (SoundManager* snd = QMCore::SOUND()) {
        snd->StopLoopEffect(gearSource.get(), false);
        return;
    }
    gearSource->loop = false;
    gearSource->volume = 0;
    gearSource->Stop();
}

// ---- CorwinDie

void CorwinDie::Init() {
    if (ready_) return;
    ready_ = true;
    flowerCount = 0;
    clickCheck = gameClear = false;
    for (auto& f : flowerObj) Show(f, false);
    for (auto& f : endFlower) Show(f, false);
    source_ = PieceSoundSource(object());
}

void CorwinDie::ClickCheck() {
    Init();
    if (clickCheck || gameClear || flowerCount >= static_cast<int>(flowerObj.size())) return;
    // Set before FlowerDown starts, since that routine clears it: after the fade, or without one
    // if the list entry is null.
    clickCheck = true;
    PlayPieceSound(clickSound, source_);
    StartRoutine(FlowerDown(flowerCount));
    StartRoutine(RePos(flowerCount));
    // Both routines already hold the old number. The 18th tap takes the count from 17 to 18 and
    // ends the cut without waiting for that flower to fade in.
    ++flowerCount;
    if (flowerCount < kFlowers) return;
    gameClear = true;
    StartRoutine(EndFlowerRoutine());
    if (cambase) cambase->FadeScreen();
}

eng::Routine CorwinDie::FlowerDown(int num) {
    eng::Ref<eng::Object> f = flowerObj[num];
    if (f) {
        f->SetActive(true);
        co_await cuts::SpriteFade(eng::Ref<eng::SpriteRenderer>(f->GetComponent<eng::SpriteRenderer>()), true);
    }
    clickCheck = false;
}

namespace {
// 51 frames, each 0.01 smaller and 0.005 lower.
eng::Routine Sink(eng::Ref<eng::Object> f) {
    // A flower of scale 1 ends at about 0.49 and 0.255 lower. The loop counts frames, not seconds,
    // so it ends sooner at a higher frame rate.
    for (int i = 0; i <= 50 && f; ++i) {
        eng::Transform& t = f->transform();
        t.localScale = t.localScale - eng::Vec3{0.01f, 0.01f, 0.01f};
        t.localPosition.y -= 0.005f;
        co_await eng::NextFrame();
    }
}
}  // namespace

// Runs beside FlowerDown on the same flower, which sinks while it fades in; its own tween waits
// for the sink to end.
eng::Routine CorwinDie::RePos(int num) {
    eng::Ref<eng::Object> f = flowerObj[num];
    co_await Sink(f);
    if (f) PlayOwnTween(*f);
}

eng::Routine CorwinDie::EndFlowerDown(int num) { co_await Sink(endFlower[num]); }

eng::Routine CorwinDie::EndFlowerRoutine() {
    for (size_t i = 0; i < endFlower.size(); ++i) {
        Show(endFlower[i], true);
        StartRoutine(EndFlowerDown(static_cast<int>(i)));
        // The next flower does not wait for this sink, which takes about 0.85 seconds at 60 frames
        // a second, so the sinks overlap.
        co_await eng::Seconds(0.4);
    }
}

// ---- MomDie and MoveCloth

eng::Routine MomDie::BlockOut() {
    // The callback holds its own copy of the reference, so it does not need this piece when the
    // fade ends.
    eng::Ref<Montage> montage = cambase;
    co_await cuts::BlockOut(fade, fadeTime, [montage] {
        if (montage) montage->CheckGameClear();
    });
}

void MoveCloth::Init() {
    if (ready_) return;
    ready_ = true;
    rd = eng::Ref<eng::Body3D>(GetComponent<eng::Body3D>());
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    firstStart = false;
    source_ = PieceSoundSource(object());
}

void MoveCloth::OnPhysicsStep() {
    if (routine && routine->gameClear) return;
    if (!cuts::SteerStep(drag.get(), rd.get(), cambase ? cambase->minigameCamera.get() : nullptr, inputPos, kSteerSpeed))
        return;
    if (!firstStart) {
        firstStart = true;
        cuts::SetCollider<eng::BoxCollider3D>(momEyes.get(), true);
    }
}

void MoveCloth::OnContactEnter3D(const eng::Contact3D&) {
    if (!routine) return;
    // The flag is set before the black-out starts, so LastCutDone already answers true when
    // CheckGameClear is called at its end.
    if (!routine->gameClear) {
        routine->gameClear = true;
        PlayPieceSound(snapSound, source_);
    }
    cuts::SetCollider<eng::BoxCollider3D>(momEyes.get(), false);
    // The black-out is started on the MomDie piece, not on the cloth.
    routine->StartRoutine(routine->BlockOut());
}
