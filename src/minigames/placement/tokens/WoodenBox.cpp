/*
 * Lets numbered blocks be dropped on slots and compares the numbers. A block handles its own draw
 * order and drop sound each frame; a slot takes the number from contact callbacks and turns it
 * into clearCheck in its frame update. Both wait for their board's link.
 */
#include "minigames/placement/tokens/WoodenBox.h"

ENG_REGISTER_COMPONENT(WoodenClickCheck, eng::Component)
    .Method("SoundOn", &WoodenClickCheck::SoundOn)
    .Method("ResetValue", &WoodenClickCheck::ResetValue);
ENG_REGISTER_COMPONENT(WoodenCollisionCheck, eng::Component).Method("ResetValue", &WoodenCollisionCheck::ResetValue);
ENG_REGISTER_COMPONENT(Mini_WoodenBox, MiniGame);

namespace {
constexpr int kHeldOrder = 3;
constexpr int kRestOrder = 2;
}  // namespace

void WoodenClickCheck::OnCreate() {
    originPos = transform().localPosition;
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    source_ = OwnSource(object());
}

void WoodenClickCheck::OnFrame() {
    if (!link.Live()) return;
    auto* r = GetComponent<eng::SpriteRenderer>();
    if (Held(drag)) {
        if (r) r->sortingOrder = kHeldOrder;
        soundCheck = true;
        return;
    }
    // soundCheck, set while held, gives one sound on the first frame after the drop.
    if (r) r->sortingOrder = kRestOrder;
    if (soundCheck) {
        soundCheck = false;
        SoundOn();
    }
}

void WoodenClickCheck::SoundOn() { PlayPieceSound(woodSound, source_.get()); }

void WoodenClickCheck::ResetValue() { transform().localPosition = originPos; }

void WoodenCollisionCheck::OnFirstFrame() {
    clearCheck = snapCheck = false;
    originPos = transform().localPosition;
}

void WoodenCollisionCheck::OnContactStay3D(const eng::Contact3D& c) {
    if (!link.Live()) return;
    WoodenClickCheck* block = PieceOf<WoodenClickCheck>(c);
    if (!block || Held(block->drag)) return;
    nowNumber = block->pieceNumber;
    // Copies a local position, so slot and block must share the same parent space for the block to
    // land on the slot.
    if (snapCheck) block->transform().localPosition = originPos;
}

// Any collider leaving empties the slot; a block still resting there is read again at its next
// stay contact.
void WoodenCollisionCheck::OnContactExit3D(const eng::Contact3D&) { nowNumber = 0; }

void WoodenCollisionCheck::OnFrame() { clearCheck = nowNumber == clearNumber; }

void WoodenCollisionCheck::ResetValue() {
    nowNumber = 0;
    clearCheck = snapCheck = false;
}
