/*
 * Puts the title picture that fits the current language on the target object whenever this
 * component is enabled, on a UI image if there is one, else on a sprite renderer.
 */
#include "core/LanguageTitleCheck.h"

#include "core/QMCore.h"
#include "core/StateManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

ENG_REGISTER_COMPONENT(LanguageTitleCheck, eng::Component);

const std::string& LanguageTitleCheck::TitleFor(EGameLanuage lang) const {
    switch (lang) {
        case EGameLanuage::Korean: return title_Kor;
        case EGameLanuage::Japanese: return title_Jap;
        default: return title_Eng;
    }
}

void LanguageTitleCheck::OnEnable() {
    eng::Object* o = titleObj.get();
    if (!o) return;
    // The core is tested first because STATE() would log a missing manager; without a core the
    // English title is shown.
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    const std::string& title = TitleFor(s ? s->GetGameLanuage() : EGameLanuage::English);
    if (auto* img = o->GetComponent<eng::Image>()) img->SetSprite(title);
    else if (auto* sr = o->GetComponent<eng::SpriteRenderer>()) sr->sprite = title;
    else eng::log::Warn("LanguageTitleCheck: {} shows no sprite", o->name);
}
