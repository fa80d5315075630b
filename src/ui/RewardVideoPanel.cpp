/*
 * Picks the look of a rewarded-video panel from two sources: AdsManager's charge flag chooses the
 * ready or the charging picture, and the state's currencyCount gives the day's counter. Create
 * sets the panel up and Step refreshes it afterwards. In both, Count runs before Pips, because
 * Pips lights as many marks as the rewardSteck that Count has just stored.
 */
#include "ui/RewardVideoPanel.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "meta/AdsManager.h"
#include "ui/GameUI.h"
#include "ui/GameUIArt.h"
#include "ui/ShellText.h"

namespace {
void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* p = o.get()) p->SetActive(on);
}
}  // namespace

void RewardVideoPanel::Fields(eng::FieldVisitor& v) {
    v("objADReady", objADReady);
    v("objADCharging", objADCharging);
    v("uiHintRewardText", uiHintRewardText);
    v("rewardCountObj", rewardCountObj);
    v("rewardCountText", rewardCountText);
}

bool RewardVideoPanel::Charged() { return AdsManager::instance && AdsManager::instance->hintRewardCharge; }

void RewardVideoPanel::ShowReady(bool ready) {
    if (ready) GameUIArt::SetText(uiHintRewardText.get(), "");
    Show(objADReady, ready);
    Show(objADCharging, !ready);
}

void RewardVideoPanel::Create(const std::string& owner, bool withPips) {
    if (!pipsChecked_) {
        pipsChecked_ = true;
        if (int(rewardCountObj.size()) < kViewsADay)
            eng::log::Warn("{}: the video panel has {} pips for {} views a day; it lights the ones it has", owner,
                           rewardCountObj.size(), kViewsADay);
    }
    if (Charged()) ShowReady(true);
    Count();
    if (withPips) Pips();
}

void RewardVideoPanel::Step() {
    const bool ready = Charged();
    // The countdown is copied from the HUD's label, so no time is worked out here; with no HUD or
    // no label it becomes empty.
    if (!ready) {
        GameUI* hud = GameUI::instance.get();
        eng::Object* hudText = hud ? hud->uiHintRewardText.get() : nullptr;
        auto* t = hudText ? hudText->GetComponent<eng::Text>() : nullptr;
        GameUIArt::SetText(uiHintRewardText.get(), t ? t->text : std::string());
    }
    ShowReady(ready);
    Count();
    Pips();
}

void RewardVideoPanel::Count() {
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    if (!s) return;
    // The state holds the views left: 7 left gives 10 - 7 = 3, and the label ends in (3/10).
    rewardSteck = kViewsADay - s->currencyCount();
    GameUIArt::SetText(rewardCountText.get(),
                       ShellText::UIText("Ads_CountText") + " (" + std::to_string(rewardSteck) + "/" + std::to_string(kViewsADay) + ")");
}

void RewardVideoPanel::Pips() {
    // All pips go dark first, so a count that has dropped since the last call leaves no old pip
    // lit.
    for (auto& m : rewardCountObj) Show(m, false);
    // A count outside the day's range lights none or every pip there is.
    const int shown = std::clamp(rewardSteck, 0, int(rewardCountObj.size()));
    for (int i = 0; i < shown; ++i) Show(rewardCountObj[size_t(i)], true);
}
