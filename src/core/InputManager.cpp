/*
 * Turns one followed finger and the back key into command slots, then acts on the back key. Each
 * frame the input component drops a touch that lies over the interface; otherwise UpdateInput
 * clears the slots, reads the back key and passes the touch to the handler of the current input
 * mode. The handlers share the finger id, startPos, gameModeClick and IsDrag, which EndFollow
 * resets together. InputManager makes the input component at start-up, and its own frame step
 * reads the back slot and calls the route that fits the game flow.
 */
#include "core/InputManager.h"

#include "core/QMCore.h"
#include "core/SceneLoadManager.h"
#include "core/StateManager.h"
#include "ui/GlobalUI.h"

ENG_REGISTER_COMPONENT(GameInput, eng::Component);
ENG_REGISTER_COMPONENT(InputMobile, GameInput);
ENG_REGISTER_COMPONENT(InputManager, ManagerBase);

std::function<eng::Object*(eng::Vec2)> GameInput::pickThroughStageCamera;

// The routes are built on the first call and shared, so they can be filled before an InputManager
// exists.
InputManager::BackRoutes& InputManager::Routes() {
    static BackRoutes routes;
    return routes;
}

eng::Vec2 GameInput::GetInputDeltaPos(bool convertToBase) {
    // deltaPos keeps its value after a drag, so the slot decides whether there is any movement to
    // report.
    if (!Slot(EInputCommand::Drag).on) return {};
    if (convertToBase) {
        int w = world().input().screenWidth;
        if (w > 0) deltaPos = deltaPos * (1280.0f / static_cast<float>(w));
    }
    return deltaPos;
}

// Ask only while the TouchEnd slot is on: a cleared slot holds a default position, and the pick
// would be made there. Null until a picker is set.
eng::Object* GameInput::PickingObject() {
    return pickThroughStageCamera ? pickThroughStageCamera(Slot(EInputCommand::TouchEnd).position) : nullptr;
}

eng::Object* GameInput::PressObject() {
    return pickThroughStageCamera ? pickThroughStageCamera(Slot(EInputCommand::TouchStart).position) : nullptr;
}

// Can be called several times in a frame: once a finger is taken, its id leads back to the same
// touch. When that id is gone, the old state is reset first and a finger that begins now may take
// over at once.
const eng::Touch* GameInput::FollowedTouch() {
    const eng::Input& in = world().input();
    if (fingerId_ >= 0) {
        if (const eng::Touch* t = in.FindTouch(fingerId_)) return t;
        EndFollow();  // gone without an end seen here (touch was off, or input reset)
    }
    // Only a finger that begins is followed; one already down when the last lifted stays unseen.
    const eng::Touch* t = in.FirstBeganTouch();
    if (t) fingerId_ = t->fingerId;
    return t;
}

void GameInput::EndFollow() {
    fingerId_ = -1;
    IsDrag = false;
    gameModeClick = false;
    startPos = {};
}

void GameInput::OnFrame() {
    const eng::Input& in = world().input();
    if (in.uiHitTest && in.TouchCount() > 0) {
        const eng::Touch* t = FollowedTouch();
        // A touch that begins over the interface is followed but never reaches the Began case, so
        // gameModeClick stays false and sliding off the interface gives neither a drag nor a tap.
        if (t && in.IsPointerOverUI(t->fingerId)) {
            // A touch that ends over the interface ends here: no tap, no drag left over.
            if (t->phase == eng::TouchPhase::Ended || t->phase == eng::TouchPhase::Canceled) EndFollow();
            // UpdateInput is skipped on this path, so the slots must be emptied here, or the
            // previous frame's input would still stand.
            InputClear();
            return;
        }
    }
    if (touchEnable) UpdateInput();
}

void GameInput::UpdateInput() {
    if (world().input().GetKeyDown("back")) Slot(EInputCommand::BackButton).Set(EInputState::Down, {});
}

void InputMobile::UpdateInput() {
    // Clearing comes first, so a slot tells only of this reading; after the base call it would
    // wipe the back key just read.
    InputClear();
    GameInput::UpdateInput();
    if (world().input().TouchCount() == 0) return;
    const eng::Touch* t = FollowedTouch();
    if (!t) return;
    if (inputMode == EInputMode::Game) GameModeInput();
    else if (inputMode == EInputMode::Event) EventModeInput();
    // Only after the handler: it asks FollowedTouch again and needs the finger id to see the Ended
    // phase.
    if (t->phase == eng::TouchPhase::Ended || t->phase == eng::TouchPhase::Canceled) EndFollow();
}

