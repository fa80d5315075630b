/*
 * Sets up the buttons and cards of the stage selection from the player's progress. Each stage item
 * waits for the core, then reads which stages are cleared and whether its own scene exists. A
 * chapter card waits in turn for its stage items, since its colours depend on their locks. The
 * collection lock works apart from these, comparing purchased items with a required count at
 * creation.
 */
#include "ui/StageSelectItems.h"

#include <algorithm>
#include <cmath>

#include "core/LocalizedText.h"
#include "core/QMCore.h"
#include "core/StateManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/StageSelectUI.h"

ENG_REGISTER_COMPONENT(ChapterStageItem, eng::Component);
ENG_REGISTER_COMPONENT(ChapterItem, eng::Component);
ENG_REGISTER_COMPONENT(TimeLineStageItem, eng::Component);
ENG_REGISTER_COMPONENT(TimeLineStageChecker, eng::Component).Method("ClickStageScene", &TimeLineStageChecker::ClickStageScene);

namespace {
// Also false while there is no state, so a prerequisite then counts as not cleared.
bool Cleared(const std::string& key) {
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    return s && s->IsClearedStage(key);
}
void SetButton(eng::Object& o, bool on) {
    if (auto* b = o.GetComponent<eng::Button>()) b->SetInteractable(on);
}
eng::Graphic* Picture(eng::Object* o) { return o ? o->GetComponent<eng::Graphic>() : nullptr; }

struct Hsv { float h, s, v; };
// Hue comes out in 0..1, not degrees. For {1, 0, 0.5} red is largest, so h = (0 - 0.5) / 1 = -0.5;
// divided by 6 that is -0.083, and adding 1 gives 0.917. A grey has no spread and gets hue and
// saturation 0.
Hsv ToHsv(eng::Color c) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
    float h = 0;
    if (d > 0) {
        if (mx == c.r) h = std::fmod((c.g - c.b) / d, 6.0f);
        else if (mx == c.g) h = (c.b - c.r) / d + 2;
        else h = (c.r - c.g) / d + 4;
        h /= 6;
        if (h < 0) h += 1;
    }
    return {h, mx > 0 ? d / mx : 0, mx};
}
// Undoes ToHsv: h 0.917 gives hh of about 5.5 and xx of about 0.5, and the default case returns
// roughly {1, 0, 0.5}. The remainder by 6 wraps a hue of 1 back to red.
eng::Color FromHsv(Hsv x) {
    const float c = x.v * x.s, hh = x.h * 6, xx = c * (1 - std::fabs(std::fmod(hh, 2.0f) - 1)), m = x.v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hh) % 6) {
        case 0: r = c, g = xx; break;
        case 1: r = xx, g = c; break;
        case 2: g = c, b = xx; break;
        case 3: g = xx, b = c; break;
        case 4: r = xx, b = c; break;
        default: r = c, b = xx; break;
    }
    return {r + m, g + m, b + m, 1};
}
// The colour with its HSV value set to `value` (hue and saturation kept), opaque.
eng::Color WithValue(eng::Color c, float value) {
    Hsv h = ToHsv(c);
    h.v = value;
    return FromHsv(h);
}
// A scene whose stage is not in this pack is shown but never entered.
bool InPack(eng::World& w, const std::string& key) { return !key.empty() && w.SceneExists(key); }
}  // namespace

void ChapterStageItem::Fields(eng::FieldVisitor& v) {
    v("targetSceneName", targetSceneName);
    v("objLock", objLock);
    v("objClear", objClear);
    v("stageLockCheck", stageLockCheck);
    v("objMissing", objMissing);
}

void ChapterStageItem::OnCreate() {
    IsSettingReady = Clear = Lock = false;
    if (objLock) objLock->SetActive(false);
    if (objClear) objClear->SetActive(false);
}

eng::Routine ChapterStageItem::Setup() {
    while (!QMCore::IsCoreReady()) co_await eng::NextFrame();
    // One uncleared key is enough to lock the stage; an empty list leaves it unlocked.
    Lock = std::any_of(stageLockCheck.begin(), stageLockCheck.end(), [](const std::string& k) { return !Cleared(k); });
    Clear = Cleared(targetSceneName);
    missing = !InPack(world(), targetSceneName);
    if (objLock) objLock->SetActive(Lock);
    if (objClear) objClear->SetActive(Clear);
    if (objMissing) objMissing->SetActive(missing);
    SetButton(object(), !Lock && !missing);
    // Set last, because ChapterItem::Setup waits for this flag and then reads Lock.
    IsSettingReady = true;
}

