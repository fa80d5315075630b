// The in-stage HUD: top bar, inventory drawer, exit button, mini-game bar
// with its marks, the spent-item picture and the rewarded-video button,
// laid out by game flow. Lives in the HUD scene for the whole run.
#pragma once
#include <string>

#include "core/GameTypes.h"
#include "engine/Engine.h"
#include "engine/tween/Tween.h"

class InventoryUI;

class GameUI : public eng::Component {
    ENG_COMPONENT(GameUI)
public:
    // The HUD that the hooks call; a later HUD does not replace it.
    static eng::Ref<GameUI> instance;

    eng::Ref<eng::Object> objTopBar, objInventory, objInvenTween, objCoin, objPrevDial, objHelp, objPause, objSetting,
        objPrevBtn;
    // True while the drawer is slid out; InventoryClick flips it.
    bool IsIvenOpen = false;
    eng::Ref<InventoryUI> InvenUI;
    eng::Ref<eng::Object> objExitBtn, objMiniGame, objMiniClear, objMiniFail, objMiniCheck, objMiniReset, objSpendItem;
    // Built paused by BuildSpendEffect, replayed for each spent item and killed with the
    // registered HUD.
    eng::tween::Tween itemEffectSequence;
    // Whether the exit button should show in layouts that allow it. It stays true while a flow or
    // dialogue hides the button.
    bool IsExitBtnOn = false;
    // Snapshots of the mini-game bar and of the top bar below, taken by SetGameUI and
    // SetMiniDialogueMode(false) and used to restore them.
    bool IsMiniGameHudOn = false;
    bool IsMiniGameTopBarOn = false;
    eng::Ref<eng::Object> objADReady, objADCharging;
    eng::Ref<eng::Object> uiHintRewardText, uiCoinAmount;
    eng::Ref<eng::Object> objADLoadOn, objADLoadOff;

    void Fields(eng::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void Init();

    // Layout and state.
    void SetGameUI(EGameFlow flow);
    void SetExitBtn(bool set);
    void SetMiniResetBtn(bool set);
    void SetMiniGameCheckButton(bool set);
    // False hides the bars, true restores them.
    void SetMiniDialogueMode(bool set);
    void SetGameHud(bool set);
    void SetGameTopBarForMiniGame(bool set);
    void ResetMiniGameUI();
    void SetMiniGameClear();
    void UpdateCoinAmount(int amount);
    // lastPos is in screen pixels and image is a picture path.
    void ActiveSpendItem(eng::Object* obj, const std::string& image, eng::Vec2 lastPos);
    void ChangePrevSceneAuto();
    // time is shown only while charge is false.
    void UpdateHintRewardText(const std::string& time, bool charge);
    void SetADLoad(bool set);
    void AdBtnAnimationStart();

    // Buttons.
    void InventoryClick();
    void ChangePrevSceneClick();
    void PauseBtnClick();
    void SettingBtnClick();
    void HintBtnClick();
    void PrevDialBtnClick();
    void ClickChangeToMainMenu();
    void ResetMiniGame();
    void CheckMiniGame();
    void ADBtnClick();

private:
    void BuildSpendEffect();
};
