/*
 * Shows and hides the HUD's elements as the game flow changes, and passes button clicks on to the
 * stage, mini-game, pop-up, loader and ad code. The first instance fills the hook slots through
 * which core and service code reach the HUD. SetGameUI applies one table row per flow, and the
 * setters adjust single elements between flow changes. Three flags remember whether the exit
 * button, mini-game bar and top bar should come back after something else hid them, so code that
 * changes those elements has to consider the flags too.
 */
#include "ui/GameUI.h"

#include <array>

#include "core/InputManager.h"
#include "core/QMCore.h"
#include "core/SceneLoadManager.h"
#include "core/StateHooks.h"
#include "core/StateManager.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "meta/AdsManager.h"
#include "meta/ServiceHooks.h"
#include "minigames/framework/MiniGame.h"
#include "room/InventoryUI.h"
#include "room/Stage.h"
#include "ui/DelayButton.h"
#include "ui/GameUIArt.h"
#include "ui/GameUIHooks.h"
#include "ui/GlobalUI.h"

ENG_REGISTER_COMPONENT(GameUI, eng::Component)
    .Method("InventoryClick", &GameUI::InventoryClick)
    .Method("ChangePrevSceneClick", &GameUI::ChangePrevSceneClick)
    .Method("PauseBtnClick", &GameUI::PauseBtnClick)
    .Method("SettingBtnClick", &GameUI::SettingBtnClick)
    .Method("HintBtnClick", &GameUI::HintBtnClick)
    .Method("PrevDialBtnClick", &GameUI::PrevDialBtnClick)
    .Method("ClickChangeToMainMenu", &GameUI::ClickChangeToMainMenu)
    .Method("ResetMiniGame", &GameUI::ResetMiniGame)
    .Method("CheckMiniGame", &GameUI::CheckMiniGame)
    .Method("ADBtnClick", &GameUI::ADBtnClick)
    .Method("SetGameHud", &GameUI::SetGameHud)
    .Method("SetExitBtn", &GameUI::SetExitBtn);

// Set by the first HUD created and cleared only when that one is destroyed.
eng::Ref<GameUI> GameUI::instance;

namespace {
Stage* CurrentStage() {
    StateManager* s = QMCore::STATE();
    return s ? s->GetCurrentStage<Stage>() : nullptr;
}
bool LoadingSceneActive() {
    auto* loader = QMCore::instance ? QMCore::Get<SceneLoadManager>() : nullptr;
    return loader && loader->IsActiveScene("Loading");
}
void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->SetActive(on);
}
// Reads the object's own switch, so a hidden parent does not make it false.
bool Shown(const eng::Ref<eng::Object>& o) { return o && o->ActiveSelf(); }
// Null when there is no stage, no current mini-game, or no MiniGame component on its object.
MiniGame* CurrentMiniGame() {
    Stage* stage = CurrentStage();
    return stage && stage->currentMiniGame ? stage->currentMiniGame->GetComponent<MiniGame>() : nullptr;
}

