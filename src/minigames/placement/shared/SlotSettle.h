// The settle step of the numbered slot boards whose pieces carry their own
// slot lists: a resting piece settles into a slot, swaps with its occupant
// or goes back, and each slot reports the number resting in it. A board
// picks the rules through its policy. Pieces and slots compare local
// positions, so their parents must share one frame.
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/DragObject.h"
#include "minigames/framework/MiniGame.h"

struct SlotSettlePolicy {
    // Every slot within reach is handled and its occupant always swapped;
    // otherwise only the first one, swapped only by a piece that came from a slot.
    bool everySlot = false;
    int emptyNumber = -1;  // what an empty slot reports
    // Sorting orders while dragged, in a slot and loose; none leaves the order alone.
    std::optional<int> draggedOrder, slotOrder, looseOrder;
};

class SlotSpot;

class SlotPiece : public eng::Component {
    ENG_COMPONENT(SlotPiece)
public:
    eng::Ref<DragObject> drag;
    eng::Vec3 originPos;
    eng::Vec3 nowPos;
    eng::Ref<eng::Object> obj;
    bool slotDropCheck = false;
    bool soundCheck = false;

    void OnCreate() override;
    void OnFrame() override;
    void SoundOn();

    virtual int Number() const = 0;
    virtual const SlotSettlePolicy& Policy() const = 0;
    // The slots this piece reads, in its own order.
    virtual size_t SlotCount() const = 0;
    virtual SlotSpot* SlotAt(size_t i) const = 0;
    virtual float Radius() const { return 1.0f; }
    virtual const SoundPack& DropSound() const = 0;

protected:
    // Ready to settle from `start`; `soundDone` keeps the first drop silent until a drag.
    void InitPiece(eng::Vec3 start, bool soundDone);
    void ResetPiece(bool soundDone);
    bool Ready() const;

private:
    friend class SlotSpot;
    void SettleFirst();
    void SettleEvery();
    // This piece takes `slot`, its occupant going to this piece's last spot.
    void TakeSlot(SlotSpot& slot);
    void Displace(SlotPiece& other);
    void PlayDropOnce();
    void SetOrder(const std::optional<int>& order);
    bool Dragged() const;
    eng::Ref<MiniGame> board_;
    eng::Ref<eng::AudioSource> source_;
    bool inited_ = false;
};

class SlotSpot : public eng::Component {
    ENG_COMPONENT(SlotSpot)
public:
    int nowNumber = -1;
    int clearNumber = 0;
    bool clearCheck = false;
    bool disCheck = false;

    void OnCreate() override;
    void OnFrame() override;

    virtual const SlotSettlePolicy& Policy() const = 0;
    virtual SlotPiece* Holder() const = 0;
    virtual void SetHolder(SlotPiece* p) = 0;
    // The pieces this slot counts, in its own order.
    virtual size_t PieceCount() const = 0;
    virtual SlotPiece* PieceAt(size_t i) const = 0;
    virtual float Radius() const { return 1.0f; }

protected:
    void InitSpot();
    void ResetSpot();
    bool Ready() const;

private:
    eng::Ref<MiniGame> board_;
    bool inited_ = false;
};

// The first `fixed` entries of an authored list, or all of it; never past its end.
template <class List> size_t ReadCount(const List& list, size_t fixed) { return list.size() < fixed ? list.size() : fixed; }
template <class List> auto* EntryAt(const List& list, size_t i) { return i < list.size() ? list[i].get() : nullptr; }

// The components of type T under `parent` (inactive ones included), in hierarchy order.
template <class T> std::vector<eng::Ref<T>> CollectUnder(const eng::Ref<eng::Object>& parent) {
    std::vector<eng::Ref<T>> out;
    if (eng::Object* o = parent.get())
        for (T* t : o->GetComponentsInChildren<T>(true)) out.emplace_back(t);
    return out;
}
// An authored list of which the first `fixed` entries are read: that many, all set.
template <class List> void RequireFixed(BoardCheck& check, const std::string& what, const List& list, size_t fixed) {
    check.AtLeast(what, list.size(), fixed);
    check.AllSet(what, std::span(list).first(ReadCount(list, fixed)));
}
template <class Pieces, class Slots> void ResetPiecesAndSlots(const Pieces& pieces, const Slots& slots) {
    for (const auto& p : pieces)
        if (p) p->ResetValue();
    for (const auto& s : slots)
        if (s) s->ResetValue();
}
// Every slot of `slots` holds the number it wants.
template <class List> bool AllSlotsClear(const List& slots) {
    for (const auto& s : slots)
        if (!s || !s->clearCheck) return false;
    return true;
}
