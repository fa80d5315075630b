// The gallery's cells: a picture cell (`CutInfo`), revealed by its unlock
// stage's clear and bought for coins, and a rare cell (`RareCutInfo`),
// revealed once its four linked cells are owned. Both open the viewer once
// owned. The page drives their per-frame checks.
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "meta/GalleryCutData.h"

ENG_ENUM(EGalleryType, BG = 0, CUT = 1)

// Whether the player owns a gallery code. The owned list is read into a set
// once per frame (and again when it changes), so a page of cells costs one
// look-up per code, not one pass over the wallet.
bool GalleryOwned(const std::string& code);

// The look both kinds share: the three states and what a tap does.
struct GalleryCell {
    eng::Ref<eng::Object> imageObj, lockObj, unknownObj, coinTObj;
    std::string productKey;
    bool lockCheck = false;     // offered for coins
    bool unknownCheck = false;  // not revealed
    EGalleryType type = EGalleryType::BG;
    std::vector<GalleryCutData> cutDatas;
    bool open = false;    // the Open state is shown
    bool priced = false;  // the catalogue sells the code

    // Question mark = unknownValue; picture, lock mark and coin tag = lockValue.
    void InitSetActive(bool lockValue, bool unknownValue);
    void SetBuyable() { InitSetActive(true, false); }
    void SetUnrevealed() { InitSetActive(false, true); }
    // The coin tag's price from the catalogue; a code it lacks shows no
    // price and cannot be bought (logged once).
    void ShowPrice();
    // Owned: the Open state (the picture alone).
    void PurchaseCheck();
    // Bound to the cell's product button (which passes itself).
    void Tap(eng::Object* button, const char* who) const;
    void CellFields(eng::FieldVisitor& v);

private:
    void Views(bool question, bool picture, bool marks);
};

class CutInfo : public eng::Component {
    ENG_COMPONENT(CutInfo)
public:
    std::string unlockStage;
    GalleryCell cell;

    void Fields(eng::FieldVisitor& v) override {
        v("unlockStage", unlockStage);
        cell.CellFields(v);
    }
    // The reveal test (the unlock stage among the cleared ones) and the first look.
    void Init();
    void InitSetActive(bool lockValue, bool unknownValue) { cell.InitSetActive(lockValue, unknownValue); }
    void PurchaseCheck() { cell.PurchaseCheck(); }
    void ProductBtnClick(eng::Object* button) { cell.Tap(button, "CutInfo"); }
    bool Owned() const { return GalleryOwned(cell.productKey); }
};

class RareCutInfo : public eng::Component {
    ENG_COMPONENT(RareCutInfo)
public:
    static constexpr int kLinks = 4;
    GalleryCell cell;
    std::vector<eng::Ref<CutInfo>> cutInfos{size_t(kLinks)};  // the linked cells

    RareCutInfo() {
        cell.lockCheck = true;
        cell.unknownCheck = true;
    }
    void Fields(eng::FieldVisitor& v) override {
        cell.CellFields(v);
        v("cutInfos", cutInfos);
    }
    // Says once when the links are not four set cells.
    void OnCreate() override;
    void Init();
    void InitSetActive(bool lockValue, bool unknownValue) { cell.InitSetActive(lockValue, unknownValue); }
    // Every linked cell owned: Buyable; otherwise Unrevealed. A missing link counts as not owned.
    void CutLockCheck();
    void PurchaseCheck() { cell.PurchaseCheck(); }
    void ProductBtnClick(eng::Object* button) { cell.Tap(button, "RareCutInfo"); }
    bool Owned() const { return GalleryOwned(cell.productKey); }
};
