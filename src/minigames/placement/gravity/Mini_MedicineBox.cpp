/*
 * Slides blocks along a fixed diagonal and lets a key picture descend through the points they
 * uncover. The first drag of a block sets moveCheck on the path; from then on the path's physics
 * step advances placeCount over free points, puts keyPlace on the newest one and lowers keyImage
 * after it. After the last point comes a final drop, which ends in clearCheck for the board to
 * read. Init must arm the path after the load check, because its step uses the points and pictures
 * without testing them.
 */
#include "minigames/placement/gravity/Mini_MedicineBox.h"

#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"

ENG_REGISTER_COMPONENT(MedicineDisCheck, eng::Component).Method("ResetValue", &MedicineDisCheck::ResetValue);
ENG_REGISTER_COMPONENT(MedicineMoveCheck, eng::Component).Method("ResetValue", &MedicineMoveCheck::ResetValue);
ENG_REGISTER_COMPONENT(Mini_MedicineBox, MiniGame);

namespace {
// The marker on the other side; contacts with unmarked colliders are ignored.
const MedicineColCheck* MarkerOf(const eng::Contact3D& c) {
    eng::Object* o = c.other.get();
    return o ? o->GetComponent<MedicineColCheck>() : nullptr;
}
}  // namespace

void MedicineDisCheck::KeyDown() {
    eng::Transform& t = keyImage->transform();
    const eng::Vec3 p = t.Position();
    t.SetPosition({p.x, p.y - kStep, 0});
}

void MedicineDisCheck::OnPhysicsStep() {
    // Nothing descends until a block has been dragged since the last reset.
    if (!armed_ || !moveCheck) return;
    if (placeCount != offset) {
        for (int i = 0; i < static_cast<int>(arrow.size()); ++i) {
            MedicineColCheck* point = arrow[i].get();
            // Only the next point in order can be reached, and only while nothing touches it. As
            // placeCount rises inside the loop, free points in a row are passed in one step: from
            // 0 with 1 and 2 free it goes to 2, while a blocked 1 holds it at 0.
            if (!point->colCheck && point->colCount == 0 && i == placeCount + 1) {
                placeCount = i;
                keyPlace->transform().SetPosition(point->transform().Position());
                moveImageCheck = true;
            }
        }
    }
    if (moveImageCheck) {
        // The picture stops once it is below keyPlace: with the place at 1.0, a picture at 1.02
        // drops to 0.97 and then rests.
        if (keyPlace->transform().Position().y <= keyImage->transform().Position().y) KeyDown();
        else if (placeCount == offset) placeCount = offset + 1;
        else moveImageCheck = false;
    }
    if (placeCount == offset + 1 && numStack < offset) {
        if (gravityCheck) {
            clearCheck = true;
        } else {
            // With an offset of 3 the drop covers about 3 units in some 60 steps of 0.05.
            numStack += kStep;
            KeyDown();
        }
    }
    if (numStack >= offset) clearCheck = true;
}

void MedicineDisCheck::ResetValue() {
    numStack = 0;
    placeCount = 0;
    clearCheck = moveImageCheck = moveCheck = false;
    // An unarmed path may have no points at all, and front() on an empty vector is undefined; the
    // flags above are cleared either way.
    if (!armed_) return;
    originPos = arrow.front()->transform().Position();
    keyImage->transform().SetPosition(originPos);
    keyPlace->transform().SetPosition(originPos);
}

void MedicineMoveCheck::Init() {
    rb = eng::Ref<eng::Body3D>(GetComponent<eng::Body3D>());
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    if (drag) originPos = drag->GetOriginPos();
    else originPos = transform().Position();
    transform().SetPosition(originPos);
    if (!source_) source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
    inited_ = true;
}

void MedicineMoveCheck::ResetValue() {
    transform().SetPosition(originPos);
    inputPos = {};
    if (rb) rb->velocity = {}, rb->moveTarget.reset();
    clickCheck = soundCheck = false;
}

void MedicineMoveCheck::SoundOn() { PlayPieceSound(medicineSound, source_.get()); }

