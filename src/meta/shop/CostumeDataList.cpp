/*
 * Tracks which costumes are owned and which one each character wears. OnCreate collects the rows
 * and marks ownership, and CostumeKeyMatchSort adds new purchases while the wardrobe is open.
 * ShowStoredChoice puts the stored names on the toggles; OnDisable reads the toggles back and
 * saves them. togglesSet_ ties those two together, so nothing is written before the stored choice
 * has been shown.
 */
#include "meta/shop/CostumeDataList.h"

#include <algorithm>

#include "core/QMCore.h"
#include "core/StateManager.h"

ENG_REGISTER_COMPONENT(Costume, eng::Component);
ENG_REGISTER_COMPONENT(CostumeDataList, eng::Component);

const std::array<const char*, 5> CostumeDataList::kCharacters = {"Schmitz", "Marisol", "Erich", "Creature", "Piers"};

namespace {
StateManager* State() { return QMCore::instance ? QMCore::STATE() : nullptr; }
bool Bought(const std::string& code) {
    StateManager* s = State();
    const UserData* u = s ? s->GetUser() : nullptr;
    // Without a loaded user nothing counts as bought.
    if (!u) return false;
    return std::find(u->purchasedCostumeItems.begin(), u->purchasedCostumeItems.end(), code) != u->purchasedCostumeItems.end();
}
bool IsCharacter(const std::string& name) {
    const auto& all = CostumeDataList::kCharacters;
    // The array holds char pointers, but comparing them with a std::string compares the text.
    return std::find(all.begin(), all.end(), name) != all.end();
}
void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* p = o.get()) p->SetActive(on);
}
}  // namespace

void CostumeDataList::OnCreate() {
    costume.clear();
    if (eng::Object* parent = obj.get())
        for (Costume* c : parent->GetComponentsInChildren<Costume>(false)) costume.emplace_back(c);
    // All five toggle lists are switched off first, since ShowStoredChoice only switches toggles
    // on.
    for (auto* list : {&uiSchmitzToggles, &uiMarisolToggles, &uiErichToggles, &uiCreatureToggles, &uiPiersToggles})
        for (auto& t : *list)
            if (t) t->SetIsOnWithoutNotify(false);
    for (auto& c : costume)
        if (c) c->getCheck = c->productKey == "free" || Bought(c->productKey);
    ShowButtons();
}

void CostumeDataList::ShowButtons() {
    for (auto& c : costume) {
        if (!c) continue;
        Show(c->selectBtn, c->getCheck);
        Show(c->buyBtn, !c->getCheck);
    }
}

void CostumeDataList::CostumeKeyMatchSort() {
    // Rows already owned skip the search through the purchases. The buttons are refreshed on each
    // call, so a purchase swaps buy for select on the next frame.
    for (auto& c : costume)
        if (c && !c->getCheck && Bought(c->productKey)) c->getCheck = true;
    ShowButtons();
}

void CostumeDataList::OnEnable() {
    togglesSet_ = false;
    StartRoutine(ShowStoredChoice());
}

// After the frame the wardrobe opened in, whatever order its hooks ran in.
eng::Routine CostumeDataList::ShowStoredChoice() {
    co_await eng::EndOfFrame();
    if (eng::ScrollRect* s = uiScrollRects.get()) s->SetHorizontalNormalizedPosition(0);
    StateManager* s = State();
    // Leaving here keeps togglesSet_ false, and OnDisable then leaves the stored costumes alone.
    if (!s) co_return;
    for (auto& c : costume) {
        if (!c || !c->toggle || !IsCharacter(c->characterName)) continue;
        if (s->GetCoustumeName(c->characterName) == c->costumeName) c->toggle->SetIsOnWithoutNotify(true);
    }
    togglesSet_ = true;
}

void CostumeDataList::OnDisable() {
    // Closed before the stored choice was shown: the toggles say nothing, so the stored costumes stay.
    if (!togglesSet_) return;
    togglesSet_ = false;
    StateManager* s = State();
    if (!s) return;
    // The old choices are cleared before the toggles are read, so a character with no toggle on is
    // not written again.
    s->ClearCoustumeData();
    for (auto& c : costume)
        if (c && c->toggle && c->toggle->isOn) s->SetCoustumeData(c->characterName, c->costumeName);
    s->SaveCostumeData();
    eng::log::Info("wardrobe: costumes stored");
}
