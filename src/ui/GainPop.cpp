/*
 * Fills the gain pop-up with the kind and name of the item just received, and closes it through
 * GlobalUI.
 */
#include "ui/GainPop.h"

#include "ui/BuyPop.h"
#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"
#include "ui/ShellText.h"

ENG_REGISTER_COMPONENT(GainPop, PopUp).Method("ClosePopUp", &GainPop::ClosePopUp);

void GainPop::EnterPopUp(ETotalItemType type, const std::string& key) {
    itemType = type;
    itemCode = key;
    // Both texts are written even when empty, so a reused pop-up never keeps the previous item's
    // words. A hint has a name but no kind.
    std::string kind, name;
    if (type == ETotalItemType::Hint) {
        name = "Hint";
    } else if (const char* label = CoinKindLabel(type)) {
        if (const CoinItem* item = CoinItemOrLog(key, "GainPop")) {
            kind = label;
            name = item->NameIn(ShellText::Language());
        }
    }
    GameUIArt::SetText(uiType.get(), kind);
    GameUIArt::SetText(uiName.get(), name);
}

void GainPop::ClosePopUp() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->ClosePopUp();
}
