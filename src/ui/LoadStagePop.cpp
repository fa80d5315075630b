/*
 * Offers two ways into the stage scene, which differ only in the load flag set on the state
 * manager before the scene starts. Either choice also closes the pop-up.
 */
#include "ui/LoadStagePop.h"

#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"
#include "ui/ShellText.h"
#include "ui/StageSelectUI.h"

ENG_REGISTER_COMPONENT(LoadStagePop, PopUp)
    .Method("LoadStageBtnClick", &LoadStagePop::LoadStageBtnClick)
    .Method("LoadNewStageBtnClick", &LoadStagePop::LoadNewStageBtnClick)
    .Method("ClosePopUp", &LoadStagePop::ClosePopUp);

void LoadStagePop::EnterPopUp() {
    // LocalText is a bound field, so each pop-up object can carry its own message.
    shownMessage = ShellText::UITextLines(LocalText);
    GameUIArt::SetText(uiMessage.get(), shownMessage);
}

void LoadStagePop::LoadStageBtnClick() {
    // The load choice is set before the scene is started, so that it is already in place when the
    // stage begins.
    if (StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr) s->SetStageLoad();
    if (StageSelectUI* ui = StageSelectUI::instance.get()) ui->PlayStageScene();
    ClosePopUp();
}

void LoadStagePop::LoadNewStageBtnClick() {
    if (StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr) s->SetStageUnLoad();
    if (StageSelectUI* ui = StageSelectUI::instance.get()) ui->PlayStageScene();
    ClosePopUp();
}

void LoadStagePop::ClosePopUp() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->ClosePopUp();
}
