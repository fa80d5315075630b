/*
 * Collects the pieces and slots below a parent object and runs setup, reset and the win test over
 * those lists, skipping unset entries except in the win test, where they fail.
 */
#include "minigames/placement/snapslots/SlotBoard.h"

#include <algorithm>

namespace {
template <class T> std::vector<eng::Ref<T>> Collect(const eng::Ref<eng::Object>& parent) {
    std::vector<eng::Ref<T>> out;
    if (eng::Object* p = parent.get())
        for (T* c : p->GetComponentsInChildren<T>(true)) out.emplace_back(c);
    return out;
}
}  // namespace

SlotPieces CollectSlotPieces(const eng::Ref<eng::Object>& parent) { return Collect<SnapAndDragObj>(parent); }
SlotPlaces CollectSlotPlaces(const eng::Ref<eng::Object>& parent) { return Collect<SnapAndDragPos>(parent); }

void InitPairs(const SlotPieces& pieces, const SlotPlaces& slots) {
    // The shorter list sets the limit: five pieces and four slots would leave the fifth piece
    // without setup.
    const size_t n = std::min(pieces.size(), slots.size());
    for (size_t i = 0; i < n; ++i) {
        if (pieces[i]) pieces[i]->Init();
        if (slots[i]) slots[i]->Init();
    }
}

void InitSeparately(const SlotPieces& pieces, const SlotPlaces& slots) {
    for (auto& p : pieces)
        if (p) p->Init();
    for (auto& s : slots)
        if (s) s->Init();
}

void ResetSlotBoard(const SlotPieces& pieces, const SlotPlaces& slots) {
    for (auto& p : pieces)
        if (p) p->ResetValue();
    for (auto& s : slots)
        if (s) s->ResetValue();
}

bool EverySlotHolds(const SlotPlaces& slots) {
    // An empty list passes, which is why the boards require at least one slot at load.
    return std::all_of(slots.begin(), slots.end(), [](const auto& s) { return s && s->clearCheck; });
}
