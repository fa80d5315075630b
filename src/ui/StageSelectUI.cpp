/*
 * Runs the stage selection from the choice of a tab to the loading of a stage. Init picks the
 * first tab from the previous scene's name; after that the tab clicks go through ShowTab. Clicking
 * a stage only stores its scene in targetStageScene and changes the info bar, while the mark
 * methods move the selection marks. The start button then either opens a pop-up about a saved game
 * or records the scene in the state and has PlayStageScene load it.
 */
#include "ui/StageSelectUI.h"

#include "core/LocalizedText.h"
#include "core/QMCore.h"
#include "core/QMHelper.h"
#include "core/SceneLoadManager.h"
#include "core/StateManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "meta/AdsManager.h"
#include "ui/GameUIArt.h"
#include "ui/GameUIHooks.h"
#include "ui/GlobalUI.h"
#include "ui/StageSelectItems.h"
#include "ui/UiAdapters.h"

ENG_REGISTER_COMPONENT(StageSelectUI, eng::Component)
    .Method("StoryLineClick", &StageSelectUI::StoryLineClick)
    .Method("TimeLineClick", &StageSelectUI::TimeLineClick)
    .Method("EasterLineClick", &StageSelectUI::EasterLineClick)
    .Method("ClickStageScene", &StageSelectUI::ClickStageScene)
    .Method("SetSelectMark", &StageSelectUI::SetSelectMark)
    .Method("TimeLineSetSelectMark", &StageSelectUI::TimeLineSetSelectMark)
    .Method("EasterSetSelectMark", &StageSelectUI::EasterSetSelectMark)
    .Method("ClickChangeStageScene", &StageSelectUI::ClickChangeStageScene)
    .Method("PlayStageScene", &StageSelectUI::PlayStageScene)
    .Method("ClickChangePrevScene", &StageSelectUI::ClickChangePrevScene);

// Set by the first screen created and emptied when that same screen is destroyed.
eng::Ref<StageSelectUI> StageSelectUI::instance;

namespace {
constexpr eng::Color kWhite{1, 1, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr eng::Color kGold{0.87f, 0.79f, 0.52f, 1}, kBrown{0.5f, 0.41f, 0.3f, 1};

// Recolours the object's picture or label, keeping its alpha.
void Tint(eng::Object* o, eng::Color c) {
    auto* g = o ? o->GetComponent<eng::Graphic>() : nullptr;
    if (!g) return;
    // The caller's alpha is replaced, so the tab colours change only the hue and brightness of a
    // faded picture.
    c.a = g->color.a;
    g->color = c;
}
void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->SetActive(on);
}
// One mark object serves all the buttons of a tab, so it is moved under the chosen one. Its
// anchored position is zeroed to drop any offset. A null mark or parent changes nothing.
void MarkUnder(const eng::Ref<eng::Object>& mark, eng::Object* parent) {
    if (!mark || !parent) return;
    mark->transform().SetParent(parent, false);
    if (auto* r = mark->GetComponent<eng::RectTransform>()) r->anchoredPosition = {0, 0};
    mark->SetActive(true);
}
StateManager* State() { return QMCore::instance ? QMCore::STATE() : nullptr; }
}  // namespace

void StageSelectUI::Fields(eng::FieldVisitor& v) {
    v("objStory", objStory);
    v("objTime", objTime);
    v("objEaster", objEaster);
    v("uiScrollRect", uiScrollRect);
    v("uiTimeScrollRect", uiTimeScrollRect);
    v("objInfoBar", objInfoBar);
    v("targetStageScene", targetStageScene);
    v("objSelectMark", objSelectMark);
    v("objSelectMark2", objSelectMark2);
    v("objTimeSelectMark", objTimeSelectMark);
    v("objTimeSelectMark2", objTimeSelectMark2);
    v("objEasterSelectMark", objEasterSelectMark);
    v("objEasterSelectMark2", objEasterSelectMark2);
    v("objGameStartBt", objGameStartBt);
    v("lineBtn", lineBtn);
    v("storyBtn", storyBtn);
    v("easterBtn", easterBtn);
    v("lineText", lineText);
    v("storyText", storyText);
    v("easterText", easterText);
    v("objTimeNotice", objTimeNotice);
    v("objTimeLine", objTimeLine);
}

