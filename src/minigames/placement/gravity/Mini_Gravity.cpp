/*
 * Carries 2D bodies by handles while they are kinematic, then lets them fall and times their
 * contact with a target area. Dragging a handle pulls the first body of its target after it. The
 * check button opens all bodies and sets IsGravity on the ClearCheckBox, which from then on
 * gathers contact time in its physics step and calls GravityGameClear on the board when there is
 * enough. A reset has to undo both halves, the bodies and the box.
 */
#include "minigames/placement/gravity/Mini_Gravity.h"

#include "minigames/framework/BoardCheck.h"

ENG_REGISTER_COMPONENT(CarrierObject, eng::Component)
    .Method("PressObject", &CarrierObject::PressObject)
    .Method("ReleaseObject", &CarrierObject::ReleaseObject)
    .Method("ResetObject", &CarrierObject::ResetObject);
ENG_REGISTER_COMPONENT(GravityObject, eng::Component);
ENG_REGISTER_COMPONENT(ClearCheckBox, eng::Component);
ENG_REGISTER_COMPONENT(Mini_Gravity, MiniGame).Method("GravityGameClear", &Mini_Gravity::GravityGameClear);

void CarrierObject::OnCreate() {
    drag_ = eng::Ref<DragObject>(GetComponent<DragObject>());
    originZ = transform().Position().z;
    originPos = transform().Position();
    originRot = transform().Rotation();
    rd2d.clear();
    if (eng::Object* target = objTarget.get()) {
        for (eng::Body2D* b : target->GetComponentsInChildren<eng::Body2D>()) rd2d.emplace_back(b);
        originTargetPos = target->transform().Position();
        originTargetRot = target->transform().Rotation();
        // Distance from target to handle at the start; z is dropped because ReleaseObject supplies
        // originZ itself. A handle at (3, 2) and a target at (1, 2) give (2, 0, 0).
        offset = originPos - originTargetPos;
        offset.z = 0;
    } else {
        eng::log::Warn("CarrierObject {}: no carried target", object().name);
    }
    created_ = true;
}

void CarrierObject::ResetObject() {
    // Before OnCreate the stored origins are still default values, and using them would move the
    // pieces to a wrong place.
    if (!created_) return;
    transform().SetPosition(originPos);
    transform().SetRotation(originRot);
    // A leftover speed or pending moveTarget would carry the body away again after it is put back.
    for (auto& b : rd2d)
        if (b) b->velocity = {}, b->angularVelocity = 0, b->moveTarget.reset();
    if (eng::Object* target = objTarget.get()) {
        target->transform().SetPosition(originTargetPos);
        target->transform().SetRotation(originTargetRot);
    }
    LockRigidBody();
}

void CarrierObject::LockRigidBody() {
    // Makes the handle touchable again after OpenRigidBody switched its collider off.
    if (auto* c = GetComponent<eng::Collider3D>()) c->SetEnabled(true);
    for (auto& b : rd2d)
        if (b) b->isKinematic = true, b->gravityScale = 0, b->freezeRotation = true;
}

void CarrierObject::OpenRigidBody() {
    // The handle can no longer be touched while the bodies fall.
    if (auto* c = GetComponent<eng::Collider3D>()) c->SetEnabled(false);
    for (auto& b : rd2d)
        if (b) b->isKinematic = false, b->gravityScale = 1, b->freezeRotation = false;
}

void CarrierObject::OnLateFrame() {
    if (drag_ && drag_->GetDragging()) Carrier();
}

void CarrierObject::Carrier() {
    eng::Body2D* body = rd2d.empty() ? nullptr : rd2d.front().get();
    eng::Object* target = objTarget.get();
    if (!body || !target) return;
    const eng::Vec3 from = target->transform().Position();
    const eng::Vec3 handle = transform().Position();
    // The frame time is the Lerp share, so the body trails the handle: 10 units away with a 0.02 s
    // frame, it moves 0.2 units. The target's own z is kept.
    const eng::Vec3 to = eng::Vec3::Lerp(from, {handle.x, handle.y, from.z}, world().time().deltaTime);
    body->MovePosition({to.x, to.y});
}

