// The first montage's scene played alone (no core, as the test stand runs
// it), and small boards of single cut pieces beside an inert montage that
// only lends them its camera.
#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "harness/TestWorld.h"
#include "minigames/BoardFixture.h"
#include "minigames/action/montages/montage1/Mini_Montage1.h"
#include "minigames/action/montages/montage2/Mini_Montage2.h"

namespace qmhtest {

template <class Game> struct MontageSceneAlone {
    TestWorld tw;
    MontageSceneAlone() {
        tw.LoadAsset(std::string(Game::kTypeName));
        tw.Frames(4);
    }
    Game& game() { return *tw.Find(std::string(Game::kTypeName))->template GetComponent<Game>(); }
    float GearSpeed() { return game().gearSet->gears.at(0)->angleSpeed; }
    float Cover() { return game().fadeObj->template GetComponent<eng::SpriteRenderer>()->color.a; }
    bool Shown(int cut) { return game().Cut(cut)->ActiveSelf(); }
    float CutX(int cut) { return game().Cut(cut)->transform().localPosition.x; }
    // Asks for the change and runs it to its end.
    void Change() {
        game().FadeScreen();
        tw.Seconds(1 + 2 * game().fadeTime + 0.2);
    }
};
using MontageAlone = MontageSceneAlone<Mini_Montage1>;

// The root object of the first montage's scene, to place in a room.
inline nlohmann::json MontageRoot() {
    std::ifstream f(std::string(QMH_SOURCE_DIR) + "/assets/Scenes/Mini_Montage1.scene.json");
    nlohmann::json scene = nlohmann::json::parse(f);
    for (auto& o : scene["objects"])
        if (o.value("name", "") == "Mini_Montage1") return o;
    return {};
}

// A board whose pieces call back into an inert montage (id 51) holding the
// camera; being inert it switched the camera off, so the board turns it on.
struct PieceBoard : Board {
    explicit PieceBoard(nlohmann::json pieces) : Board(std::move(pieces)) { cam().SetMiniGameInput(true); }
};
inline nlohmann::json LendingMontage() {
    return {{"id", 50},
            {"name", "Lender"},
            {"components", {{{"type", "Montage"}, {"id", 51}, {"key", "Lender"}, {"minigameCamera", 2}}}}};
}

}  // namespace qmhtest