// The layout table: one row per flow, one cell per element.
enum Cell : char { Off, On, Kept, Exit };
// This order is shared by the rows in LayoutOf and the cells array in SetGameUI. A new element
// goes to the same place in all of them, or a row would switch the wrong object. kElements stays
// last because it is the count.
enum Element { Top, Inv, Coin, Log, Hint, Pause, Setting, Menu, Mini, ExitBtn, Spent, Check, Reset, kElements };
using Row = std::array<Cell, kElements>;
// Kept leaves an element as the last flow or setter put it, and Exit follows IsExitBtnOn. Going
// from Stage to MiniGame, for example, hides the top bar and inventory, shows the mini-game bar
// and reset button, and leaves the check button alone.
const Row* LayoutOf(EGameFlow flow) {
    //                          top  inv  coin log  hint pause set  menu mini exit  spent check reset
    static const Row mainMenu{On, Off, On, Off, Off, Off, On, Off, Off, Off, Off, Off, Kept};
    static const Row select{On, Off, On, Off, Off, Off, Off, On, Off, Off, Off, Off, Kept};
    static const Row stage{On, On, On, On, On, On, Off, Off, Off, Exit, Kept, Off, Kept};
    static const Row mini{Off, Off, Off, Off, Off, Off, Off, Off, On, Exit, Kept, Kept, On};
    static const Row hidden{Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Kept};
    static const Row only{On, Off, On, On, On, On, Off, Off, Off, Off, Off, Off, Kept};
    switch (flow) {
        case EGameFlow::MainMenu: return &mainMenu;
        case EGameFlow::StageSelect:
        case EGameFlow::Gallery: return &select;
        case EGameFlow::Stage: return &stage;
        case EGameFlow::MiniGame: return &mini;
        case EGameFlow::Loading:
        case EGameFlow::Dialogue: return &hidden;
        case EGameFlow::MiniGameOnly: return &only;
        default: return nullptr;  // Shop keeps everything
    }
}
}  // namespace

void GameUI::Fields(eng::FieldVisitor& v) {
    v("objTopBar", objTopBar);
    v("objInventory", objInventory);
    v("objInvenTween", objInvenTween);
    v("objCoin", objCoin);
    v("objPrevDial", objPrevDial);
    v("objHelp", objHelp);
    v("objPause", objPause);
    v("objSetting", objSetting);
    v("objPrevBtn", objPrevBtn);
    v("InvenUI", InvenUI);
    v("objExitBtn", objExitBtn);
    v("objMiniGame", objMiniGame);
    v("objMiniClear", objMiniClear);
    v("objMiniFail", objMiniFail);
    v("objMiniCheck", objMiniCheck);
    v("objMiniReset", objMiniReset);
    v("objSpendItem", objSpendItem);
    v("objADReady", objADReady);
    v("objADCharging", objADCharging);
    v("uiHintRewardText", uiHintRewardText);
    v("uiCoinAmount", uiCoinAmount);
    v("objADLoadOn", objADLoadOn);
    v("objADLoadOff", objADLoadOff);
}

void GameUI::OnCreate() {
    if (!instance) instance = eng::Ref<GameUI>(this);
    if (!object().transform().Parent()) eng::DontDestroyOnLoad(&object());
    // Only the registered HUD fills the slots, so a second one cannot take over the calls. Each
    // lambda tests its reference first, which makes a slot called after the HUD is gone do
    // nothing.
    if (instance.get() == this) {
        eng::Ref<GameUI> self(this);
        GameUIHooks::SetGameUISlot() = [self](EGameFlow f) {
            if (self) self->SetGameUI(f);
        };
        auto& routes = InputManager::Routes();
        routes.lobbyOptions = [self] {
            if (self) self->SettingBtnClick();
        };
        routes.toMainMenu = [self] {
            if (self) self->ClickChangeToMainMenu();
        };
        routes.stageOptions = [self] {
            if (self) self->PauseBtnClick();
        };
        StateHooks::Get().updateCoinAmount = [self](int coins) {
            if (self) self->UpdateCoinAmount(coins);
        };
        auto& hooks = ServiceHooks::Get();
        hooks.updateHintRewardText = [self](const std::string& t, bool charged) {
            if (self) self->UpdateHintRewardText(t, charged);
        };
        hooks.setADLoad = [self](bool loaded) {
            if (self) self->SetADLoad(loaded);
        };
        hooks.adBtnAnimationStart = [self] {
            if (self) self->AdBtnAnimationStart();
        };
    }
    Init();
}

void GameUI::OnDestroy() {
    // A HUD that is not the registered one must leave the shared reference alone.
    if (instance.get() != this) return;
    instance = nullptr;
    itemEffectSequence.Kill();
}

