// The shop screen reached from the main menu, with its rows, panels and
// the HUD's pop-ups at hand.
#pragma once
#include <string>

#include "core/ResourceManager.h"
#include "core/SceneLoadManager.h"
#include "meta/shop/CostumeDataList.h"
#include "meta/shop/IllustPop.h"
#include "meta/shop/ShopUI.h"
#include "shell/ShellFixture.h"
#include "ui/BuyPop.h"

namespace qmhtest {

// Starts a Shell, walks through the main menu into the shop, and hands out its parts. The
// accessors go through ShopUI::instance on each call, so they hold only while the shop scene is
// loaded; after Go to another scene they must not be used.
struct ShopScreen : Shell {
    explicit ShopScreen(const std::string& lang = "en") : Shell(true, lang) {
        ToMainMenu();
        Go("Shop", EGameFlow::Shop);
    }
    void Go(const std::string& scene, EGameFlow flow) {
        QMCore::Get<SceneLoadManager>()->SceneLoadNormal(scene, flow, ESceneFadeType::FadeInOut);
        // The scene's name alone does not end the wait: the loader must also have dropped its
        // loading flag, and two more frames pass before the caller goes on.
        Until([&] { return At(scene) && !QMCore::Get<SceneLoadManager>()->IsLoadingScene; }, 600);
        tw.Frames(2);
    }
    ShopUI& shop() { return *ShopUI::instance; }
    ShopBgmList& list() { return *shop().shopBgmList; }
    // Throws with the code in the message instead of returning null, so callers may use the row
    // unchecked.
    ShopBgmItem& Row(const std::string& code) {
        for (auto& r : list().shopBgmItemList)
            if (r && r->Code() == code) return *r;
        throw std::runtime_error("no row " + code);
    }
    // OpenWardrobe finds the panel through here before it is open, hence the search with true;
    // at(0) throws if there is none.
    CostumeDataList& wardrobe() { return *shop().object().GetComponentsInChildren<CostumeDataList>(true).at(0); }
    // Needs both names, since "Default" exists for more than one character.
    Costume& Entry(const std::string& who, const std::string& costume) {
        for (Costume* c : wardrobe().object().GetComponentsInChildren<Costume>(true))
            if (c->characterName == who && c->costumeName == costume) return *c;
        throw std::runtime_error("no costume " + who + " " + costume);
    }
    void OpenMusic() { shop().OpenPanel(&list().object()); }
    void CloseMusic() { shop().ClosePanel(&list().object()); }
    void OpenWardrobe() { shop().OpenPanel(&wardrobe().object()); }
    void CloseWardrobe() { shop().ClosePanel(&wardrobe().object()); }
    UserData& user() { return *state().GetUser(); }
    // Through the buy pop-up, as a product button opens it.
    void Buy(ETotalItemType type, const std::string& code) {
        // The opening hands the product to the pop-up and the click buys it, so the order matters.
        ui().OpenPopUp(EPopUpType::BuyPopup, type, code);
        ui().Entry(EPopUpType::BuyPopup)->GetComponent<BuyPop>()->BuyBtnClick();
        ui().CloseAllPopUP();
    }
    eng::AudioSource& music() { return *sound().audioBGM; }
};

}  // namespace qmhtest