void CarrierObject::PressObject() {
    for (auto& b : rd2d)
        if (b) b->velocity = {}, b->angularVelocity = 0, b->isKinematic = true;
}

void CarrierObject::ReleaseObject() {
    for (auto& b : rd2d)
        if (b) b->isKinematic = true;
    eng::Object* target = objTarget.get();
    if (!target) return;
    // Read before the handle moves and written back after, so a target parented under the handle
    // is not dragged along.
    const eng::Vec3 t = target->transform().Position();
    // The body lags behind while carried, so the handle returns to its starting distance: a target
    // at (4, 1) with offset (2, 0) puts it at (6, 1, originZ).
    transform().SetPosition(eng::Vec3{t.x, t.y, originZ} + offset);
    target->transform().SetPosition(t);
}

void GravityObject::OnCreate() {
    carrierObjects.clear();
    for (CarrierObject* c : object().GetComponentsInChildren<CarrierObject>()) carrierObjects.emplace_back(c);
}

void GravityObject::ResetObject() {
    for (auto& c : carrierObjects)
        if (c) c->ResetObject();
}

void GravityObject::SetGravity() {
    for (auto& c : carrierObjects)
        if (c) c->OpenRigidBody();
}

void ClearCheckBox::ResetClear() {
    IsGravity = IsContact = IsClear = false;
    AddCheckTime = 0;
}

void ClearCheckBox::OnPhysicsStep() {
    if (!IsGravity) {
        AddCheckTime = 0;
        return;
    }
    if (IsClear || !IsContact) return;
    // With a 0.02 s step and a CheckTime of 5 this takes about 250 steps in contact.
    AddCheckTime += world().time().fixedDeltaTime;
    if (AddCheckTime >= CheckTime) {
        // Set before the call, so the board is told once until ResetClear.
        IsClear = true;
        if (gravityBase) gravityBase->GravityGameClear();
    }
}

// Time is gathered over all contact since gravity went on: an end of contact does not clear it.
void ClearCheckBox::OnContactStay2D(const eng::Contact2D&) {
    // Contact while the bodies are still being carried counts for nothing; the first stay report
    // after gravity goes on sets the flag.
    if (IsGravity) IsContact = true;
}

void ClearCheckBox::OnContactExit2D(const eng::Contact2D&) {
    if (IsGravity) IsContact = false;
}

void Mini_Gravity::OnFirstFrame() {
    // Without this ref the box would reach IsClear but have no board to tell.
    if (clearCheckBox) clearCheckBox->SetGravityBase(this);
    Init();
}

void Mini_Gravity::Init() {
    BoardCheck check(*this);
    check.Require(bool(gravityObject), "gravityObject is not set").Require(bool(clearCheckBox), "clearCheckBox is not set");
    if (gravityObject) {
        check.AtLeast("carriers", gravityObject->carrierObjects.size(), 1);
        for (auto& c : gravityObject->carrierObjects) {
            check.Require(bool(c->objTarget), "carrier " + c->object().name + " has no target");
            check.AtLeast("bodies of carrier " + c->object().name, c->rd2d.size(), 1);
        }
    }
    check.Done();
    GameClear = GameSaved = false;
    ResetMiniGame();
    FinishInit();
}

void Mini_Gravity::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    // ResetClear switches IsGravity off and ResetObject locks the bodies, which together undo
    // CheckGameClear.
    if (clearCheckBox) clearCheckBox->ResetClear();
    if (gravityObject) gravityObject->ResetObject();
    GameClear = false;
}

// The button judges nothing itself; it starts the fall, and the result comes later through
// GravityGameClear.
void Mini_Gravity::CheckGameClear() {
    if (IsInert() || !gravityObject || !clearCheckBox) return;
    gravityObject->SetGravity();
    clearCheckBox->SetGravity(true);
}

void Mini_Gravity::GravityGameClear() {
    if (IsInert()) return;
    // The base version is named explicitly, since this class's own override would only switch
    // gravity on again.
    if (RecordClear()) MiniGame::CheckGameClear();
}
