/*
 * Holding the touch area counts totalAngle down from 0 while the dial turns by the same amount
 * each frame. On release OnFrame hands over to BackGear, which tests the angle reached, waits,
 * then turns the dial back. touchCheck stays true during that hand-over and keeps OnFrame from
 * reading the touch area, so the two never move totalAngle at once.
 */
#include "minigames/placement/anglelocks/Mini_DrawerDoor.h"

#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/anglelocks/AngleLockParts.h"

ENG_REGISTER_COMPONENT(DoorGear, eng::Component);
ENG_REGISTER_COMPONENT(Mini_DrawerDoor, MiniGame);

namespace {
// The dial stops here even while held: one full turn would meet its own start.
constexpr float kTurnLimit = -345;
// The difference must be strictly below this: a target of -90 takes -94.9 but not -95. Full turns
// do not count, so 270 names the same target.
constexpr float kTargetTolerance = 5;
}  // namespace

float DoorGear::FrameDegrees(float factor) const {
    return angle * world().time().deltaTime * angleSpeed * baseDirection * factor;
}

void DoorGear::RotateGear(float direction) {
    transform().localRotation = transform().localRotation * eng::Quat::AngleAxis(FrameDegrees(direction), {0, 0, 1});
}

void Mini_DrawerDoor::DoorGearCorrectData::Init() { SetLit(*this, false); }

void Mini_DrawerDoor::Init() {
    totalAngle = 0;
    touchCheck = false;
    BoardCheck check(*this);
    std::vector<eng::Ref<eng::Object>> lights;
    for (auto& c : correctList) lights.push_back(c.objLight);
    // An empty target list would count as all lit, and a target without a light could never count
    // as lit. OnFrame uses the dial and the touch area with no null test.
    check.Require(static_cast<bool>(doorGear), "the dial is not set")
        .Require(static_cast<bool>(touchPoint), "the touch area is not set")
        .AtLeast("targets", correctList.size(), 1)
        .AllSet("target light", lights);
    check.Done();
    if (doorGear) doorGear->Init();
    for (auto& c : correctList) c.Init();
    ownSource_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
    FinishInit();
}

void Mini_DrawerDoor::OnFrame() {
    if (IsInert()) return;
    if (!touchCheck) {
        const bool held = touchPoint->GetDragging();
        // With the default speeds the dial falls 36 * 1.5 = 54 degrees a second and gets here
        // after about 6.4 seconds; the last step may pass the limit by up to one frame's turn.
        if (held && totalAngle >= kTurnLimit) {
            if (!IsGearSoundOn) DoorGearSoundOn();
            doorGear->RotateGear(-gearSpeed);
            totalAngle -= doorGear->FrameDegrees(gearSpeed);
        } else if (!held && totalAngle != 0) {
            if (IsGearSoundOn) DoorGearSoundOff();
            touchCheck = true;
            back_ = StartRoutine(BackGear());
        }
    }
    CheckGameClear();
}

eng::Routine Mini_DrawerDoor::BackGear() {
    // Must come before the loop, which runs totalAngle back to 0 and so loses the angle entered.
    CheckGearCorrect();
    co_await eng::Seconds(0.2f);
    DoorBackSoundOn();
    while (totalAngle <= 0) {
        doorGear->RotateGear(resetSpeed);
        totalAngle += doorGear->FrameDegrees(resetSpeed);
        co_await eng::NextFrame();
    }
    // The last step can carry the dial past 0, by up to 1.8 degrees at 60 frames a second and
    // default speeds; setting both to 0 keeps the excess from adding up over many turns.
    doorGear->ResetValue();
    totalAngle = 0;
    touchCheck = false;
    DoorBackSoundOff();
}

void Mini_DrawerDoor::CheckGearCorrect() {
    DoorGearCorrectData* next = FirstUnlit(correctList);
    if (!next || !WithinAngle(eng::Quat::AngleAxis(totalAngle, {0, 0, 1}), next->angle, kTargetTolerance)) return;
    SetLit(*next, true);
    DoorLightSoundOn();
}

void Mini_DrawerDoor::CheckGameClear() {
    FinishCheck(AllLit(correctList));
}

void Mini_DrawerDoor::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    DoorBackSoundOff();
    // Left while held: the turning loop must start again on the next hold.
    if (IsGearSoundOn) DoorGearSoundOff();
    totalAngle = 0;
    touchCheck = false;
    // A spring-back left running could wake after the reset, start its sound and turn the dial
    // again.
    StopRoutine(back_);
    if (doorGear) doorGear->ResetValue();
    for (auto& c : correctList) c.Init();
    GameClear = false;
}

void Mini_DrawerDoor::DoorGearSoundOn() {
    IsGearSoundOn = true;
    PlayLoopSound(gearSound, gearSource.get());
}

void Mini_DrawerDoor::DoorGearSoundOff() {
    IsGearSoundOn = false;
    StopLoopSound(gearSource.get());
}

void Mini_DrawerDoor::DoorBackSoundOn() { PlayLoopSound(backSound, gearSource.get()); }
void Mini_DrawerDoor::DoorBackSoundOff() { StopLoopSound(gearSource.get()); }
void Mini_DrawerDoor::DoorLightSoundOn() { PlayPieceSound(lightSound, ownSource_.get()); }
