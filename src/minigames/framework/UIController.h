// The on-screen stick of the walking mini-games: the knob follows the
// pointer within its radius and hands out a direction and a force.
#pragma once
#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "minigames/framework/MiniGameCamera.h"

// None is 4 and Up is 0, so a zero-initialised EUIInputControl reads as Up; code that means "no
// direction" has to set None itself.
ENG_ENUM(EUIInputControl, Up = 0, Down = 1, Left = 2, Right = 3, None = 4)

class UIController : public eng::Component {
    ENG_COMPONENT(UIController)
public:
    bool IsJoyStick = false;
    eng::Vec2 moveDir;
    eng::Vec3 realDir;
    float round = 100;
    bool IsPressed = false;
    eng::Vec2 originPos;
    eng::Vec2 inputPos;
    eng::Ref<eng::RectTransform> rt;
    eng::Ref<MiniGameCamera> uiCamera;
    eng::Ref<eng::RectTransform> parent;
    bool GamePause = false;

    // The pointer state, the two directions and GamePause are not passed to the visitor; round
    // holds 100 before the visit.
    void Fields(eng::FieldVisitor& v) override {
        v("IsJoyStick", IsJoyStick);
        v("round", round);
        v("uiCamera", uiCamera);
        v("parent", parent);
    }

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnPointerDown(const eng::PointerEvent& e) override;
    void OnDrag(const eng::PointerEvent& e) override;
    void OnPointerUp(const eng::PointerEvent& e) override;

    eng::Vec3 GetDir();
    float GetMoveForce() const;
    // Stores the flag and nothing else: IsPressed and moveDir keep their values when a pause
    // begins during a press.
    void SetGamePause(bool pause) { GamePause = pause; }

private:
    eng::Vec2 Convert(eng::Vec2 screen) const;
};