void StageSelectUI::OnCreate() {
    // A second screen does not replace the first, and the matching test in OnDestroy keeps it from
    // clearing the first one's reference.
    if (!instance) instance = eng::Ref<StageSelectUI>(this);
    Init();
    GameUIHooks::SetGameUI(EGameFlow::StageSelect);
}

void StageSelectUI::OnDestroy() {
    if (instance.get() == this) instance = {};
}

// An empty previous scene opens the story tab directly, without ShowTab, so the tab colours and
// the info bar stay as the scene has them. A name containing "TimeLine" reopens the time-line tab,
// and any other name, an easter-egg stage included, opens the story tab.
void StageSelectUI::Init() {
    StateManager* s = State();
    const std::string prev = s ? s->prevSceneName : std::string();
    if (prev.empty()) {
        Show(objStory, true);
        Show(objTime, false);
        Show(objEaster, false);
        Show(objSelectMark, false);
        Show(objSelectMark2, false);
        if (auto* r = uiScrollRect ? uiScrollRect->GetComponent<eng::ScrollRect>() : nullptr) r->SetHorizontalNormalizedPosition(0);
        if (auto* r = uiTimeScrollRect ? uiTimeScrollRect->GetComponent<eng::ScrollRect>() : nullptr) r->SetHorizontalNormalizedPosition(0);
    } else if (prev.find("TimeLine") != std::string::npos) {
        TimeLineClick();
    } else {
        StoryLineClick();
    }
}

void StageSelectUI::OnFirstFrame() {
    eng::log::Info("stage selection open");
    if (AdsManager::instance) AdsManager::instance->AdsRequestCheck();
    IsInternetAccess = QMHelper::IsInternetAccess();
    // Being offline only brings up a message; the screen stays usable behind this check.
    if (!IsInternetAccess)
        if (GlobalUI* ui = GlobalUI::instance.get()) ui->OpenPopUp(EPopUpType::MessagePopup, "InternetCheck", 0);
}

// Tab 0 is story, 1 time-line and 2 easter. The two arrays below must keep that order, since the
// index is compared with the tab to pick the bright colours.
void StageSelectUI::ShowTab(int tab) {
    Show(objStory, tab == 0);
    Show(objTime, tab == 1);
    Show(objEaster, tab == 2);
    eng::Ref<eng::Object> pictures[3] = {storyBtn, lineBtn, easterBtn};
    eng::Ref<eng::Object> labels[3] = {storyText, lineText, easterText};
    for (int i = 0; i < 3; ++i) {
        Tint(pictures[i].get(), i == tab ? kWhite : kGrey);
        Tint(labels[i].get(), i == tab ? kGold : kBrown);
    }
    Show(objSelectMark, false);
    Show(objSelectMark2, false);
    // The easter marks survive a click on the tab that is already open and are hidden on leaving
    // it, whereas the story marks are hidden on every call.
    if (tab != 2) {
        Show(objEasterSelectMark, false);
        Show(objEasterSelectMark2, false);
    }
}

void StageSelectUI::SetInfoKey(const std::string& key) {
    if (auto* t = objInfoBar ? objInfoBar->GetComponent<LocalizedText>() : nullptr) t->UpdateText(key);
}

void StageSelectUI::StoryLineClick() {
    ShowTab(0);
    if (auto* r = uiScrollRect ? uiScrollRect->GetComponent<eng::ScrollRect>() : nullptr) r->SetHorizontalNormalizedPosition(0);
    SetInfoKey("InfoBar");
}

void StageSelectUI::TimeLineClick() {
    ShowTab(1);
    // Until the required chapter stage is cleared, the tab shows the notice in place of the time
    // line.
    const bool open = ChapterCheck();
    Show(objTimeNotice, !open);
    Show(objTimeLine, open);
    SetInfoKey("InfoBar2");
    if (auto* r = uiTimeScrollRect ? uiTimeScrollRect->GetComponent<eng::ScrollRect>() : nullptr) r->SetHorizontalNormalizedPosition(0);
}

void StageSelectUI::EasterLineClick() { ShowTab(2); }

