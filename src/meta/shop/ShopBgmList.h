// The shop's music list: one row per lobby-music track, each bought,
// previewed for a while or chosen as the lobby music.
#pragma once
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

class ShopBgmList;

class ShopBgmItem : public eng::Component {
    ENG_COMPONENT(ShopBgmItem)
public:
    eng::Ref<eng::Object> objBGMBuy, objBGMSelect;
    eng::Ref<eng::Object> uiBGMChapter, uiBGMName, uiPrice;
    eng::Ref<eng::Toggle> uiToggle;
    bool IsPreviewOn = false;
    float previewTime = 15;
    eng::Ref<eng::Image> uiGage;
    EGameLanuage lanuage = EGameLanuage::Korean;
    eng::Ref<ShopBgmList> shopBgmList;
    float addPreviewTime = 0;  // preview seconds counted for a track no longer than the preview

    void Fields(eng::FieldVisitor& v) override {
        v("objBGMBuy", objBGMBuy);
        v("objBGMSelect", objBGMSelect);
        v("uiBGMChapter", uiBGMChapter);
        v("uiBGMName", uiBGMName);
        v("uiPrice", uiPrice);
        v("uiToggle", uiToggle);
        v("previewTime", previewTime);
        v("uiGage", uiGage);
    }
    void OnCreate() override { Init(); }
    void OnEnable() override { ResetItem(); }
    void OnDisable() override { ResetItem(); }
    void OnPhysicsStep() override;

    // Ownership, texts from the catalogue and the lobby track's toggle.
    void Init();
    void ResetItem();
    void PreviewBtnClick();
    void SelectBGMClick();
    void SetParent(ShopBgmList* list) { shopBgmList = eng::Ref<ShopBgmList>(list); }
    // The row's track (its product button's code).
    std::string Code() const;
    // Owned: a free track or one the player bought.
    static bool Owned(const std::string& code);
};

class ShopBgmList : public eng::Component {
    ENG_COMPONENT(ShopBgmList)
public:
    std::vector<eng::Ref<ShopBgmItem>> shopBgmItemList;
    eng::Ref<eng::ScrollRect> uiScrollRects;

    void Fields(eng::FieldVisitor& v) override { v("uiScrollRects", uiScrollRects); }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void InitItems();
    void ResetItems();
    void ResetToggle();

private:
    eng::Routine ScrollToTop();
};
