/*
 * Opens and shows a costume's illustration. IllustButton checks the purchase and hands GlobalUI
 * the name and the type as a float; EnterPopUp takes such a pair and sets the image's turn and
 * sprite.
 */
#include "meta/shop/IllustPop.h"

#include <algorithm>

#include "core/QMCore.h"
#include "core/StateManager.h"
#include "engine/ui/RectTransform.h"
#include "ui/GlobalUI.h"

ENG_REGISTER_COMPONENT(IllustData, eng::Component).Method("IllustButton", &IllustData::IllustButton);
ENG_REGISTER_COMPONENT(IllustPop, PopUp).Method("ClosePopUp", &IllustPop::ClosePopUp);

void IllustData::IllustButton() {
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    const UserData* u = s ? s->GetUser() : nullptr;
    if (!u) return;
    const auto& bought = u->purchasedCostumeItems;
    // The key has to be in the purchase list itself; "free" gets no special treatment here.
    if (std::find(bought.begin(), bought.end(), productKey) == bought.end()) return;
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->OpenPopUp(EPopUpType::IllustPopup, illustName, float(illustType));
}

void IllustPop::EnterPopUp(const std::string& name, float value) {
    eng::Image* image = illust.get();
    if (!image) return;
    auto* rect = image->GetComponent<eng::RectTransform>();
    // 0 turns the image 90 degrees and 1 sets it to 0 degrees, both at the square size. Another
    // value leaves size and rotation as they were, and only the sprite changes.
    if (value == 0 || value == 1) {
        if (rect) rect->sizeDelta = {kSize, kSize};
        image->transform().SetLocalEulerAngles({0, 0, value == 0 ? 90.0f : 0.0f});
    }
    image->SetSprite("Graphic/Image_Illust/" + name);
}

void IllustPop::ClosePopUp() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->ClosePopUp();
}
