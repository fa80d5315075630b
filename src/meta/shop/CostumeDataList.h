// The shop's wardrobe: the costumes of the five story characters, owned or
// to buy, one chosen per character through exclusive toggles and stored
// when the wardrobe closes.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

class Costume : public eng::Component {
    ENG_COMPONENT(Costume)
public:
    std::string productKey;  // "free": owned from the start
    std::string characterName;
    std::string costumeName;
    eng::Ref<eng::Toggle> toggle;
    eng::Ref<eng::Object> buyBtn, selectBtn;
    bool getCheck = false;  // owned

    void Fields(eng::FieldVisitor& v) override {
        v("productKey", productKey);
        v("characterName", characterName);
        v("costumeName", costumeName);
        v("toggle", toggle);
        v("buyBtn", buyBtn);
        v("selectBtn", selectBtn);
    }
};

class CostumeDataList : public eng::Component {
    ENG_COMPONENT(CostumeDataList)
public:
    eng::Ref<eng::Object> obj;
    std::vector<eng::Ref<Costume>> costume;
    std::vector<eng::Ref<eng::Toggle>> uiSchmitzToggles, uiMarisolToggles, uiErichToggles, uiCreatureToggles,
        uiPiersToggles;
    eng::Ref<eng::ScrollRect> uiScrollRects;

    static const std::array<const char*, 5> kCharacters;

    void Fields(eng::FieldVisitor& v) override {
        v("obj", obj);
        v("uiSchmitzToggles", uiSchmitzToggles);
        v("uiMarisolToggles", uiMarisolToggles);
        v("uiErichToggles", uiErichToggles);
        v("uiCreatureToggles", uiCreatureToggles);
        v("uiPiersToggles", uiPiersToggles);
        v("uiScrollRects", uiScrollRects);
    }
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override { CostumeKeyMatchSort(); }
    void OnDisable() override;

    // Marks bought costumes owned (never unmarked) and shows their buttons.
    void CostumeKeyMatchSort();
    // The stored choice is on the toggles (set after the frame the wardrobe opened in).
    bool TogglesSet() const { return togglesSet_; }

private:
    eng::Routine ShowStoredChoice();
    void ShowButtons();
    bool togglesSet_ = false;
};
