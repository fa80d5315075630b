// The hint pop-up: the hints of the stage's reached hint steps, each locked
// until a hint coupon unlocks it, shown as a picture or a text; the hint
// coupons and the rewarded-video button with the day's count.
#pragma once
#include <string>
#include <vector>

#include "dialogue/HintData.h"
#include "ui/PopUp.h"
#include "ui/RewardVideoPanel.h"

// One pre-made cell of the hint list.
class HintContent : public eng::Component {
    ENG_COMPONENT(HintContent)
public:
    eng::Ref<eng::Object> hintName, lockLine, lockIcon, obj;
    bool lockCheck = true;
    std::string productKey;
    int step = -1, type = -1, order = -1;
    std::vector<std::string> hintText = std::vector<std::string>(4);
    std::string imageName;
    bool hintOn = false;

    void Fields(eng::FieldVisitor& v) override {
        v("hintName", hintName);
        v("lockLine", lockLine);
        v("lockIcon", lockIcon);
        v("obj", obj);
    }
    void SetLocked(bool locked);
};

class HintPop : public PopUp {
    ENG_COMPONENT(HintPop)
public:
    HintAsset* temp = nullptr;
    std::vector<HintContent*> originContentList;
    std::string key;
    std::vector<Hint> hintList;
    eng::Ref<eng::Object> content;
    std::vector<HintContent*> contentList;
    eng::Ref<eng::Object> nowHintText, nowHintImage;
    EGameLanuage hintLanuage = EGameLanuage::Korean;
    int count = 0;
    int nowStep = 1;
    RewardVideoPanel videoPanel;
    eng::Ref<eng::Object> uiHintCouponCount, objPopStore, uiScrollRects;
    bool verticalCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("content", content);
        v("nowHintText", nowHintText);
        v("nowHintImage", nowHintImage);
        videoPanel.Fields(v);
        v("uiHintCouponCount", uiHintCouponCount);
        v("objPopStore", objPopStore);
        v("uiScrollRects", uiScrollRects);
    }
    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;
    void UpdatePopup() override;
    void ClickHintContent(int num);
    void ADBtnClick();
    void OptionGamePopOpen();
    void ClosePopUp();
    void OpenPopStoreBtnClick();
    void ClosePopStoreBtnClick();

private:
    void FitTexts();
    void ListSetting();
    void LockPass();
    void CouponText();
};
