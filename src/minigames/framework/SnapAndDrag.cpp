/*
 * Settles resting pieces into slots and lets each slot judge the number it holds. A piece that is
 * not dragged runs Settle every frame, while each slot scans its own list of pieces every frame.
 * The two sides share the slot's nowObj: pieces claim it and the slot clears it when nothing rests
 * in reach. Neither side works until its Init has run.
 */
#include "minigames/framework/SnapAndDrag.h"

#include "minigames/framework/PieceSound.h"

ENG_REGISTER_COMPONENT(SnapAndDragObj, eng::Component)
    .Method("Init", &SnapAndDragObj::Init)
    .Method("ResetValue", &SnapAndDragObj::ResetValue);
ENG_REGISTER_COMPONENT(SnapAndDragPos, eng::Component)
    .Method("Init", &SnapAndDragPos::Init)
    .Method("ResetValue", &SnapAndDragPos::ResetValue);

void SnapAndDragObj::Init() {
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    if (!drag) eng::log::Warn("SnapAndDragObj {}: no DragObject; the piece never settles", object().name);
    dragObj = eng::Ref<SnapAndDragObj>(this);
    originPos = nowPos = transform().localPosition;
    snapPos.clear();
    if (eng::Object* slots = posGameObj.get())
        for (SnapAndDragPos* p : slots->GetComponentsInChildren<SnapAndDragPos>(true)) snapPos.emplace_back(p);
    else
        eng::log::Warn("SnapAndDragObj {}: no slot parent", object().name);
    if (auto* r = GetComponent<eng::SpriteRenderer>()) originOrderSet = r->sortingOrder;
    slotDropCheck = lostPos = soundCheck = false;
    if (!source_) source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

// This resets the piece's side only; a slot's holder is cleared by SnapAndDragPos::ResetValue.
void SnapAndDragObj::ResetValue() {
    nowPos = originPos;
    transform().localPosition = originPos;
    slotDropCheck = lostPos = soundCheck = false;
}

void SnapAndDragObj::SetOrder(int order) {
    if (auto* r = GetComponent<eng::SpriteRenderer>()) r->sortingOrder = order;
}

void SnapAndDragObj::OnFrame() {
    // Settling waits for the board's Init.
    DragObject* d = drag.get();
    if (!d) return;
    if (d->GetDragging()) {
        SetOrder(orderSet);
        soundCheck = false;
        return;
    }
    Settle();
}

void SnapAndDragObj::Settle() {
    // Other drag types never settle, and they also keep the raised sorting order after a drag.
    if (dragType != 0 && dragType != 1) return;
    const eng::Vec3 here = transform().localPosition;
    SnapAndDragPos* slot = nullptr;
    // The first slot in list order within reach wins, even if a later one is nearer.
    for (auto& s : snapPos)
        if (s && eng::Vec3::Distance(s->transform().localPosition, here) <= offset) {
            slot = s.get();
            break;
        }
    if (slot) {
        if (!SettleInto(*slot)) {
            // Type 0 from free space onto a held slot: back to its last spot; type 1: back to its start.
            const eng::Vec3 back = dragType == 0 ? nowPos : originPos;
            transform().localPosition = back;
        }
        lostPos = true;
    } else if (dragType == 0) {
        transform().localPosition = nowPos;
    } else {
        // Type 1 stays where it was dropped but gives up its slot, so it cannot trade on its next
        // drop.
        nowPos = originPos;
        slotDropCheck = false;
    }
    SetOrder(originOrderSet);
}

bool SnapAndDragObj::SettleInto(SnapAndDragPos& slot) {
    if (!slot.nowObj) slot.nowObj = eng::Ref<SnapAndDragObj>(this);
    SnapAndDragObj* held = slot.nowObj.get();
    const eng::Vec3 slotPos = slot.transform().localPosition;
    if (held != this && held->object().name != object().name) {
        // Only a piece that already settled in a slot may trade; one from free space has no slot
        // to give in return.
        if (!slotDropCheck) return false;
        // From another slot: the two pieces trade places.
        held->transform().localPosition = nowPos;
        // If A from slot 1 lands on B in slot 2, B is moved to slot 1 here, and B's own next
        // Settle claims that slot and updates its nowPos.
        slot.nowObj = eng::Ref<SnapAndDragObj>(this);
    }
    nowPos = slotPos;
    transform().localPosition = slotPos;
    slotDropCheck = true;
    // Settling repeats every frame at rest, so without this flag the sound would restart each
    // time; a new drag clears it.
    if (!soundCheck) {
        soundCheck = true;
        SoundOn();
    }
    return true;
}

void SnapAndDragObj::SoundOn() { PlayPieceSound(objSound, source_.get()); }

void SnapAndDragPos::Init() {
    objs.clear();
    if (eng::Object* pieces = dragGameObj.get())
        for (SnapAndDragObj* o : pieces->GetComponentsInChildren<SnapAndDragObj>(true)) objs.emplace_back(o);
    else
        eng::log::Warn("SnapAndDragPos {}: no piece parent", object().name);
    ResetValue();
    inited_ = true;
}

void SnapAndDragPos::ResetValue() {
    nowObj = {};
    clearCheck = disCheck = false;
    nowNumber = -1;
}

void SnapAndDragPos::OnFrame() {
    if (!inited_) return;
    disCheck = false;
    const eng::Vec3 here = transform().localPosition;
    for (auto& o : objs) {
        SnapAndDragObj* p = o.get();
        if (!p) continue;
        DragObject* d = p->drag.get();
        // A piece still in the finger's hold does not fill the slot it passes over.
        if (d && d->GetDragging()) continue;
        if (eng::Vec3::Distance(p->transform().localPosition, here) <= offset) {
            disCheck = true;
            nowNumber = p->objNumber;
        }
    }
    // Dropping the holder here is what frees the slot for another piece.
    if (!disCheck) {
        nowObj = {};
        nowNumber = -1;
    }
    // An empty slot reads -1, so it counts as right only if -1 is the number wanted.
    clearCheck = nowNumber == clearNumber;
}