// Without a state this is false, so the time line stays closed.
bool StageSelectUI::ChapterCheck() const {
    StateManager* s = State();
    return s && s->IsClearedStage(std::string("Chapter8_Stage3"));
}

// Nothing is loaded yet: the start button reads the stored scene later. An empty name clears the
// choice but leaves the last description standing.
void StageSelectUI::ClickStageScene(const std::string& scene) {
    targetStageScene = scene;
    if (!scene.empty()) SetInfoKey(scene);
}

void StageSelectUI::SetSelectMark(eng::Object* parent) {
    if (!parent) return;
    MarkUnder(objSelectMark, parent);
    // The second mark may still sit under the stage chosen before, so it is hidden first and
    // brought back only for a stage that is not yet cleared.
    Show(objSelectMark2, false);
    auto* item = parent->GetComponent<ChapterStageItem>();
    if (item && !item->Clear) MarkUnder(objSelectMark2, parent);
}

void StageSelectUI::TimeLineSetSelectMark(eng::Object* parent) {
    if (!parent) return;
    MarkUnder(objTimeSelectMark, parent);
    Show(objTimeSelectMark2, false);
    auto* item = parent->GetComponent<TimeLineStageItem>();
    // clearCheck stays false until the item's setup has run, so a click before that shows both
    // marks.
    if (item && !item->clearCheck) MarkUnder(objTimeSelectMark2, parent);
}

// Both marks are placed whatever the stage's progress, as no item is consulted here. The null
// parent is caught in MarkUnder.
void StageSelectUI::EasterSetSelectMark(eng::Object* parent) {
    MarkUnder(objEasterSelectMark, parent);
    MarkUnder(objEasterSelectMark2, parent);
}

void StageSelectUI::ClickChangeStageScene() {
    // Played before the empty check, so the button answers the press even when no stage is chosen.
    if (objGameStartBt) UiAdapters::PunchScale(*objGameStartBt, {0.1f, 0.1f, 0}, 0.3f, 6, 0.5f);
    if (targetStageScene.empty()) return;
    StateManager* s = State();
    GlobalUI* ui = GlobalUI::instance.get();
    const bool story = targetStageScene.find("Chapter") != std::string::npos;
    // Only story stages can lead to a pop-up, and only with auto-save on. If the save belongs to
    // "Chapter2_Stage3", choosing that stage offers to load it, while choosing "Chapter1_Stage1"
    // can bring the new-stage pop-up. Either way the method returns without starting the stage.
    if (story && s && QMCore::instance && QMCore::instance->EnableAutoSave && ui) {
        if (s->IsSavedStage(targetStageScene)) {
            ui->OpenPopUp(EPopUpType::LoadSavedStage);
            return;
        }
        // A save that names no stage is no save (a fresh install), so it warns of nothing.
        const auto& saved = s->GetSavedStageData();
        // The pointer-like currentStage is tested before it is read, because a save may hold no
        // stage at all.
        if (!s->IsClearedStage() && saved.currentStage && !saved.currentStage->empty()) {
            ui->OpenPopUp(EPopUpType::LoadNewStage);
            return;
        }
    }
    // Every start from here sets the entry flags, the time-line and
    // easter-egg stages included, so stale ones never skip or resume.
    if (s) s->SetStageUnLoad();
    // Init reads this name when the selection is next created, so it decides which tab opens after
    // the stage.
    if (s) s->prevSceneName = targetStageScene;
    PlayStageScene();
}

// Scenes can also call this method by name, without passing through the start button, so it tests
// the target itself. A scene that does not exist is logged and nothing is loaded.
void StageSelectUI::PlayStageScene() {
    if (targetStageScene.empty()) return;
    if (!world().SceneExists(targetStageScene)) {
        eng::log::Warn("stage selection: \"{}\" is not in this pack", targetStageScene);
        return;
    }
    if (auto* loader = QMCore::Get<SceneLoadManager>()) loader->SceneLoadAsyncSingleLoading(targetStageScene, EGameFlow::Stage);
}

void StageSelectUI::ClickChangePrevScene(const std::string& scene) {
    if (auto* loader = QMCore::Get<SceneLoadManager>()) loader->SceneLoadNormal(scene, EGameFlow::MainMenu, ESceneFadeType::FadeInOut);
}