// Puts the HUD back to its state before any flow. It runs at creation and again for the Title
// flow.
void GameUI::Init() {
    for (auto* o : {&objTopBar, &objInventory, &objExitBtn, &objCoin, &objPrevDial, &objHelp, &objPause, &objSetting,
                    &objPrevBtn, &objMiniGame, &objMiniClear, &objMiniFail, &objSpendItem, &objMiniCheck, &objMiniReset})
        Show(*o, false);
    if (InvenUI) InvenUI->Init();
    IsIvenOpen = false;
    // Read after the hiding above, so it becomes false and the Exit cells stay hidden until
    // SetExitBtn(true).
    IsExitBtnOn = Shown(objExitBtn);
    // The reward may have been charged before the hooks were filled, so its state is also read
    // here. The time can be empty because a charged reward shows "Ready" instead.
    if (AdsManager::instance && AdsManager::instance->hintRewardCharge) UpdateHintRewardText("", true);
    BuildSpendEffect();
}

void GameUI::OnFirstFrame() {
    // Without a loaded user there is no count to show yet, and the text waits for the
    // updateCoinAmount hook.
    if (StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr; s && s->GetUser()) UpdateCoinAmount(s->currentCoin());
}

// Title goes back to Init. Shop has no row and keeps its layout, but the clear and fail marks are
// hidden for it as well.
void GameUI::SetGameUI(EGameFlow flow) {
    if (flow == EGameFlow::Title) {
        Init();
    } else if (const Row* row = LayoutOf(flow)) {
        const std::array<eng::Ref<eng::Object>*, kElements> cells{
            &objTopBar, &objInventory, &objCoin,    &objPrevDial, &objHelp,      &objPause,     &objSetting,
            &objPrevBtn, &objMiniGame, &objExitBtn, &objSpendItem, &objMiniCheck, &objMiniReset};
        for (size_t i = 0; i < cells.size(); ++i) {
            switch ((*row)[i]) {
                case On: Show(*cells[i], true); break;
                case Off: Show(*cells[i], false); break;
                // The flag outlives flows that hide the button: after SetExitBtn(true), Dialogue
                // hides it and the return to Stage shows it again.
                case Exit: Show(*cells[i], IsExitBtnOn); break;
                case Kept: break;
            }
        }
    }
    Show(objMiniClear, false);
    Show(objMiniFail, false);
    // Taken after the row is applied, so later restores match the new layout. After MiniGame, the
    // bar's flag is true and the top bar's is false.
    IsMiniGameHudOn = Shown(objMiniGame);
    IsMiniGameTopBarOn = Shown(objTopBar);
}

void GameUI::SetExitBtn(bool set) {
    Show(objExitBtn, set);
    // Read back from the object, so the flag stays false when no exit button is assigned.
    IsExitBtnOn = Shown(objExitBtn);
}

void GameUI::SetMiniResetBtn(bool set) {
    // Turning the reset button on also brings up a hidden mini-game bar; turning it off leaves a
    // visible bar in place.
    if (!Shown(objMiniGame)) Show(objMiniGame, set);
    Show(objMiniReset, set);
}

void GameUI::SetMiniGameCheckButton(bool set) { Show(objMiniCheck, set); }

// False remembers and hides the bars, and true restores them. The calls have to come in pairs,
// false first: a second false would remember the hidden state, and the next true would then show
// neither bar.
void GameUI::SetMiniDialogueMode(bool set) {
    if (!set) {
        IsMiniGameHudOn = Shown(objMiniGame);
        IsMiniGameTopBarOn = Shown(objTopBar);
        Show(objTopBar, false);
        // Needs no snapshot, because IsExitBtnOn already tells whether the button should return.
        Show(objExitBtn, false);
        Show(objMiniGame, false);
    } else {
        Show(objTopBar, IsMiniGameTopBarOn);
        Show(objExitBtn, IsExitBtnOn);
        Show(objMiniGame, IsMiniGameHudOn);
    }
}

void GameUI::SetGameHud(bool set) {
    Show(objTopBar, set);
    Show(objInventory, set);
    // The flag is only read here, so hiding the HUD does not forget that the exit button was on.
    Show(objExitBtn, set && IsExitBtnOn);
}

