/*
 * Collects the ways a board's authored data fails its checks, then turns the board inert if there
 * were any; the checks return the object so that they can be chained, and Done ends the chain.
 */
#include "minigames/framework/BoardCheck.h"

#include "engine/Engine.h"
#include "minigames/framework/MiniGame.h"

BoardCheck& BoardCheck::Exactly(std::string_view what, size_t have, size_t want) {
    if (have != want) Fail(fmt::format("{}: {} authored, {} needed", what, have, want));
    return *this;
}

BoardCheck& BoardCheck::AtLeast(std::string_view what, size_t have, size_t least) {
    if (have < least) Fail(fmt::format("{}: {} authored, at least {} needed", what, have, least));
    return *this;
}

BoardCheck& BoardCheck::Require(bool ok, std::string_view problem) {
    if (!ok) Fail(std::string(problem));
    return *this;
}

void BoardCheck::Fail(std::string problem) {
    eng::log::Warn("mini-game {} ({}): {}", game_.key, game_.object().name, problem);
    problems_.push_back(std::move(problem));
}

bool BoardCheck::Done() {
    if (problems_.empty()) return true;
    // The flag holds for later too: MiniGame combines every request for input with it, so
    // ManualSetting cannot switch the camera back on. The camera reference may still be unset
    // here.
    game_.inert_ = true;
    if (game_.minigameCamera) game_.minigameCamera->SetMiniGameInput(false);
    eng::log::Warn("mini-game {} is malformed ({} problems): it opens inert", game_.key, problems_.size());
    return false;
}
