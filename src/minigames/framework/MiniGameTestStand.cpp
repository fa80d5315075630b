#include "minigames/framework/MiniGameTestStand.h"

ENG_REGISTER_COMPONENT(MiniGameTestStand, eng::Component);

void MiniGameTestStand::OnCreate() {
    eng::Ref<MiniGameTestStand> self(this);
    if (checkButton) checkButton->AddListener([self] {
        if (self && self->game) self->game->CheckGameClear();
    });
    if (resetButton) resetButton->AddListener([self] {
        if (self && self->game) self->game->ResetMiniGame();
    });
}

void MiniGameTestStand::OnFirstFrame() {
    if (!game) game = eng::Ref<MiniGame>(world().FindComponent<MiniGame>(eng::FindScope::ActiveScene, true));
    if (!game) {
        eng::log::Warn("test stand: no mini-game in this scene");
        return;
    }
    // A board whose check is not a real test shows no check button, as in a room.
    if (checkButton && !game->OnCheckButton) checkButton->object().SetActive(false);
    StartRoutine(Enter());
}

eng::Routine MiniGameTestStand::Enter() {
    // Boards hide themselves in their first frame; enter once that has happened.
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    if (!game) co_return;
    game->ManualSetting();
    game->object().SetActive(true);
    eng::log::Info("test stand: entered {}", game->key);
}

void MiniGameTestStand::OnFrame() {
    if (statusText) statusText->text = game && game->GameClear ? "Solved" : "";
}