void MedicineMoveCheck::OnPhysicsStep() {
    eng::Body3D* body = rb.get();
    if (!inited_ || !body) return;
    if (medicineBox && medicineBox->IsInert()) return;
    if (!Held()) {
        // Let go, the block is kinematic so that others cannot push it, and clearing clickCheck
        // allows the next drag.
        body->isKinematic = true;
        body->velocity = {};
        inputPos = {};
        clickCheck = false;
        return;
    }
    if (clickCheck) return;
    body->isKinematic = false;
    if (disCheck) disCheck->moveCheck = true;
    // Arms the snap sound for this drag; SnapOnto plays it once.
    soundCheck = true;
    MiniGameCamera* cam = medicineBox ? medicineBox->minigameCamera.get() : nullptr;
    const eng::Vec3 d = cam ? cam->InputDelta() : eng::Vec3{};
    // The screen delta is previous minus current, so the block goes against it.
    bool moves = false;
    if (LeftUp) {
        // The two parts of the delta must have opposite signs, so a purely sideways or upright
        // drag moves nothing. With d = (3, -2, 0), inputPos is (3, -3, 0) and the block goes left
        // and up.
        moves = (d.x > 0 && d.y < 0) || (d.x < 0 && d.y > 0);
        inputPos = {d.x, -d.x, d.z};
    } else {
        // Here the signs must agree: d = (-3, -2, 0) gives (-3, -3, 0), and the block goes right
        // and up.
        moves = (d.x < 0 && d.y < 0) || (d.x > 0 && d.y > 0);
        inputPos = {d.x, d.x, d.z};
    }
    // Normalizing leaves only the direction, so a fast drag is no quicker: a 0.02 s step moves
    // 0.04 units.
    if (moves) body->MovePosition(transform().Position() - inputPos.Normalized() * (world().time().fixedDeltaTime * kSpeed));
    // Once the key starts to descend, this block stays put until it is let go.
    if (disCheck && disCheck->moveImageCheck) clickCheck = true;
}

void MedicineMoveCheck::OnContactEnter3D(const eng::Contact3D& c) {
    // A wall or another block stops the block for the rest of this drag.
    if (const MedicineColCheck* m = MarkerOf(c); m && (m->eColType == EColType::Wall || m->eColType == EColType::Medicine))
        clickCheck = true;
    SnapOnto(c);
}

void MedicineMoveCheck::SnapOnto(const eng::Contact3D& c) {
    const MedicineColCheck* m = MarkerOf(c);
    if (!inited_ || Held() || !m || m->eColType != EColType::Snap) return;
    transform().SetPosition(c.other->transform().Position());
    // Stay contacts repeat this call while the block rests on the marker, so the flag keeps the
    // sound from repeating.
    if (soundCheck) {
        SoundOn();
        soundCheck = false;
    }
}

void Mini_MedicineBox::Init() {
    moveCheckList.clear();
    if (moveObj)
        for (MedicineMoveCheck* m : moveObj->GetComponentsInChildren<MedicineMoveCheck>()) moveCheckList.emplace_back(m);
    BoardCheck check(*this);
    check.Require(bool(moveObj), "moveObj is not set").Require(bool(disCheck), "disCheck is not set");
    if (MedicineDisCheck* path = disCheck.get()) {
        // The offset must name the last point: four points need an offset of 3.
        check.AtLeast("path points (arrow)", path->arrow.size(), 1)
            .AllSet("path point", path->arrow)
            .Require(path->offset >= 0 && static_cast<size_t>(path->offset) + 1 == path->arrow.size(),
                     "offset must be the last index of the path points")
            .Require(bool(path->keyPlace), "keyPlace is not set")
            .Require(bool(path->keyImage), "keyImage is not set");
    }
    for (auto& m : moveCheckList) {
        check.Require(m->GetComponent<eng::Body3D>() != nullptr, "block " + m->object().name + " has no body");
        check.Require(m->GetComponent<DragObject>() != nullptr, "block " + m->object().name + " has no DragObject");
    }
    // Here sound means that the board passed its check; it has nothing to do with audio.
    const bool sound = check.Done();
    // Arming and the blocks' Init both precede ResetMiniGame, which places the key pictures only
    // on an armed path and sends the blocks to the originPos set in Init.
    if (disCheck) disCheck->Arm(sound);
    for (auto& m : moveCheckList) m->Init();
    GameClear = GameSaved = false;
    ResetMiniGame();
    FinishInit();
}

void Mini_MedicineBox::OnDisable() {
    if (IsFirstReset) {
        IsFirstReset = false;
        return;
    }
    ResetMiniGame();
    if (disCheck)
        for (auto& a : disCheck->arrow)
            if (a) a->ResetValue();
}

void Mini_MedicineBox::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    for (auto& m : moveCheckList)
        if (m) m->ResetValue();
    if (disCheck) disCheck->ResetValue();
    GameClear = false;
}

void Mini_MedicineBox::CheckGameClear() {
    if (IsInert() || !disCheck) return;
    FinishCheck(disCheck->clearCheck);
}
