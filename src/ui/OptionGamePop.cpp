#include "ui/OptionGamePop.h"

#include "core/QMCore.h"
#include "core/SceneLoadManager.h"
#include "dialogue/DialogueUI.h"
#include "room/TriggerManager.h"
#include "ui/GlobalUI.h"

ENG_REGISTER_COMPONENT(OptionGamePop, OptionPopBase)
    .Method("ReviewDialogueOpen", &OptionGamePop::ReviewDialogueOpen)
    .Method("HintOpen", &OptionGamePop::HintOpen)
    .Method("HelpCenterOpen", &OptionGamePop::HelpCenterOpen)
    .Method("ExitToLobby", &OptionGamePop::ExitToLobby);

void OptionGamePop::ExitToLobby() {
    // The options open over a playing reaction list or dialogue too: the room
    // is stopped first, so nothing of it plays on over the next scene.
    if (TriggerManager* tm = QMCore::Get<TriggerManager>()) tm->StopReaction();
    if (DialogueUI* d = DialogueUI::instance.get()) d->StopAllRoutines();
    auto* loader = QMCore::Get<SceneLoadManager>();
    const bool gallery = loader && loader->GetTargetScene().find("Gallery") != std::string::npos;
    GlobalUI* ui = GlobalUI::instance.get();
    if (ui) ui->RemoveDialContainer();
    if (loader) {
        if (gallery) loader->SceneLoadNormal("Gallery", EGameFlow::Gallery, ESceneFadeType::FadeInOut);
        else loader->SceneLoadNormal("StageSelect", EGameFlow::StageSelect, ESceneFadeType::FadeInOut);
    }
    if (ui) ui->CloseAllPopUP();
}
