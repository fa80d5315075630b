/*
 * Matches numbered stones to sensors. Each sensor lists the stones touching it and recomputes its
 * verdict on every enter and exit, so the check only has to read IsInCorrect. Stones know nothing
 * of sensors: they play sounds and return to their drag origin on reset. The pieces must be
 * gathered before Init, which checks and binds them.
 */
#include "minigames/placement/tokens/DyingMessage.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(MsgStone, eng::Component)
    .Method("SoundOn", &MsgStone::SoundOn)
    .Method("ResetStone", &MsgStone::ResetStone);
ENG_REGISTER_COMPONENT(SnapSensor, eng::Component)
    .Method("ResetSensor", &SnapSensor::ResetSensor)
    .Method("CheckCorrectStone", &SnapSensor::CheckCorrectStone)
    .Method("Snap", &SnapSensor::Snap);
ENG_REGISTER_COMPONENT(Mini_DyingMessage, MiniGame);

namespace {
// The stone a sensor feels is the parent of the collider that touches it.
eng::Object* StoneObjectOf(const eng::Contact3D& c) {
    if (!c.otherCollider) return nullptr;
    eng::Object* parent = c.otherCollider->object().transform().Parent();
    // Objects without a MsgStone are turned away here, which lets CheckCorrectStone read the
    // number of a listed stone without a null test.
    return parent && parent->GetComponent<MsgStone>() ? parent : nullptr;
}
}  // namespace

void MsgStone::OnCreate() {
    drag_ = eng::Ref<DragObject>(GetComponent<DragObject>());
    source_ = OwnSource(object());
}

void MsgStone::OnFrame() {
    if (!link.Live()) return;
    const bool held = Held(drag_);
    // Compares with the last frame's state, so a drag gives two sounds however long it lasts.
    if (held != soundCheck) {
        // Picked up and let go each make the sound.
        soundCheck = held;
        SoundOn();
    }
}

void MsgStone::SoundOn() { PlayPieceSound(stoneSound, source_.get()); }

void MsgStone::ResetStone() {
    if (drag_) transform().SetPosition(drag_->GetOriginPos());
}

void SnapSensor::OnContactEnter3D(const eng::Contact3D& c) {
    eng::Object* stone = StoneObjectOf(c);
    if (!stone) return;
    // There is one entry per contact, and an exit removes one entry in turn.
    objSensorTarget.emplace_back(stone);
    CheckCorrectStone();
}

void SnapSensor::OnContactExit3D(const eng::Contact3D& c) {
    eng::Object* stone = StoneObjectOf(c);
    if (!stone) return;
    auto it = std::find_if(objSensorTarget.begin(), objSensorTarget.end(), [&](const auto& r) { return r.get() == stone; });
    if (it != objSensorTarget.end()) objSensorTarget.erase(it);
    if (objSensorTarget.empty()) ResetSensor();
    CheckCorrectStone();
}

void SnapSensor::CheckCorrectStone() {
    // Entries of destroyed stones read empty and count as nothing.
    std::erase_if(objSensorTarget, [](const auto& r) { return !r; });
    // Exactly one stone may touch. With correctNumber 3, a lone stone 3 is right; adding stone 5
    // makes it wrong, and taking 5 away makes it right again.
    IsInCorrect = objSensorTarget.size() == 1 && objSensorTarget[0]->GetComponent<MsgStone>()->number == correctNumber;
}

void SnapSensor::Snap() {
    // The stone is tested again because it may have been destroyed since the verdict was computed.
    if (IsInCorrect && !objSensorTarget.empty() && objSensorTarget[0])
        objSensorTarget[0]->transform().SetPosition(transform().Position());
}

void SnapSensor::ResetSensor() {
    IsInCorrect = false;
    // A stone listed before has to enter anew to count again.
    objSensorTarget.clear();
}

void Mini_DyingMessage::OnFirstFrame() {
    // Init checks and binds only what these two lists hold, so they are filled first.
    snapSensors = GatherUnder<SnapSensor>(&object());
    msgStones = GatherUnder<MsgStone>(&object());
    Init();
}

void Mini_DyingMessage::Init() {
    BoardCheck check(*this);
    check.AtLeast("sensors", snapSensors.size(), 1);
    check.AtLeast("stones", msgStones.size(), 1);
    CheckDragPieces(check, "stones", msgStones);
    check.Done();
    for (auto& s : msgStones) s->link.Bind(*this);
    GameClear = GameSaved = false;
    // Starts with empty sensors and the stones at their origins.
    ResetMiniGame();
    FinishInit();
}

void Mini_DyingMessage::OnEnable() {
    // The activation at scene load comes before the pieces exist.
    if (IsFirstEnable) ResetMiniGame();
    MiniGame::OnEnable();
}

void Mini_DyingMessage::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    // Sensors are emptied before the stones move; exits caused by the move then find no entry and
    // leave the verdict false.
    ForEachSet(snapSensors, [](SnapSensor& s) { s.ResetSensor(); });
    ForEachSet(msgStones, [](MsgStone& s) { s.ResetStone(); });
    GameClear = false;
}

void Mini_DyingMessage::CheckGameClear() {
    // The second function moves stones onto their sensors; Snap skips sensors whose verdict is
    // false.
    CheckAllPlaces(*this, snapSensors, [](const SnapSensor& s) { return s.IsInCorrect; },
                   [this] { ForEachSet(snapSensors, [](SnapSensor& s) { s.Snap(); }); });
}