// Cannot bring up a top bar that the layout had off: right after entering MiniGame the flag is
// false, so even true leaves it hidden.
void GameUI::SetGameTopBarForMiniGame(bool set) { Show(objTopBar, set && IsMiniGameTopBarOn); }

void GameUI::ResetMiniGameUI() {
    Show(objMiniClear, false);
    // Disabled together with the mark, so the next clear starts with a button that cannot be
    // pressed until its delay has passed.
    if (DelayButton* d = objMiniClear ? objMiniClear->GetComponent<DelayButton>() : nullptr) d->SetClearButton(false);
    Show(objMiniFail, false);
}

void GameUI::SetMiniGameClear() {
    // The bar may have been hidden in the meantime; it returns only if its flag says it belongs to
    // the layout.
    Show(objMiniGame, IsMiniGameHudOn);
    Show(objMiniClear, true);
    if (DelayButton* d = objMiniClear ? objMiniClear->GetComponent<DelayButton>() : nullptr) d->SetClearButton(true);
}

void GameUI::UpdateCoinAmount(int amount) { GameUIArt::SetText(uiCoinAmount.get(), std::to_string(amount)); }

// Builds the spent-item animation once and leaves it paused for ActiveSpendItem to replay. Init
// can run again, so the earlier sequence is killed first.
void GameUI::BuildSpendEffect() {
    itemEffectSequence.Kill();
    itemEffectSequence = {};
    eng::Object* pic = objSpendItem.get();
    if (!pic) return;
    namespace tw = eng::tween;
    eng::Ref<eng::Object> picRef(pic);
    tw::Tween seq = tw::Sequence();
    // The picture grows to 1.1 in 0.1 s, then shrinks to 0.8 over 0.4 s. The fade starts at 0.1 s
    // and also takes 0.4 s, so both end at 0.5 s, when the callback hides the picture.
    seq.Append(tw::Scale(pic->transform(), eng::Vec3{1.1f, 1.1f, 1.1f}, 0.1f));
    seq.Append(tw::Scale(pic->transform(), eng::Vec3{0.8f, 0.8f, 0.8f}, 0.4f));
    if (auto* img = pic->GetComponent<eng::Image>()) seq.Insert(0.1f, tw::Fade(*img, 0, 0.4f));
    seq.AppendCallback([picRef] {
        if (picRef) picRef->SetActive(false);
    });
    // Keeps the finished sequence alive; otherwise a second spent item would have nothing to
    // replay.
    seq.SetAutoKill(false);
    seq.Pause();
    itemEffectSequence = seq;
}

void GameUI::ActiveSpendItem(eng::Object*, const std::string& image, eng::Vec2 lastPos) {
    eng::Object* pic = objSpendItem.get();
    if (!pic) return;
    const eng::Input& in = world().input();
    auto* hudRect = object().GetComponent<eng::RectTransform>();
    // Without a rectangle of its own the HUD is taken to be as large as the screen.
    eng::Vec2 size = hudRect ? hudRect->Size() : eng::Vec2{static_cast<float>(in.screenWidth), static_cast<float>(in.screenHeight)};
    // Turns screen pixels into HUD units counted from the centre. At pixel 1440 of a 1920 wide
    // screen and with a HUD 1280 wide, x is 0.75 * 1280 - 640 = 320, to the right of the centre.
    eng::Vec2 at{lastPos.x / static_cast<float>(in.screenWidth) * size.x - size.x / 2,
                 lastPos.y / static_cast<float>(in.screenHeight) * size.y - size.y / 2};
    if (auto* rt = pic->GetComponent<eng::RectTransform>()) rt->SetAnchoredPosition(at);
    else pic->transform().localPosition = {at.x, at.y, 0};
    GameUIArt::SetPicture(pic, image);
    pic->SetActive(true);
    if (itemEffectSequence.Valid()) {
        // Brings scale and alpha back to their start, so an item spent while the last picture is
        // still fading appears in full.
        itemEffectSequence.Rewind();
        itemEffectSequence.Restart();
    }
}

