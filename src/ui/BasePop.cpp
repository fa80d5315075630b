/*
 * Shows a yes/no message and carries out the chosen action: erase the progress and options files,
 * go to the lobby options, or clean up the ads manager and quit.
 */
#include "ui/BasePop.h"

#include "meta/AdsManager.h"
#include "save/SaveLoadData.h"
#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"
#include "ui/ShellText.h"

ENG_REGISTER_COMPONENT(BasePop, PopUp)
    .Method("DeleteSaveData", &BasePop::DeleteSaveData)
    .Method("OptionLobbyPopOpen", &BasePop::OptionLobbyPopOpen)
    .Method("CloseGame", &BasePop::CloseGame);

void BasePop::EnterPopUp() {
    if (LocalText.empty()) return;
    shownMessage = ShellText::UITextLines(LocalText);
    GameUIArt::SetText(uiMessage.get(), shownMessage);
}

void BasePop::DeleteSaveData() { SaveLoadData::DeleteSaveFile(); }

void BasePop::OptionLobbyPopOpen() {
    GlobalUI* ui = GlobalUI::instance.get();
    if (!ui) return;
    // The whole stack is emptied first, this pop-up included, so the options open with nothing
    // beneath them.
    ui->CloseAllPopUP();
    ui->OpenPopUp(EPopUpType::OptionLobby);
}

void BasePop::CloseGame() {
    if (AdsManager::instance) AdsManager::instance->CleanManager();
    world().RequestQuit();
}
