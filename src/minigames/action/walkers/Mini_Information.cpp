/*
 * Leads the player through a series of days, each with one target to walk onto. Contact with a
 * sensor goes from the player to the game's ChangeNextLevel; DayFound then swaps the day's icon
 * and PrepareNextDay sets up the following day. The four lists share the day number as index, and
 * Init checks their sizes before it shows day 0.
 */
#include "minigames/action/walkers/Mini_Information.h"

#include "minigames/action/shared/ShowList.h"
#include "minigames/framework/BoardCheck.h"

ENG_REGISTER_COMPONENT(InformationAcquisitions, eng::Component);
ENG_REGISTER_COMPONENT(InformationSensor, eng::Component);
ENG_REGISTER_COMPONENT(InformationPlayer, StickWalker);
ENG_REGISTER_COMPONENT(Mini_Information, DayFrameGame)
    .Method("SetGameLevel", &Mini_Information::SetGameLevel);

void InformationAcquisitions::InitAcquiusition() {
    showlist::All(AcquisitionOnList, false);
    showlist::All(AcquisitionOffList, true);
}

void InformationAcquisitions::ResetAcquisition() {
    showlist::All(AcquisitionList, false);
    showlist::All(AcquisitionMapList, false);
}

void InformationAcquisitions::SetGameLevel(int level) {
    // Count() is one past the last day: with 3 targets, level 3 returns here before anything is
    // hidden, so day 2 stays on show.
    if (level == Count()) return;
    ResetAcquisition();
    showlist::At(AcquisitionList, level, true);
    showlist::At(AcquisitionMapList, level, true);
}

void InformationAcquisitions::FindAcquisition(int level) {
    showlist::At(AcquisitionOnList, level, true);
    showlist::At(AcquisitionOffList, level, false);
}

void InformationPlayer::OnContactEnter3D(const eng::Contact3D& c) {
    eng::Object* other = c.other.get();
    // Contacts with objects that carry no sensor don't advance the day.
    if (other && other->GetComponent<InformationSensor>() && inforBase) inforBase->ChangeNextLevel();
}

InformationPlayer* Mini_Information::Player() const {
    eng::Object* p = objPlayer.get();
    return p ? p->GetComponent<InformationPlayer>() : nullptr;
}

void Mini_Information::Init() {
    BoardCheck check(*this);
    check.Require(bool(Player()), "objPlayer carries no InformationPlayer")
        .Require(bool(informationAcquisitions), "informationAcquisitions is not set");
    if (InformationAcquisitions* a = informationAcquisitions.get()) {
        const size_t days = a->AcquisitionList.size();
        // With 3 targets each of the other lists needs exactly 3 entries, since one day number
        // indexes them all.
        check.AtLeast("days", days, 1)
            .Exactly("found icons", a->AcquisitionOnList.size(), days)
            .Exactly("not-found icons", a->AcquisitionOffList.size(), days)
            .Exactly("map markers", a->AcquisitionMapList.size(), days);
        CheckDayDialogues(check, days);
    }
    check.Done();
    GameClear = GameSaved = false;
    SetGamePause(false);
    ShowStartButton(true);
    if (minigameCamera) {
        minigameCamera->SetFollowingTarget(objPlayer.get());
        if (minigameCamera->viewType == EMiniGameCameraType::Perspective) minigameCamera->CalcBound();
    }
    if (InformationPlayer* p = Player()) {
        // A game set in the scene is kept; only an empty reference is filled in.
        if (!p->inforBase) p->inforBase = eng::Ref<Mini_Information>(this);
        // The origin has to be saved before the player is first reset or moved.
        p->SaveOrigin();
        p->ResetPlayer();
    }
    if (InformationAcquisitions* a = informationAcquisitions.get()) {
        a->InitAcquiusition();
        a->ResetAcquisition();
    }
    currentLevel = 0;
    SetGameLevel(0);
    FinishInit();
}

void Mini_Information::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    StopDayEnd();
    SetGamePause(true);
    if (InformationPlayer* p = Player()) p->ResetPlayer();
    if (informationAcquisitions) informationAcquisitions->ResetAcquisition();
    // Set together with the shown level, because DayFound picks its icon by currentLevel and not
    // by what is on screen.
    currentLevel = 0;
    SetGameLevel(0);
    ShowStartButton(true);
}

void Mini_Information::SetGamePause(bool pause) {
    if (InformationPlayer* p = Player()) p->SetGamePause(pause);
    DayFrameGame::SetGamePause(pause);
}

void Mini_Information::SetGameLevel(int level) {
    if (IsInert()) return;
    if (informationAcquisitions) informationAcquisitions->SetGameLevel(level);
    ShowLabel(level);
}

void Mini_Information::DayFound() {
    // Must run while currentLevel still names the day just finished; PrepareNextDay reads the same
    // field as the day to show next.
    if (informationAcquisitions) informationAcquisitions->FindAcquisition(currentLevel);
}

void Mini_Information::PrepareNextDay() {
    if (InformationPlayer* p = Player()) p->ResetPlayer();
    SetGamePause(true);
    SetGameLevel(currentLevel);
}
