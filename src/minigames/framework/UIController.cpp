/*
 * Turns a held pointer into a stick direction and strength. Pointer events store the position in
 * the parent's space; the physics step then derives the direction, limits the reach to `round` and
 * moves the knob. Releasing sends the knob home, and both getters return zero until the next
 * press.
 */
#include "minigames/framework/UIController.h"

#include <algorithm>

#include "core/QMHelper.h"

ENG_REGISTER_COMPONENT(UIController, eng::Component).Method("SetGamePause", &UIController::SetGamePause);

void UIController::OnCreate() {
    rt = eng::Ref<eng::RectTransform>(object().GetComponent<eng::RectTransform>());
    if (!rt) eng::log::Warn("UIController {}: no rect transform; the knob does not move", object().name);
    if (!parent && rt) parent = eng::Ref<eng::RectTransform>(rt->ParentRect());
    if (rt) originPos = rt->anchoredPosition;
}

eng::Vec2 UIController::Convert(eng::Vec2 screen) const {
    const eng::RectTransform* space = parent.get();
    if (!space) return {};
    const MiniGameCamera* cam = uiCamera.get();
    return QMHelper::ConvertScreenToAnchoredPos(*space, {screen.x, screen.y, 0}, cam ? cam->gameCamera.get() : nullptr);
}

void UIController::OnPointerDown(const eng::PointerEvent& e) {
    IsPressed = true;
    inputPos = Convert(e.position);
}

void UIController::OnDrag(const eng::PointerEvent& e) { inputPos = Convert(e.position); }

void UIController::OnPointerUp(const eng::PointerEvent&) {
    if (rt) rt->SetAnchoredPosition(originPos);
    inputPos = {};
    IsPressed = false;
}

void UIController::OnPhysicsStep() {
    if (GamePause || !IsJoyStick || !IsPressed) return;
    moveDir = inputPos.Normalized();
    // With round 25, (30, 40) has length 50 and direction (0.6, 0.8), so it is cut to (15, 20).
    if (inputPos.Length() > round) inputPos = moveDir * round;
    if (rt) rt->SetAnchoredPosition(inputPos);
}

eng::Vec3 UIController::GetDir() {
    if (!IsPressed) return {};
    realDir = {moveDir.x, 0, moveDir.y};
    return realDir;
}

float UIController::GetMoveForce() const {
    if (!IsPressed || (inputPos.x == 0 && inputPos.y == 0) || round <= 0) return 0;
    // The cap matters when a drag has stored a point beyond `round` that no physics step has cut
    // yet.
    return std::min(inputPos.Length() / round, 1.0f);
}
