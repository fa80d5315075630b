#include "minigames/placement/shared/SlotSettle.h"

#include "engine/render/SpriteRenderer.h"
#include "minigames/framework/PieceSound.h"

ENG_REGISTER_COMPONENT(SlotPiece, eng::Component);
ENG_REGISTER_COMPONENT(SlotSpot, eng::Component);

namespace {
bool Within(const eng::Component& a, eng::Vec3 p, float radius) {
    return eng::Vec3::Distance(a.transform().localPosition, p) <= radius;
}
bool SamePiece(const SlotPiece& a, const SlotPiece& b) { return &a == &b || a.object().name == b.object().name; }
}  // namespace

void SlotPiece::OnCreate() { board_ = eng::Ref<MiniGame>(object().GetComponentInParent<MiniGame>()); }

bool SlotPiece::Ready() const { return inited_ && !(board_ && board_->IsInert()); }

void SlotPiece::InitPiece(eng::Vec3 start, bool soundDone) {
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    if (!drag) eng::log::Warn("slot piece {}: no DragObject; it never settles", object().name);
    obj = eng::Ref<eng::Object>(&object());
    originPos = start;
    if (!source_) source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
    inited_ = true;
    ResetPiece(soundDone);
}

void SlotPiece::ResetPiece(bool soundDone) {
    nowPos = originPos;
    transform().localPosition = originPos;
    slotDropCheck = false;
    soundCheck = soundDone;
}

bool SlotPiece::Dragged() const { return drag && drag->GetDragging(); }

void SlotPiece::SetOrder(const std::optional<int>& order) {
    if (!order) return;
    if (auto* r = GetComponent<eng::SpriteRenderer>()) r->sortingOrder = *order;
}

void SlotPiece::OnFrame() {
    if (!Ready() || !drag) return;
    if (Dragged()) {
        SetOrder(Policy().draggedOrder);
        soundCheck = false;
        return;
    }
    if (Policy().everySlot) SettleEvery();
    else SettleFirst();
}

void SlotPiece::SettleFirst() {
    const eng::Vec3 here = transform().localPosition;
    SlotSpot* slot = nullptr;
    for (size_t i = 0; i < SlotCount() && !slot; ++i)
        if (SlotSpot* s = SlotAt(i); s && Within(*s, here, Radius())) slot = s;
    if (!slot) {
        // Dropped in free space: it stays, and that spot becomes its last one.
        slotDropCheck = false;
        nowPos = here;
        SetOrder(Policy().looseOrder);
        return;
    }
    SlotPiece* held = slot->Holder();
    if (held && !SamePiece(*held, *this) && !slotDropCheck) {
        // From free space onto a held slot: back to where it last lay.
        transform().localPosition = nowPos;
        SetOrder(Policy().looseOrder);
        return;
    }
    TakeSlot(*slot);
    slotDropCheck = true;
}

void SlotPiece::SettleEvery() {
    // Every slot within reach of where the piece stands at that moment is handled.
    bool settled = false;
    for (size_t i = 0; i < SlotCount(); ++i)
        if (SlotSpot* s = SlotAt(i); s && Within(*s, transform().localPosition, Radius())) {
            TakeSlot(*s);
            settled = true;
        }
    if (!settled && SlotCount() > 0) {
        // Near no slot: back to its last spot.
        transform().localPosition = nowPos;
        SetOrder(Policy().looseOrder);
    }
}

void SlotPiece::TakeSlot(SlotSpot& slot) {
    SlotPiece* held = slot.Holder();
    if (held && !SamePiece(*held, *this)) Displace(*held);
    // One slot per piece: the slot it left is free for the piece it displaced.
    for (size_t i = 0; i < SlotCount(); ++i)
        if (SlotSpot* s = SlotAt(i); s && s != &slot && s->Holder() == this) s->SetHolder(nullptr);
    slot.SetHolder(this);
    nowPos = slot.transform().localPosition;
    transform().localPosition = nowPos;
    SetOrder(Policy().slotOrder);
    PlayDropOnce();
}

void SlotPiece::Displace(SlotPiece& other) {
    // The occupant takes this piece's last spot as its own, so a piece
    // swapped out to free space stays there instead of jumping back.
    other.transform().localPosition = nowPos;
    other.nowPos = nowPos;
}

void SlotPiece::PlayDropOnce() {
    if (soundCheck) return;
    soundCheck = true;
    SoundOn();
}

void SlotPiece::SoundOn() { PlayPieceSound(DropSound(), source_.get()); }

void SlotSpot::OnCreate() { board_ = eng::Ref<MiniGame>(object().GetComponentInParent<MiniGame>()); }

bool SlotSpot::Ready() const { return inited_ && !(board_ && board_->IsInert()); }

void SlotSpot::InitSpot() {
    inited_ = true;
    ResetSpot();
}

void SlotSpot::ResetSpot() {
    SetHolder(nullptr);
    clearCheck = disCheck = false;
    nowNumber = Policy().emptyNumber;
}

void SlotSpot::OnFrame() {
    if (!Ready()) return;
    disCheck = false;
    const eng::Vec3 here = transform().localPosition;
    for (size_t i = 0; i < PieceCount(); ++i) {
        SlotPiece* p = PieceAt(i);
        if (!p || p->Dragged() || !Within(*p, here, Radius())) continue;
        // The last resting piece in this slot's order wins.
        disCheck = true;
        nowNumber = p->Number();
    }
    if (!disCheck) {
        SetHolder(nullptr);
        nowNumber = Policy().emptyNumber;
    }
    clearCheck = nowNumber == clearNumber;
}