void ChapterItem::Fields(eng::FieldVisitor& v) {
    v("stageItems", stageItems);
    v("objUpdateSoon", objUpdateSoon);
}

void ChapterItem::OnCreate() {
    if (objUpdateSoon) objUpdateSoon->SetActive(true);
}

eng::Routine ChapterItem::Setup() {
    for (auto& item : stageItems)
        while (item && !item->IsSettingReady) co_await eng::NextFrame();
    // Null entries count as locked, and a card with an empty list is all locked too.
    IsAllLock = std::all_of(stageItems.begin(), stageItems.end(), [](const auto& i) { return !i || i->Lock; });
    const float value = 1;
    auto apply = [&](eng::Graphic* g, float scale) {
        // Scale 1 sets full brightness outright, while 0.5 halves the present one, so 0.8 becomes
        // 0.4.
        if (g) g->color = WithValue(g->color, scale == 1 ? value : ToHsv(g->color).v * scale);
    };
    apply(Picture(&object()), IsAllLock ? 0.5f : 1);
    for (auto& item : stageItems) {
        if (!item) continue;
        eng::Graphic* button = Picture(&item->object());
        apply(button, IsAllLock ? 0.5f : 1);
        eng::Graphic* lock = Picture(item->objLock.get());
        if (lock && button) {
            // The lock mark takes its button's hue and saturation.
            Hsv b = ToHsv(button->color);
            // The button was recoloured just above, so on a fully locked card the mark takes the
            // dimmed value; otherwise it gets full brightness.
            lock->color = FromHsv({b.h, b.s, IsAllLock ? b.v : 1});
        }
    }
}

void TimeLineStageItem::Fields(eng::FieldVisitor& v) {
    v("targetSceneName", targetSceneName);
    v("objClear", objClear);
    v("objMissing", objMissing);
}

void TimeLineStageItem::OnCreate() {
    clearCheck = false;
    if (objClear) objClear->SetActive(false);
}

eng::Routine TimeLineStageItem::Setup() {
    while (!QMCore::IsCoreReady()) co_await eng::NextFrame();
    clearCheck = Cleared(targetSceneName);
    if (objClear) objClear->SetActive(clearCheck);
    missing = !InPack(world(), targetSceneName);
    if (objMissing) objMissing->SetActive(missing);
    // The button is only ever switched off here: switching it on could undo the lock that a
    // TimeLineStageChecker on the same object sets in OnCreate.
    if (missing) SetButton(object(), false);
}

void TimeLineStageChecker::Fields(eng::FieldVisitor& v) {
    v("routine", routine);
    v("objLock", objLock);
    v("objInfoBar", objInfoBar);
    v("bgmCheck", bgmCheck);
    v("costumeCheck", costumeCheck);
    v("itemCount", itemCount);
}

void TimeLineStageChecker::OnCreate() {
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    UserData* user = s ? s->GetUser() : nullptr;
    int count;
    // bgmCheck wins when both flags are set; with neither, the button and its lock mark are left
    // as they are.
    if (bgmCheck) count = user ? static_cast<int>(user->purchasedBGMItems.size()) : 0;
    else if (costumeCheck) count = user ? static_cast<int>(user->purchasedCostumeItems.size()) : 0;
    else return;
    // With an itemCount of 5, four purchased items lock the button and five open it. A missing
    // user counts as zero items.
    lockCheck = count < itemCount;
    if (objLock) objLock->SetActive(lockCheck);
    SetButton(object(), !lockCheck);
}

// Changes the description and hides the screen's two time-line marks; the screen's
// targetStageScene is not touched here.
void TimeLineStageChecker::ClickStageScene(const std::string& scene) {
    if (!scene.empty())
        if (auto* t = objInfoBar ? objInfoBar->GetComponent<LocalizedText>() : nullptr) t->UpdateText(scene);
    if (StageSelectUI* ui = routine.get()) {
        if (ui->objTimeSelectMark) ui->objTimeSelectMark->SetActive(false);
        if (ui->objTimeSelectMark2) ui->objTimeSelectMark2->SetActive(false);
    }
}
