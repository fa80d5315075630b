/*
 * Dragging a pad turns the whole train in OnFrame and marks the position as untested through
 * IsCheckTime; the switch starts a routine that later tests one target and clears the mark. The
 * start rotations are taken once in Init, and ResetMiniGame puts them back on each activation, so
 * Init has to run before OnEnable.
 */
#include "minigames/placement/anglelocks/Mini_GearMechanic.h"

#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/anglelocks/AngleLockParts.h"

ENG_REGISTER_COMPONENT(Mini_GearMechanic, MiniGame).Method("SwitchClickCheck", &Mini_GearMechanic::SwitchClickCheck);

namespace {
constexpr float kTargetTolerance = 5;
}

void GearCorretData::Init() { SetLit(*this, false); }

void Mini_GearMechanic::Init() {
    BoardCheck check(*this);
    std::vector<eng::Ref<Gear>> targetGears;
    std::vector<eng::Ref<eng::Object>> lights;
    for (auto& c : correctList) targetGears.push_back(c.gearObject), lights.push_back(c.objLight);
    // A target without a light could never count as lit, and an empty target list would count as
    // solved at once.
    check.AtLeast("gears", gearList.size(), 1)
        .AllSet("gear", gearList)
        .AtLeast("targets", correctList.size(), 1)
        .AllSet("target gear", targetGears)
        .AllSet("target light", lights)
        .Require(touchPadL && touchPadR, "a touch pad is not set");
    check.Done();
    // gearOriginRot also goes through Fields and may already hold entries; appending to them would
    // pair gears with the wrong rotations.
    gearOriginRot.clear();
    for (auto& g : gearList) {
        if (g) g->SetGear(gearSpeed);
        // An unset gear still gets an entry, which keeps the index of gearOriginRot equal to that
        // of gearList.
        gearOriginRot.push_back(g ? g->transform().Rotation() : eng::Quat::Identity());
    }
    for (auto& c : correctList) c.Init();
    ownSource_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
    // No activation comes before this creation step to mark the first one;
    // unmarked, the stage's first entry would be taken for it and skip the
    // start dialogue and the control buttons.
    IsFirstEnable = true;
    FinishInit();
}

void Mini_GearMechanic::OnEnable() {
    ResetMiniGame();
    MiniGame::OnEnable();
}

void Mini_GearMechanic::OnFrame() {
    if (IsInert()) return;
    // The left pad wins when both are dragged.
    if (touchPadL->GetDragging()) TurnGears(1);
    else if (touchPadR->GetDragging()) TurnGears(-1);
    else if (IsGearSoundOn) GearSoundOff();
}

void Mini_GearMechanic::TurnGears(float direction) {
    IsCheckTime = true;
    if (!IsGearSoundOn) GearSoundOn();
    for (auto& g : gearList)
        if (g) g->RotateGear(direction);
}

void Mini_GearMechanic::SwitchClickCheck() {
    if (IsInert()) return;
    // Presses may overlap: the first routine to wake does the test and clears IsCheckTime, so the
    // second moves the switch but tests nothing.
    StartRoutine(gearCheckRoutine());
}

eng::Routine Mini_GearMechanic::gearCheckRoutine() {
    ShowObject(switchUp, false);
    ShowObject(switchDown, true);
    co_await eng::Seconds(0.5f);
    ShowObject(switchUp, true);
    ShowObject(switchDown, false);
    // Without this guard a second press after a hit would test the next target before its gear was
    // turned, and a miss there would put out the light just won. The gears are read now, after the
    // wait, so turning them during that half second counts.
    if (IsCheckTime) {
        CheckGearCorrect();
        IsCheckTime = false;
    }
    CheckGameClear();
}

void Mini_GearMechanic::CheckGearCorrect() {
    GearCorretData* next = FirstUnlit(correctList);
    if (!next) return;
    // The shortest way round is measured: for a target of 0, a gear at 356 is 4 degrees off and
    // passes, while one at 355 is 5 off and fails.
    if (next->gearObject && WithinAngle(next->gearObject->transform().Rotation(), next->angle, kTargetTolerance)) {
        SetLit(*next, true);
        LightSoundOn();
    } else {
        // Earlier hits are lost too: with two of three lit, a miss on the third sends the player
        // back to the first.
        for (auto& c : correctList) c.Init();
    }
}

void Mini_GearMechanic::CheckGameClear() {
    // Goes by whether the light objects are active, not by the correct flags; SetLit changes the
    // two together.
    FinishCheck(AllLit(correctList));
}

void Mini_GearMechanic::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    for (size_t i = 0; i < gearList.size() && i < gearOriginRot.size(); ++i)
        if (gearList[i]) gearList[i]->transform().SetRotation(gearOriginRot[i]);
    for (auto& c : correctList) c.Init();
    // Left during a press, the switch would stay down.
    ShowObject(switchUp, true);
    ShowObject(switchDown, false);
    GameClear = false;
}

void Mini_GearMechanic::GearSoundOn() {
    IsGearSoundOn = true;
    PlayLoopSound(gearSound, gearSource.get());
}

void Mini_GearMechanic::GearSoundOff() {
    IsGearSoundOn = false;
    StopLoopSound(gearSource.get());
}

void Mini_GearMechanic::LightSoundOn() { PlayPieceSound(lightSound, ownSource_.get()); }
