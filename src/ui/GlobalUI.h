// The pop-up layer: one object per pop-up kind, a stack of open pop-ups,
// the panels outside the stack, the full-screen fades, and the feed of
// played lines into the review log.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/PopUp.h"

ENG_ENUM(EPopUpType, Option = 0, Infomation = 1, ItemGet = 2, Notice = 3, FadeInOut = 4, OptionLobby = 5,
         LoadNewStage = 6, LoadSavedStage = 7, ReviewDialogue = 8, TermsOfService = 9, LanguageSelect = 10,
         CreditView = 11, GameExitPopup = 12, DataInitPopup = 13, Hint = 14, BuyPopup = 15, NoMoneyPopup = 16,
         StageClear = 17, Unused18 = 18, GainPopup = 19, MessagePopup = 20, IllustPopup = 21, GalleryPopup = 22,
         AccountPop = 23, LoginPop = 24, AccountCheckPop = 25, DataComparePop = 26, AutoSaveLoad = 27,
         PasswordReset = 28, HelpCenter = 29)

class GlobalUI : public eng::Component {
    ENG_COMPONENT(GlobalUI)
public:
    static constexpr int kKinds = 30;
    static eng::Ref<GlobalUI> instance;

    std::vector<eng::Ref<eng::Object>> objPopUp;  // entry i: the kind whose value is i
    std::vector<eng::Ref<PopUp>> PopUpList;       // bottom first
    eng::Ref<eng::Object> objDialContainer;
    bool IsTermOfServicePopEnd = false;
    bool IsDataComparePopEnd = false;
    float fadeAlpha = 0;      // the fade image's alpha
    float autoSaveAlpha = 0;  // the save-restore overlay's alpha

    void Fields(eng::FieldVisitor& v) override {
        v("objPopUp", objPopUp);
        v("objDialContainer", objDialContainer);
    }
    void OnCreate() override;
    void Init();

    void OpenPopUp(EPopUpType type);
    void OpenPopUp(EPopUpType type, const std::string& text);
    void OpenPopUp(EPopUpType type, const std::vector<std::string>& str);
    void OpenPopUp(EPopUpType type, const InvenItem& item);
    void OpenPopUp(EPopUpType type, const std::string& text, float value);
    void OpenPopUp(EPopUpType type, ETotalItemType itemType, const std::string& key);
    // The gallery overloads: one to five pictures.
    void OpenPopUp(EPopUpType type, const std::string& text, const std::vector<GalleryCutData>& data);
    void ClosePopUp();
    // Closes the pop-up of one kind wherever it sits on the stack; nothing
    // when it is not there (a reaction closes only what it opened).
    void ClosePopUpOf(EPopUpType type);
    void CloseAllPopUP();
    void UpdateOpenPopup();
    void OpenPopUpEffect(eng::Object& o);
    void ClosePopUpEffect(eng::Object& o);
    void AfterClosePop();

    void OpenInformationPopUp(const std::string& text, float value);
    void CloseInformationPopUp();
    void OpenTermOfServicePop();
    void CloseTermOfServicePop();
    void OpenDataComparePop();
    void CloseDataComparePop();
    void OpenStageClearPop(const std::string& key);
    void CloseStageClearPop();

    // Fades: the caller awaits them. (1, t) covers, (0, t) uncovers.
    eng::Routine OpenFadeIn(float targetAlpha, float time);
    eng::Routine OpenFadeOut(float targetAlpha, float time);
    eng::Routine OpenFadeInAutoSaveLoad(float targetAlpha, float time);
    eng::Routine OpenFadeOutAutoSaveLoad(float targetAlpha, float time);

    // Review-log feed; the review log sets the sinks when it exists.
    void AddDialogue(const std::string& name, const std::string& text);
    void AddNarration(const std::string& text);
    void RemoveDialContainer();
    struct ReviewRow { std::string name, text; bool narration; };
    std::vector<ReviewRow> reviewRows;  // kept when no review log is there
    std::function<void(const ReviewRow&)> reviewSink;
    // The stage-clear panel fills itself through this (it is not a PopUp).
    std::function<void(eng::Object& panel, const std::string& key)> stageClearSetter;

    eng::Object* Entry(EPopUpType type) const;
    bool IsOpen(EPopUpType type) const;
    // True while a fade of either layer runs (the back key waits for it).
    bool IsFading() const { return fadesRunning_ > 0; }
    // The full-screen catcher drawn under the topmost open pop-up.
    eng::Object* Blocker() const { return blocker_.get(); }
    void OnLateFrame() override { RefreshBlocker(); }

private:
    template <class Enter> void Open(EPopUpType type, Enter&& enter);
    eng::Routine Fade(EPopUpType layer, float GlobalUI::*alpha, bool cover, float targetAlpha, float time);
    void Hide(EPopUpType type);
    void Show(EPopUpType type);
    void RemoveByValue(PopUp* p);
    bool OnStack(const PopUp* p) const;
    void RefreshBlocker();
    eng::Ref<eng::Object> blocker_;
    int fadesRunning_ = 0;
};
