/*
 * Turns handles a quarter at a time and lights two lamps when the handles each one watches reach
 * the wanted counts. HandleRoutine::ClickCheck starts RotateRoutine, which starts the handle's own
 * turn and waits for clickCheck to drop; the handle drops it after updating its count, and only
 * then are the lamps tested. routineCheck blocks further clicks throughout and stays set once both
 * lamps are on. The board polls clearCheck each frame.
 */
#include "minigames/placement/ringlocks/OpenDoor2.h"

#include <cmath>

#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"

ENG_REGISTER_COMPONENT(HandleRotate, eng::Component);
ENG_REGISTER_COMPONENT(HandleRoutine, eng::Component).Method("ClickCheck", &HandleRoutine::ClickCheck);
ENG_REGISTER_COMPONENT(Mini_OpenDoor2, MiniGame);

namespace {
// Handles rest on quarters; reading the angle back from a rotation leaves float noise.
float Quarter(float deg) {
    // 89.97 becomes 90, and 359.9 rounds to 360 and wraps to 0. fmod keeps the sign, so -90 stays
    // negative and is lifted to 270 below.
    float q = std::round(deg / 90) * 90;
    q = std::fmod(q, 360.0f);
    return q < 0 ? q + 360 : q;
}
}  // namespace

// The authored count is saved here as the reset value, so Init must run before the first turn.
void HandleRotate::Init() {
    angle = originAngle = Quarter(transform().EulerAngles().z);
    originCount = count;
}

void HandleRotate::Turn() { turn_ = StartRoutine(RotateHandle()); }

eng::Routine HandleRotate::RotateHandle() {
    float turned = 0;
    // The turn ends on its size and in its own sense, so a handle authored
    // to turn the other way rests where it was turned to.
    while (std::fabs(turned) <= 90) {
        const float step = rotateSpeed * baseDirection * world().time().deltaTime * angleSpeed;
        transform().localRotation = transform().localRotation * eng::Quat::AngleAxis(step, {0, 0, 1});
        turned += step;
        co_await eng::NextFrame();
    }
    // The rest angle is worked out from the previous one and not from the turned pose, which drops
    // the overshoot of the last step.
    angle = Quarter(angle + (baseDirection < 0 ? -90.0f : 90.0f));
    transform().SetRotation(eng::Quat::AngleAxis(angle, {0, 0, 1}));
    // Type 0 counts 0, 1, 2, 3 and back to 0; type 1 alternates between 0 and 1; any other type
    // keeps its count.
    if (type == 0) count = (count + 1) % 4;
    else if (type == 1) count = (count + 1) % 2;
    // This releases the wait in RotateRoutine. It has to come after the count is updated, because
    // the lamps are compared next.
    if (routine) routine->clickCheck = false;
    co_await eng::NextFrame();
}

void HandleRotate::ResetValue() {
    if (turn_.Running()) StopRoutine(turn_);
    transform().SetRotation(eng::Quat::AngleAxis(originAngle, {0, 0, 1}));
    angle = originAngle;
    count = originCount;
}

void HandleRoutine::Init() {
    handles.clear();
    if (eng::Object* parent = handleObj.get())
        for (HandleRotate* h : parent->GetComponentsInChildren<HandleRotate>(true)) handles.emplace_back(h);
    clickCheck = clearCheck = routineCheck = false;
    if (redLight) redLight->SetActive(false);
    if (blueLight) blueLight->SetActive(false);
    if (!source_) source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

// num is an index into handles, so the order in which Init collects them decides which handle a
// button turns.
void HandleRoutine::ClickCheck(int num) {
    if (routineCheck) return;
    if (auto* game = object().GetComponentInParent<MiniGame>(); game && game->IsInert()) return;
    if (num < 0 || static_cast<size_t>(num) >= handles.size() || !handles[num]) {
        eng::log::Warn("HandleRoutine {}: no handle {}", object().name, num);
        return;
    }
    clickNum = num;
    clickCheck = true;
    routineCheck = true;
    running_ = StartRoutine(RotateRoutine(num));
}

eng::Routine HandleRoutine::RotateRoutine(int num) {
    HandleSoundOn();
    if (HandleRotate* h = handles[num].get()) h->Turn();
    co_await eng::Until([this] { return !clickCheck; });
    BlueLightOnCheck();
    RedLightOnCheck();
    co_await eng::Seconds(0.2);
    // Without both lamps the next click is let in. With both, routineCheck stays set and the
    // handles are locked until ResetValue.
    if (clearCheck || (Shown(blueLight) && Shown(redLight))) clearCheck = true;
    else routineCheck = false;
}

void HandleRoutine::LightOnCheck(eng::Object* light, const std::vector<eng::Ref<HandleRotate>>& watched,
                                 const std::vector<int>& wanted) {
    // A lamp that is on is never tested again, so it stays lit when its handles move on, and the
    // two lamps can be won one after the other.
    if (!light || light->ActiveSelf()) return;
    if (watched.size() != wanted.size()) return;
    for (size_t i = 0; i < watched.size(); ++i)
        if (!watched[i] || watched[i]->count != wanted[i]) return;
    LightSoundOn();
    light->SetActive(true);
}

void HandleRoutine::ResetValue() {
    // The waiting routine is stopped before clickCheck is cleared below; otherwise the cleared
    // flag would end its wait and the lamps would be tested on the reset counts. Each handle stops
    // its own turn.
    if (running_.Running()) StopRoutine(running_);
    for (auto& h : handles)
        if (h) h->ResetValue();
    clickCheck = clearCheck = routineCheck = false;
    if (redLight) redLight->SetActive(false);
    if (blueLight) blueLight->SetActive(false);
}

void HandleRoutine::HandleSoundOn() { PlayPieceSound(handleSound, source_.get()); }
void HandleRoutine::LightSoundOn() { PlayPieceSound(lightSound, source_.get()); }

void Mini_OpenDoor2::Init() {
    BoardCheck check(*this);
    check.Require(static_cast<bool>(routine), "the handle routine is not set");
    if (HandleRoutine* r = routine.get()) {
        // This fills handles, so it must come before the loop that sets them up.
        r->Init();
        for (auto& h : r->handles) h->Init();
        check.Require(static_cast<bool>(r->handleObj), "the handle parent is not set")
            .AtLeast("handles", r->handles.size(), 1)
            .Require(r->blueLight && r->redLight, "both lights must be set")
            .AtLeast("handles watched by the blue light", r->blueLightOnCheck.size(), 1)
            .AtLeast("handles watched by the red light", r->redLightOnCheck.size(), 1)
            .Exactly("blue counts", r->blueNumList.size(), r->blueLightOnCheck.size())
            .Exactly("red counts", r->redNumList.size(), r->redLightOnCheck.size())
            .AllSet("blue handle", r->blueLightOnCheck)
            .AllSet("red handle", r->redLightOnCheck);
        // With a zero product the turned angle never grows, so the turn would not end and clicks
        // would stay blocked.
        for (auto& h : r->handles)
            check.Require(h->rotateSpeed * h->baseDirection * h->angleSpeed != 0,
                          "handle " + h->object().name + " has no turn speed");
    }
    check.Done();
    FinishInit();
}

void Mini_OpenDoor2::OnFrame() {
    if (IsInert()) return;
    CheckGameClear();
}

void Mini_OpenDoor2::CheckGameClear() { FinishCheck(routine && routine->clearCheck); }

// The routine's clearCheck is dropped as well, or the next OnFrame would report the door solved
// again.
void Mini_OpenDoor2::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    if (routine) routine->ResetValue();
    GameClear = false;
}
