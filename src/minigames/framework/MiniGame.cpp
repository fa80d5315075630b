#include "minigames/framework/MiniGame.h"

#include "ui/GameUI.h"

ENG_REGISTER_COMPONENT(MiniGame, eng::Component)
    .Method("ResetMiniGame", &MiniGame::ResetMiniGame)
    .Method("CheckGameClear", &MiniGame::CheckGameClear);

void MiniGame::ManualSetting() {
    GameUI* ui = GameUI::instance.get();
    if (!ui) return;
    ui->SetGameUI(OnGameUI ? EGameFlow::Stage : EGameFlow::MiniGame);
    if (MiniGameOnly) ui->SetGameUI(EGameFlow::MiniGameOnly);
    ui->SetExitBtn(OnExitButton);
    ui->SetMiniGameCheckButton(OnCheckButton);
    if (ForceResetEnable) ui->SetMiniResetBtn(true);
}
