/*
 * Checks the montage's seven cuts, starts the pieces that need a push when their cut comes in, and
 * answers whether the last cut is done. Pieces are looked up by cut number through PieceOn;
 * CheckCuts reports a missing one, while the other methods just skip it. Once started, a piece
 * runs by itself and keeps its own gameClear flag, and only the last cut's flag is read here.
 */
#include "minigames/action/montages/montage1/Mini_Montage1.h"

#include "core/QMCore.h"
#include "core/StateManager.h"

ENG_REGISTER_COMPONENT(Mini_Montage1, Montage);

void Mini_Montage1::CheckCuts(BoardCheck& check) {
    check.Exactly("cuts", cutObj.size(), kCuts).Require(static_cast<bool>(startHand), "startHand is not set");
    const GroupFight* fight = PieceOn<GroupFight>(1);
    const SkippingPeople* people = PieceOn<SkippingPeople>(2);
    check.Require(fight, "cut 1 has no GroupFight")
        .Require(people, "cut 2 has no SkippingPeople")
        .Require(PieceOn<MeetingMom>(3), "cut 3 has no MeetingMom")
        .Require((PieceOn<GearSun>(4) && PieceOn<CorwinDie>(5)) || (PieceOn<CorwinDie>(4) && PieceOn<GearSun>(5)),
                 "cuts 4 and 5 need a GearSun and a CorwinDie")
        .Require(PieceOn<MomDie>(6), "cut 6 has no MomDie");
    if (fight) check.Require(fight->shotCount > 0, "GroupFight.shotCount must be above 0");
    // ObjActiveCheck pairs the two lists by index, so each person needs a partner at the same
    // place.
    if (people) check.Exactly("upPeople beside downPeople", people->upPeople.size(), people->downPeople.size());
    const CorwinDie* flowers = PieceOn<CorwinDie>(4) ? PieceOn<CorwinDie>(4) : PieceOn<CorwinDie>(5);
    if (flowers) check.AtLeast("CorwinDie flowers", flowers->flowerObj.size(), CorwinDie::kFlowers);
}

void Mini_Montage1::StartFirstCut() {
    if (startHand) startHand->UpImage();
}

void Mini_Montage1::CutIn(int cut) {
    switch (cut) {
        case 1:
            if (GroupFight* fight = PieceOn<GroupFight>(1)) {
                fight->StartRoutine(fight->EffectRoutine());
                fight->StartRoutine(fight->ClickWait());
            }
            break;
        case 2:
            if (SkippingPeople* people = PieceOn<SkippingPeople>(2)) people->AppearPeople();
            break;
        case 3:
            if (MeetingMom* meeting = PieceOn<MeetingMom>(3)) meeting->StartRoutine(meeting->ObjPoSetting());
            break;
        case 6:
            // With no key the last cut comes in without dialogue, and StageLoadComplete is left as
            // it was.
            if (processDialogueKey.empty()) break;
            if (StateManager* s = QMCore::STATE()) s->StageLoadComplete = true;
            StartRoutine(PlayDialogue(processDialogueKey, processDialogueName));
            break;
        default: break;
    }
}

bool Mini_Montage1::LastCutDone() const {
    // MoveCloth sets this flag on contact, before the black-out that ends in CheckGameClear.
    const MomDie* last = PieceOn<MomDie>(6);
    return last && last->gameClear;
}
