/*
 * Fills the pop-up from an inventory item, and offers a routine that waits for a touch before
 * closing.
 */
#include "ui/ItemGetPop.h"

#include "core/InputManager.h"
#include "core/QMCore.h"
#include "core/StateManager.h"
#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"

ENG_REGISTER_COMPONENT(ItemGetPop, PopUp);

void ItemGetPop::EnterPopUp(const InvenItem& item) {
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    const EGameLanuage lang = s ? s->GetGameLanuage() : EGameLanuage::English;
    const std::string name(eng::EnumName(lang));
    // Names and descriptions are keyed by the language's enum name, such as "Japanese"; a missing
    // entry shows as empty text.
    auto it = item.names.find(name);
    shownName = it == item.names.end() ? std::string() : it->second;
    GameUIArt::SetText(uiItemName.get(), shownName);
    GameUIArt::SetBestFitMin(uiItemDesc.get(), lang == EGameLanuage::Japanese ? 20 : 2);
    GameUIArt::SetPicture(uiItem.get(), item.itemImage);
    auto d = item.descriptions.find(name);
    shownDesc = d == item.descriptions.end() ? std::string() : d->second;
    GameUIArt::SetText(uiItemDesc.get(), shownDesc);
}

eng::Routine ItemGetPop::PopUpAction() {
    InputManager* im = QMCore::instance ? QMCore::INPUT() : nullptr;
    eng::Ref<GameInput> in(im ? im->input() : nullptr);
    // The wait also ends when the input object is absent or goes away, so the pop-up cannot hang
    // without input.
    co_await eng::Until([in] { return !in || in->Slot(EInputCommand::TouchEvent).on; });
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->ClosePopUp();
}
