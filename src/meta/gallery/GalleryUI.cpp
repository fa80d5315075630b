/*
 * Sets up the HUD layout and video panel when the gallery is created, and leaves scrolling and
 * title sizes to a routine started on each enabling.
 */
#include "meta/gallery/GalleryUI.h"

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "meta/AdsManager.h"
#include "ui/GameUIHooks.h"
#include "ui/ShellText.h"

ENG_REGISTER_COMPONENT(GalleryUI, eng::Component).Method("ADBtnClick", &GalleryUI::ADBtnClick);

void GalleryUI::OnCreate() {
    GameUIHooks::SetGameUI(EGameFlow::Gallery);
    videoPanel.Create("GalleryUI", false);
    eng::log::Info("gallery open");
}

eng::Routine GalleryUI::TopAndTitles() {
    // The scroll position and text sizes are set only once the frame in which the screen was
    // enabled has ended.
    co_await eng::EndOfFrame();
    if (auto* s = uiScrollRects ? uiScrollRects->GetComponent<eng::ScrollRect>() : nullptr) s->SetVerticalNormalizedPosition(1);
    const bool korean = ShellText::Language() == EGameLanuage::Korean;
    for (const auto* title : {&title2, &title6}) {
        auto* t = *title ? (*title)->GetComponent<eng::Text>() : nullptr;
        if (!t) continue;
        // Korean titles keep the font size they have and get a maximum of 22; other languages get
        // 20 for both.
        if (!korean) t->fontSize = 20;
        t->maxSize = korean ? 22 : 20;
    }
}

void GalleryUI::ADBtnClick() {
    if (AdsManager::instance) AdsManager::instance->RewardedAdShow();
}