void InputMobile::GameModeInput() {
    const eng::Touch* t = FollowedTouch();
    if (!t) return;
    eng::Vec2 p = t->position;
    switch (t->phase) {
        case eng::TouchPhase::Began:
            Slot(EInputCommand::TouchStart).Set(EInputState::Down, p);
            startPos = p;
            gameModeClick = true;
            break;
        case eng::TouchPhase::Moved:
            // The distance must exceed dragArea, and startPos then moves up, so each drag step is
            // measured from the one before. With dragArea 10 and a start at x 100, moving to 108
            // gives nothing; moving to 112 gives a delta of -12 and a new start at 112.
            if (gameModeClick && eng::Vec2::Distance(startPos, p) > dragArea) {
                Slot(EInputCommand::Drag).Set(EInputState::Press, p);
                deltaPos = startPos - p;
                IsDrag = true;
                startPos = p;
            }
            break;
        case eng::TouchPhase::Ended:
            if (gameModeClick) {
                if (IsDrag) IsDrag = false;  // a drag never ends in a tap
                else Slot(EInputCommand::TouchEnd).Set(EInputState::Up, p);
                startPos = {};
                gameModeClick = false;
            }
            break;
        default: break;
    }
}

// Event mode answers when the finger goes down, without waiting to learn whether it drags.
void InputMobile::EventModeInput() {
    const eng::Touch* t = FollowedTouch();
    if (t && t->phase == eng::TouchPhase::Began) Slot(EInputCommand::TouchEvent).Set(EInputState::Down, t->position);
}

void InputManager::Init() {
    GameInput* made = nullptr;
    if (objInputs.size() >= 2) {
        if (auto prefab = world().assets().LoadPrefab(objInputs[1])) {
            eng::Object* o = eng::Instantiate(*prefab, &object());
            made = o ? o->GetComponentInChildren<InputMobile>(true) : nullptr;
        }
    }
    // Reached with fewer than two templates, a prefab that does not load, or one without an
    // InputMobile. The plain component keeps the game playable by touch with default settings.
    if (!made) {
        if (!objInputs.empty()) eng::log::Warn("InputManager: the touch input template is missing; a plain one is made");
        made = eng::CreateObject("InputMobile", &object())->AddComponent<InputMobile>();
    }
    input_ = eng::Ref<GameInput>(made);
    made->SetInputMode(EInputMode::Game);
    // The core waits for this flag before it reports itself ready.
    IsReady = true;
}

void InputManager::OnFrame() {
    if (!input_ || !input_->Slot(EInputCommand::BackButton).on) return;
    StateManager* state = QMCore::STATE();
    if (!state) return;
    auto& r = Routes();
    // A route may still be empty, and calling an empty std::function throws, so that case is only
    // logged.
    auto call = [](const std::function<void()>& f, const char* what) {
        if (f) f();
        else eng::log::Info("back key: {} (not available yet)", what);
    };
    auto* loader = QMCore::Get<SceneLoadManager>();
    bool loading = loader && loader->IsActiveScene("Loading");
    GlobalUI* ui = GlobalUI::instance.get();
    // Mid-change the key would act on the screen being left and carry its
    // pop-ups onto the next one.
    if ((loader && loader->IsLoadingScene) || (ui && ui->IsFading())) {
        eng::log::Info("back key: ignored while a fade or a scene load runs");
        return;
    }
    switch (state->GetCurrentGameFlow()) {
        case EGameFlow::MainMenu:
            if (loading) break;
            call(r.closeAllPopups, "close pop-ups");
            call(r.lobbyOptions, "lobby options");
            break;
        case EGameFlow::StageSelect:
            // An open offer (continue or start afresh) closes like any pop-up;
            // only a bare screen goes back.
            if (ui && !ui->PopUpList.empty()) call(r.closeAllPopups, "close pop-ups");
            else call(r.toMainMenu, "back to the main menu");
            break;
        case EGameFlow::Stage:
            call(r.closeAllPopups, "close pop-ups");
            // Pop-ups close in every input mode, but the options open only in Game mode and not
            // over the loading screen.
            if (input_->GetInputMode() == EInputMode::Game && !loading) call(r.stageOptions, "stage options");
            break;
        default: break;
    }
}
