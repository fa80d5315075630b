// A booted core with the dialogue layer loaded and the first room's
// dialogue asset, a caller that starts sequences the way a dialogue
// reaction does, and taps on the screen in Event mode.
#pragma once
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/InputManager.h"
#include "core/ResourceManager.h"
#include "dialogue/DialogueFixture.h"
#include "dialogue/DialogueUI.h"

namespace qmhtest {

struct Caller : eng::Component {};

struct PlayerWorld {
    Booted b{"en"};
    DialogueUI* ui = nullptr;
    Caller* caller = nullptr;

    PlayerWorld() {
        // The title would take over the screen; these tests play the dialogue layer alone.
        if (eng::Object* init = b.tw.Find("InitScene")) eng::Destroy(init);
        b.tw.Frames(3);
        b.tw.world().LoadScene("DialogueLayer", eng::LoadMode::Additive);
        b.tw.Frames(1);
        ui = DialogueUI::instance.get();
        resource().LoadDialouge("Chapter0_Stage1", {});
        resource().LoadCharacterAtlas();
        input().SetInputMode(EInputMode::Event);
        caller = eng::CreateObject("Caller")->AddComponent<Caller>();
    }
    ~PlayerWorld() { DialogueUI::handOff = {}; }

    Halv::Resource::ResourceManager& resource() { return *QMCore::RESOURCE(); }
    GameInput& input() { return *QMCore::INPUT()->input(); }
    // The main asset's rows, from compact JSON ({"Speech_List": [...]}).
    void UseRows(const std::string& json) {
        DialogueAsset a = AssetFromJson(json, "Chapter0_Stage1");
        a.c_EList = {ECharacterName::Schmitz, ECharacterName::Marisol};
        resource().GetDialogue() = a;
    }
    eng::RoutineHandle Start(const std::string& key, const std::string& name = "") {
        return caller->StartRoutine(ui->StartDialogue(key, name));
    }
    // A tap on the screen away from every button.
    void Tap() { b.tw.Tap(40, 40); }
    void Frames(int n = 1) { b.tw.Frames(n); }
    void Seconds(double s) { b.tw.Seconds(s); }

    static bool Shown(const eng::Ref<eng::Object>& o) { return o && o->ActiveInHierarchy(); }
    template <class C> static bool Shown(const eng::Ref<C>& c) { return c && c->object().ActiveInHierarchy(); }
    std::string Line() const { return ui->uiDialogue->GetText(); }
    std::string Name() const { return ui->uiName->GetText(); }
    std::string PortraitSprite(int slot) const {
        const eng::Sprite* s = ui->objProfile[slot]->GetSprite();
        return s ? s->name : "";
    }
    int PortraitOrder(int slot) const { return ui->objProfile[slot]->GetComponent<eng::Canvas>()->sortingOrder; }
};

}  // namespace qmhtest