// Passes true where ChangePrevSceneClick passes false, and saves no interaction.
void GameUI::ChangePrevSceneAuto() {
    if (Stage* stage = CurrentStage()) stage->ChangePrevScene(true);
}

void GameUI::UpdateHintRewardText(const std::string& time, bool charge) {
    GameUIArt::SetText(uiHintRewardText.get(), charge ? std::string("Ready") : time);
    Show(objADReady, charge);
    Show(objADCharging, !charge);
}

void GameUI::SetADLoad(bool set) {
    Show(objADLoadOn, set);
    Show(objADLoadOff, !set);
}

void GameUI::AdBtnAnimationStart() {
    if (!objADLoadOn) return;
    if (auto* anim = objADLoadOn->GetComponent<eng::TweenAnimation>()) anim->Restart();
}

void GameUI::InventoryClick() {
    auto* rt = objInvenTween ? objInvenTween->GetComponent<eng::RectTransform>() : nullptr;
    // IsIvenOpen still holds the old state here: an open drawer slides to -114, a closed one to
    // -246. The flag flips even when no drawer is assigned.
    const float x = IsIvenOpen ? -114.0f : -246.0f;
    IsIvenOpen = !IsIvenOpen;
    if (rt) eng::tween::AnchorPosX(*rt, x, 0.5f);
}

void GameUI::ChangePrevSceneClick() {
    Stage* stage = CurrentStage();
    if (!stage) return;
    stage->ChangePrevScene(false);
    if (StateManager* s = QMCore::STATE()) s->SaveInteraction("ChangePrevScene");
}

void GameUI::PauseBtnClick() {
    InputManager* im = QMCore::instance ? QMCore::INPUT() : nullptr;
    GameInput* in = im ? im->input() : nullptr;
    // The stageOptions route also calls this method, so the check belongs here and not on the
    // button: options open only in the Game input mode and not during loading.
    if (!in || in->GetInputMode() != EInputMode::Game || LoadingSceneActive()) return;
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->OpenPopUp(EPopUpType::Option);
    eng::log::Info("HUD: stage options");
}

void GameUI::SettingBtnClick() {
    if (LoadingSceneActive()) return;
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->OpenPopUp(EPopUpType::OptionLobby);
    eng::log::Info("HUD: lobby options");
}

void GameUI::HintBtnClick() {
    Stage* stage = CurrentStage();
    // Stages with "Easter" in their key offer no hints. Without a stage the pop-up still opens.
    if (stage && stage->key.find("Easter") != std::string::npos) return;
    if (GlobalUI* ui = GlobalUI::instance.get()) {
        // Closes what is open first, so the hint pop-up does not end up stacked over another one.
        ui->CloseAllPopUP();
        ui->OpenPopUp(EPopUpType::Hint);
    }
}

void GameUI::PrevDialBtnClick() {
    if (GlobalUI* ui = GlobalUI::instance.get()) {
        ui->CloseAllPopUP();
        ui->OpenPopUp(EPopUpType::ReviewDialogue);
    }
}

void GameUI::ClickChangeToMainMenu() {
    eng::log::Info("HUD: back to the main menu");
    if (auto* loader = QMCore::instance ? QMCore::Get<SceneLoadManager>() : nullptr)
        loader->SceneLoadNormal("MainMenu", EGameFlow::MainMenu, ESceneFadeType::FadeInOut);
}

// Does nothing when no mini-game is current.
void GameUI::ResetMiniGame() {
    if (MiniGame* g = CurrentMiniGame()) g->ResetMiniGame();
}

void GameUI::CheckMiniGame() {
    if (MiniGame* g = CurrentMiniGame()) g->CheckGameClear();
}

void GameUI::ADBtnClick() {
    if (AdsManager::instance) AdsManager::instance->RewardedAdShow();
}
