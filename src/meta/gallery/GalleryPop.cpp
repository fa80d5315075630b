/*
 * Fills the gallery viewer from a list of pictures and peels them off one tap at a time.
 * EnterPopUp clears what an earlier opening left, sets the sprites and, for "BG", makes the
 * overlay copies. doubleCutCheck then counts down, showing the next lower picture until it closes
 * the pop-up. count, cutCheck and typeCheck carry the state from the opening to the taps, so
 * EnterPopUp has to run first. Closing goes through GlobalUI, and OnDisable destroys the copies
 * too, for closes that did not come through ClosePopUp.
 */
#include "meta/gallery/GalleryPop.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/GlobalUI.h"
#include "ui/ShellText.h"

ENG_REGISTER_COMPONENT(GalleryPop, PopUp)
    .Method("doubleCutCheck", &GalleryPop::doubleCutCheck)
    .Method("ClosePopUp", &GalleryPop::ClosePopUp);

namespace {
void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* p = o.get()) p->SetActive(on);
}
// An index outside the list gives an empty reference, which Show and SetSprite ignore, so lists
// filled with fewer than five entries do no harm.
eng::Ref<eng::Object> At(const std::vector<eng::Ref<eng::Object>>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)] : eng::Ref<eng::Object>();
}
void SetSprite(const eng::Ref<eng::Object>& o, const std::string& sprite) {
    if (auto* img = o ? o->GetComponent<eng::Image>() : nullptr) img->SetSprite(sprite);
}
}  // namespace

void GalleryPop::Fields(eng::FieldVisitor& v) {
    v("bgImages", bgImages);
    v("cutImages", cutImages);
    v("bgBtns", bgBtns);
    v("cutBtns", cutBtns);
    v("subBacks", subBacks);
    v("bgSubFrame", bgSubFrame);
    v("bgCopyRight", bgCopyRight);
    v("cutCopyRight1", cutCopyRight1);
    v("cutCopyRight2", cutCopyRight2);
    v("cutCopyRight3", cutCopyRight3);
    v("cutCopyRight4", cutCopyRight4);
    v("cutCopyRight5", cutCopyRight5);
    v("copyRight_Kor", copyRight_Kor);
    v("copyRight_Eng", copyRight_Eng);
    v("copyRight_Jap", copyRight_Jap);
}

const std::string& GalleryPop::NoticeFor(EGameLanuage language) const {
    if (language == EGameLanuage::Korean) return copyRight_Kor;
    if (language == EGameLanuage::Japanese) return copyRight_Jap;
    return copyRight_Eng;
}

// Empty slots and copies already being destroyed are left out of the count.
int GalleryPop::OverlayCopies() const {
    int n = 0;
    for (const auto& s : subBacks)
        if (s && !s->IsDestroying()) ++n;
    return n;
}

void GalleryPop::OnDisable() {
    // shown_ keeps the log quiet when the object is disabled without an opening having filled it.
    if (shown_) eng::log::Info("gallery viewer closed");
    shown_ = false;
    DestroySubs();
}

void GalleryPop::DestroySubs() {
    for (auto& s : subBacks) {
        if (eng::Object* o = s.get()) eng::Destroy(o);
        // Emptying the slot lets DestroySubs run several times during one close without destroying
        // a copy twice.
        s = eng::Ref<eng::Object>();
    }
    // subBacks is also a visited field and may arrive with another size; EnterPopUp indexes it
    // directly, so it has to hold five slots.
    subBacks.resize(size_t(kPictures));
}

void GalleryPop::HideAll() {
    for (int i = 0; i < kPictures; ++i) {
        Show(At(bgBtns, i), false);
        Show(At(cutBtns, i), false);
        Show(At(subBacks, i), false);
    }
}

