/*
 * Runs the picture row frame by frame. A held picture eases toward the finger, while each slot
 * watches its listed pictures and trades when a held one comes within reach; a picture that is not
 * held sits on its nowSlot. The link is kept on both sides, nowSlot in the picture and nowPicture
 * in the slot, and the resting picture rewrites the slot's side each frame.
 */
#include "minigames/placement/snapslots/PictureRow.h"

#include "minigames/framework/PieceSound.h"

ENG_REGISTER_COMPONENT(PictureDisCheck, eng::Component).Method("ResetValue", &PictureDisCheck::ResetValue);
ENG_REGISTER_COMPONENT(PictureSlotCheck, eng::Component).Method("ResetValue", &PictureSlotCheck::ResetValue);

void PictureDisCheck::OnCreate() {
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    if (!drag) eng::log::Warn("PictureDisCheck {}: no DragObject; the picture cannot be moved", object().name);
    obj = eng::Ref<PictureDisCheck>(this);
    if (!source_) source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
    ResetValue();
}

void PictureDisCheck::ResetValue() {
    // The position is only read here; the next rest step moves the picture to originSlot.
    originPos = nowPos = transform().Position();
    nowSlot = originSlot;
    orderNum = originOrder;
    inputPos = {};
    clearCheck = soundCheck = false;
}

void PictureDisCheck::SoundOn() { PlayPieceSound(pictureSound, source_.get()); }

void PictureDisCheck::SetOrder(int order) {
    if (auto* r = GetComponent<eng::SpriteRenderer>()) r->sortingOrder = order;
    for (auto& r : renderers)
        if (r) r->sortingOrder = order;
}

void PictureDisCheck::SetScale(float s) {
    eng::Vec3& scale = transform().localScale;
    scale.x = scale.y = s;
}

void PictureDisCheck::OnFrame() {
    if (Held()) FollowFinger();
    else Rest();
}

void PictureDisCheck::Rest() {
    SetScale(1);
    PictureSlotCheck* slot = nowSlot.get();
    if (!slot) return;
    slot->nowPicture = eng::Ref<PictureDisCheck>(this);
    nowPos = slot->transform().Position();
    transform().SetPosition(nowPos);
    SetOrder(orderNum);
    // Set while the picture is held, so the landing sound plays once per drop and not on every
    // resting frame.
    if (soundCheck) {
        soundCheck = false;
        SoundOn();
    }
    clearCheck = slot->clearNumber == pictureNumber;
}

void PictureDisCheck::FollowFinger() {
    SetScale(kHeldScale);
    inputPos = drag->inputWorldPos;
    inputPos.x += kFingerLead;
    // With nowPos.x 5, the finger at 0 and a frame of 0.05 s, the target is 3.8 and the step (5 -
    // 3.8) * 0.05 * 2 = 0.12, giving 4.88. Only x changes, so the picture keeps its slot's height.
    const float step = (nowPos.x - inputPos.x) * world().time().deltaTime * kEaseRate;
    deltaPos = step;
    nowPos.x -= step;
    transform().SetPosition(nowPos);
    soundCheck = true;
    clearCheck = false;
}

void PictureSlotCheck::OnCreate() {
    obj = eng::Ref<PictureSlotCheck>(this);
    ResetValue();
}

void PictureSlotCheck::ResetValue() { nowPicture = originPicture; }

void PictureSlotCheck::OnFrame() {
    const eng::Vec3 here = transform().Position();
    for (auto& p : pictureCheck) {
        PictureDisCheck* held = p.get();
        if (!held || !held->Held()) continue;
        // Skips the picture this slot already holds. The match is by object name, so pictures in a
        // row need distinct names.
        if (nowPicture && nowPicture->object().name == held->object().name) continue;
        if (eng::Vec3::Distance(held->transform().Position(), here) <= kSwapReach) TakeHeld(*held);
    }
}

void PictureSlotCheck::TakeHeld(PictureDisCheck& held) {
    // Read before held.nowSlot is overwritten below, since the displaced picture is sent there.
    PictureSlotCheck* from = held.nowSlot.get();
    // A picture that sits on no slot has nowhere to send this slot's picture.
    if (!from) return;
    if (PictureDisCheck* displaced = nowPicture.get()) {
        // It walks to its new slot in its own next rest step.
        displaced->nowSlot = eng::Ref<PictureSlotCheck>(from);
        displaced->orderNum = from->slotOrder;
    }
    nowPicture = eng::Ref<PictureDisCheck>(&held);
    held.nowSlot = eng::Ref<PictureSlotCheck>(this);
    held.orderNum = slotOrder;
    // Applied at once because a held picture does not reach the rest step that normally sets its
    // order.
    held.SetOrder(slotOrder);
}
