// The gallery's viewer: one to five stacked pictures of a background or a
// cut-scene cell, the top one first; each tap removes one and the tap on
// the first closes it. Background pictures may carry an overlay, a copy of
// an object made for the opening and destroyed whenever the viewer closes.
#pragma once
#include <string>
#include <vector>

#include "ui/PopUp.h"

class GalleryPop : public PopUp {
    ENG_COMPONENT(GalleryPop)
public:
    static constexpr int kPictures = 5;
    std::vector<eng::Ref<eng::Object>> bgImages{size_t(kPictures)}, cutImages{size_t(kPictures)};
    std::vector<eng::Ref<eng::Object>> bgBtns{size_t(kPictures)}, cutBtns{size_t(kPictures)};
    std::vector<eng::Ref<eng::Object>> subBacks{size_t(kPictures)};  // the overlay copies, one slot per picture
    eng::Ref<eng::Object> bgSubFrame;
    eng::Ref<eng::Object> bgCopyRight;
    eng::Ref<eng::Object> cutCopyRight1, cutCopyRight2, cutCopyRight3, cutCopyRight4, cutCopyRight5;
    std::string copyRight_Kor, copyRight_Eng, copyRight_Jap;  // the notice sprites
    bool cutCheck = false;
    int count = 0;
    bool typeCheck = false;

    void Fields(eng::FieldVisitor& v) override;
    void EnterPopUp(const std::string& kind, const std::vector<GalleryCutData>& data) override;
    // Bound to the picture objects: one tap on the viewer.
    void doubleCutCheck();
    void ClosePopUp();
    // Every way the viewer closes (a tap, its button, the pop-up layer) drops the overlay copies.
    void OnDisable() override;

    // The notice sprite for a language: Korean, Japanese, or the English one for the rest.
    const std::string& NoticeFor(EGameLanuage language) const;
    int OverlayCopies() const;

private:
    void DestroySubs();
    void HideAll();
    bool shown_ = false;  // an opening filled the viewer
    void ShowPicture(int i);
    std::vector<eng::Ref<eng::Object>>& Layer() { return typeCheck ? cutBtns : bgBtns; }
};