void GalleryPop::EnterPopUp(const std::string& kind, const std::vector<GalleryCutData>& data) {
    // A stale copy of an earlier opening would show under this one's overlay.
    DestroySubs();
    HideAll();
    Show(bgSubFrame, false);
    Show(bgCopyRight, false);
    const int n = int(data.size());
    if (n < 1 || n > kPictures) {
        eng::log::Warn("GalleryPop: {} pictures; the viewer shows one to five", n);
        return;
    }
    eng::log::Info("gallery viewer: {}, {} pictures", kind, n);
    shown_ = true;
    const std::string& notice = NoticeFor(ShellText::Language());
    for (const auto* mark : {&bgCopyRight, &cutCopyRight1, &cutCopyRight2, &cutCopyRight3, &cutCopyRight4, &cutCopyRight5})
        SetSprite(*mark, notice);
    // A single picture leaves cutCheck false, and its first tap closes without looking at count.
    // With three pictures count starts at 3: the taps show index 1, then index 0, and the third
    // closes.
    cutCheck = n > 1;
    if (n > 1) count = n;
    if (kind == "BG") {
        // typeCheck decides which button list Layer() returns on later taps, and whether overlays
        // are shown with them.
        typeCheck = false;
        Show(bgCopyRight, true);
        for (int i = 0; i < n; ++i) {
            const GalleryCutData& d = data[size_t(i)];
            SetSprite(At(bgImages, i), "Graphic/Image_Background/" + d.name);
            Show(At(bgBtns, i), true);
            if (d.subName.empty()) continue;
            Show(bgSubFrame, true);
            auto prefab = world().assets().LoadPrefab("Graphic/" + d.subName);
            if (!prefab || !bgSubFrame) {
                eng::log::Warn("GalleryPop: no overlay \"Graphic/{}\"", d.subName);
                continue;
            }
            eng::Object* copy = eng::Instantiate(*prefab, bgSubFrame.get());
            if (!copy) continue;
            // The scale is set outright, so the prefab's own root scale has no effect.
            copy->transform().localScale = {1, 1, 1};
            // A UI copy is placed by its anchored position, which takes x and y only; any other
            // object gets the whole subPos.
            if (auto* rt = copy->GetComponent<eng::RectTransform>()) rt->SetAnchoredPosition({d.subPos.x, d.subPos.y});
            else copy->transform().localPosition = d.subPos;
            // The overlay must not take the touches meant for the picture buttons.
            for (auto* g : copy->GetComponentsInChildren<eng::Graphic>(true)) g->catchTouches = false;
            // The slot has the picture's index, which is how ShowPicture finds the overlay again.
            subBacks[size_t(i)] = eng::Ref<eng::Object>(copy);
            // Only the top picture's overlay starts visible: of three, index 2 stays active while
            // 0 and 1 wait for ShowPicture.
            if (i != n - 1) copy->SetActive(false);
        }
    } else if (kind == "CUT") {
        typeCheck = true;
        for (int i = 0; i < n; ++i) SetSprite(At(cutImages, i), "Graphic/Image_Cutscene/" + data[size_t(i)].name);
        // Cut-scene pictures are shown singly from the start, unlike backgrounds, whose buttons
        // are all activated: four pictures activate cutBtns[3] alone.
        Show(At(cutBtns, n - 1), true);
    } else {
        eng::log::Warn("GalleryPop: unknown kind \"{}\"", kind);
    }
}

void GalleryPop::ShowPicture(int i) {
    Show(At(Layer(), i), true);
    if (!typeCheck) Show(At(subBacks, i), true);
}

void GalleryPop::doubleCutCheck() {
    if (!object().ActiveInHierarchy()) return;  // a late second tap after the close
    if (!cutCheck) {
        DestroySubs();
        ClosePopUp();
        return;
    }
    count -= 1;
    if (count <= 0) {
        DestroySubs();
        Show(bgCopyRight, false);
        Show(bgSubFrame, false);
        cutCheck = false;
        ClosePopUp();
        return;
    }
    // Everything is hidden first because a background opening has several buttons active at once;
    // after this just the picture at count - 1 and its overlay are on.
    HideAll();
    ShowPicture(count - 1);
}

void GalleryPop::ClosePopUp() {
    DestroySubs();
    // Only the viewer itself: a late tap never closes what lies under it.
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->ClosePopUpOf(EPopUpType::GalleryPopup);
}
