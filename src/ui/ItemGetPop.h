// The item-acquired pop-up: the item's picture, name and description in
// the current language.
#pragma once
#include "ui/PopUp.h"

class ItemGetPop : public PopUp {
    ENG_COMPONENT(ItemGetPop)
public:
    eng::Ref<eng::Object> uiItem, uiItemDesc, uiItemName;
    void Fields(eng::FieldVisitor& v) override {
        v("uiItem", uiItem);
        v("uiItemDesc", uiItemDesc);
        v("uiItemName", uiItemName);
    }
    void EnterPopUp(const InvenItem& item) override;
    // Waits for a tap, then closes the top pop-up.
    eng::Routine PopUpAction();
    // A tap anywhere reaches the reaction waiting under it (the room is in
    // event mode then, so the tap runs nothing there).
    bool LetsTapsThrough() const override { return true; }
    std::string shownName, shownDesc;
};
