// Touch input: one component turns one touch into six command slots by input
// mode; the manager owns it and routes the back key by game flow. The touch
// followed is the first finger to begin while none is followed, until it ends
// or is cancelled; other fingers meanwhile neither tap nor drag.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "core/ManagerBase.h"

struct InputValue {
    ENG_RECORD(InputValue);
    EInputCommand command = EInputCommand::TouchStart;
    EInputState state = EInputState::None;
    bool on = false;
    eng::Vec2 position;
    void Clear() {
        on = false;
        position = {};
        state = EInputState::None;
    }
    void Set(EInputState s, eng::Vec2 p) {
        on = true;
        state = s;
        position = p;
    }
    void Fields(eng::FieldVisitor& v) { v("command", command); }
};

class GameInput : public eng::Component {
    ENG_COMPONENT(GameInput)
public:
    std::array<InputValue, 6> Inputs{};
    bool touchEnable = true;
    bool IsDrag = false;
    float dragArea = 10.0f;
    eng::Vec2 startPos;
    eng::Vec2 deltaPos;
    EInputMode inputMode = EInputMode::Game;
    bool gameModeClick = false;
    bool LockInputMode = false;

    void Fields(eng::FieldVisitor& v) override {
        v("touchEnable", touchEnable);
        v("dragArea", dragArea);
    }

    void SetTouch(bool on) { touchEnable = on; }
    void SetInputMode(EInputMode mode) {
        if (!LockInputMode) inputMode = mode;
    }
    EInputMode GetInputMode() const { return inputMode; }
    void SetInputLockMode(bool lock) { LockInputMode = lock; }
    void InputClear() {
        for (auto& s : Inputs) s.Clear();
    }
    const InputValue& Slot(EInputCommand c) const { return Inputs[static_cast<size_t>(c)]; }
    InputValue& Slot(EInputCommand c) { return Inputs[static_cast<size_t>(c)]; }
    eng::Vec2 GetInputPos(EInputCommand c) const {
        return c == EInputCommand::Count ? eng::Vec2{} : Slot(c).position;
    }
    bool IsDraging() const { return Slot(EInputCommand::Drag).on; }
    eng::Vec2 GetInputDeltaPos(bool convertToBase);
    // The object under the last tap, through the current view's camera.
    eng::Object* PickingObject();
    eng::Object* PressObject();
    // Set by the room: a ray pick through the current view's camera.
    static std::function<eng::Object*(eng::Vec2)> pickThroughStageCamera;

    void OnFrame() override;
    virtual void UpdateInput();
    virtual void GameModeInput() {}
    virtual void EventModeInput() {}

protected:
    // The followed finger's touch, or the first to begin this frame; null when none.
    const eng::Touch* FollowedTouch();
    // The followed touch is over: a cancel or a lost touch leaves no tap and no drag behind.
    void EndFollow();

private:
    int fingerId_ = -1;
};

// Reads the followed touch of the device (the mouse is touch 0 on a desktop).
class InputMobile : public GameInput {
    ENG_COMPONENT(InputMobile)
public:
    void UpdateInput() override;
    void GameModeInput() override;
    void EventModeInput() override;
};

class InputManager : public ManagerBase {
    ENG_COMPONENT(InputManager)
public:
    // Templates of input objects; the second is the touch input.
    std::vector<std::string> objInputs;
    void Fields(eng::FieldVisitor& v) override { v("objInputs", objInputs); }

    GameInput* input() const { return input_.get(); }
    void SetInputMode(EInputMode mode) {
        if (input_) input_->SetInputMode(mode);
    }
    void Init() override;
    void OnCreate() override { Init(); }
    void OnFrame() override;

    // What the back key does per flow; the pop-up layer and the HUD fill these when they exist.
    struct BackRoutes {
        std::function<void()> closeAllPopups;
        std::function<void()> lobbyOptions;      // main menu
        std::function<void()> toMainMenu;        // stage selection
        std::function<void()> stageOptions;      // in a stage
    };
    static BackRoutes& Routes();

private:
    eng::Ref<GameInput> input_;
};
