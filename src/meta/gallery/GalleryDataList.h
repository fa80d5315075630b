// One gallery page: its cells and two groups of four rare cells, the lock
// icon shown while a code of the page is not owned, the play button of its
// bonus stage, the cover over the page while the previous page is
// incomplete, and the one-time notice.
#pragma once
#include <string>
#include <vector>

#include "meta/gallery/GalleryCells.h"

class GalleryDataList : public eng::Component {
    ENG_COMPONENT(GalleryDataList)
public:
    static constexpr int kRareGroup = 4;
    eng::Ref<eng::Object> cutObj, rareObj1, rareObj2;
    eng::Ref<eng::Object> dlcLockIcon;
    std::vector<CutInfo*> cutInfos;
    std::vector<RareCutInfo*> rareCutInfos1, rareCutInfos2;
    eng::Ref<eng::Object> prevCutObj, prevRareObj1, prevRareObj2;
    std::vector<CutInfo*> prevCutInfos;
    std::vector<RareCutInfo*> prevRareCutInfos1, prevRareCutInfos2;
    eng::Ref<eng::Object> lockPage;
    bool prevPageCheck = false;
    bool onePopUpCheck = false;

    void Fields(eng::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFrame() override { Refresh(); }
    void OnDestroy() override;

    // The per-frame refresh: every cell's ownership, the rare cells, the lock icon and the cover.
    void Refresh();
    // True as soon as one code of the page is not owned.
    bool DlcLockCheck() const;
    // The same over the previous page's cells (those whose parents are set).
    bool PrevPageLockCheck() const;
    // Bound to the page's play button: the bonus stage through the loading screen once the page is owned.
    void PlayStageScene(const std::string& sceneName);
    // The same load without the ownership test.
    void PlayTestStageSCene(const std::string& sceneName);

private:
    void Collect();
    void Notice();
    std::vector<eng::Ref<eng::Component>> kept_;  // every collected cell, to drop those destroyed
    bool Alive() const;
};
