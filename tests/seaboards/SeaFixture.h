// A sea-escape board run alone, built from a small plan in whole-unit cells:
// the ship, the goal, Wall tiles, waves, and floes or enemy ships, with the
// four arrow buttons at the right edge.
#pragma once
#include <string>
#include <vector>

#include "minigames/action/sea/Mini_ShipEscapeSea.h"
#include "minigames/action/sea/SeaPieces.h"
#include "minigames/action/sea/ShipMoveCtr.h"
#include "minigames/action/sea/ShipSequenceRoutine.h"
#include "switchlocks/LockFixture.h"

namespace qmhtest {

// Positions are whole-unit cells. Floes and enemies both take their ids from 3000 up in
// SeaChildren, so a plan fills one of the two lists, not both.
struct SeaPlan {
    struct At {
        float x, y;
    };
    struct Floe {
        At at;
        bool updown = true;
        bool turn = false;  // vertical: true = down; horizontal: true = right
    };
    // Reaches both the ship and the waves as iceTypeOn. Plans with enemy ships set it to false.
    bool ice = true;
    // A cell lying on a bound is still inside: with top 1 the ship may go from y 0 to y 1, while
    // top 0.5 refuses the same move.
    float top = 3, bottom = -3, left = -3, right = 3;
    int waveCount = 9;
    float moveTime = 1;
    At ship{0, 0};
    At goal{3, 3};
    std::vector<At> walls, waves, enemies;
    std::vector<Floe> floes;
};

inline json SeaAt(SeaPlan::At a) { return json::array({a.x, a.y, 0}); }

// Builds the five top nodes of the board and ties them together by id. A piece's component takes
// its object's id plus one: the ship is 120 and 121, Wave1 is 2002 and 2003.
inline json SeaChildren(const SeaPlan& p) {
    auto obj = [](int id, const std::string& name, SeaPlan::At at, json comps) {
        return json{{"id", id}, {"name", name}, {"position", SeaAt(at)}, {"components", comps}};
    };
    json hazards = json::array();
    json enemyIds = json::array();
    for (size_t i = 0; i < p.enemies.size(); ++i) enemyIds.push_back(3001 + 2 * static_cast<int>(i));
    for (size_t i = 0; i < p.floes.size(); ++i) {
        const auto& f = p.floes[i];
        json c{{"type", "DriftIceCtr"}, {"id", 3001 + 2 * i}, {"player", 121}, {"waveObj", 160},
               {"OnUpdown", f.updown}, {"turnDirection", f.turn}, {"moveTime", p.moveTime}};
        hazards.push_back(obj(3000 + 2 * static_cast<int>(i), "Floe" + std::to_string(i), f.at,
                              json::array({c, {{"type", "SpriteRenderer"}}})));
    }
    for (size_t i = 0; i < p.enemies.size(); ++i) {
        // An enemy lists the components of the others but not its own: of two, Enemy0 gets 3003
        // and Enemy1 gets 3001.
        json others = json::array();
        for (auto& id : enemyIds)
            if (id != 3001 + 2 * static_cast<int>(i)) others.push_back(id);
        json c{{"type", "EnemyShipCtr"}, {"id", 3001 + 2 * i}, {"player", 121}, {"waveObj", 160},
               {"otherEnemy", others}, {"moveTime", p.moveTime}};
        hazards.push_back(obj(3000 + 2 * static_cast<int>(i), "Enemy" + std::to_string(i), p.enemies[i],
                              json::array({c, {{"type", "SpriteRenderer"}}})));
    }
    json tiles = json::array({obj(990, "Goal", p.goal, json::array({{{"type", "TileLogic"}, {"id", 991}, {"eTileType", "Goal"}}}))});
    for (size_t i = 0; i < p.walls.size(); ++i)
        tiles.push_back(obj(1000 + 2 * static_cast<int>(i), "Wall" + std::to_string(i), p.walls[i],
                            json::array({{{"type", "TileLogic"}, {"id", 1001 + 2 * i}, {"eTileType", "Wall"}}})));
    json waves = json::array(), waveIds = json::array();
    for (size_t i = 0; i < p.waves.size(); ++i) {
        const int id = 2000 + 2 * static_cast<int>(i);
        // The sequencer is given waves by object id, not by component id, so these are the even
        // numbers 2000, 2002 and on.
        waveIds.push_back(id);
        waves.push_back(obj(id, "Wave" + std::to_string(i), p.waves[i],
                            json::array({{{"type", "WaveMoveCtr"}, {"id", id + 1}, {"obj", id}, {"enemyObj", 130}, {"player", 121},
                                          {"iceTypeOn", p.ice}, {"moveTime", p.moveTime}}})));
    }
    json buttons = json::array();
    // The index is also the direction passed to ShipMoveBtn: 0 up, 1 down, 2 left, 3 right.
    for (int d = 0; d < 4; ++d) buttons.push_back(Button(141 + d, "Arrow" + std::to_string(d), 6, 3.0f - 1.5f * d, 121, "ShipMoveBtn", d));
    json seq{{"type", "ShipSequenceRoutine"}, {"id", 111}, {"waveObj", waveIds}, {"player", 121},
             {"waveCount", p.waveCount}, {"goalPos", 991}};
    json ship{{"type", "ShipMoveCtr"}, {"id", 121}, {"routine", 111}, {"moveBtnObj", 140}, {"tilesObj", 150},
              {"waveObj", 160}, {"enemyObj", 130}, {"iceTypeOn", p.ice}, {"maxTop", p.top}, {"maxBottom", p.bottom},
              {"maxLeft", p.left}, {"maxRight", p.right}, {"moveTime", p.moveTime}};
    // The malformed-board cases edit these nodes by index, 0 Seq, 1 Ship, 3 Tiles and 4 Waves, so
    // a new order breaks them. Hazards hangs under Seq because the load check wants the
    // sequencer's hazards to be the ones under the ship's enemyObj.
    return json::array({Node(110, "Seq", json::array({seq}), json::array({Node(130, "Hazards", json::array(), hazards)})),
                        obj(120, "Ship", p.ship, json::array({ship, {{"type", "SpriteRenderer"}}})),
                        Node(140, "Buttons", json::array(), buttons), Node(150, "Tiles", json::array(), tiles),
                        Node(160, "Waves", json::array(), waves)});
}

inline json SeaGame(const std::string& key = "Sea") { return {{"key", key}, {"routine", 111}}; }

// Enters the board on construction, so a test starts with a live one. The getters find a piece by
// the name SeaChildren gave it, counted from 0 in the plan's order.
struct SeaBoard : LockBoard {
    explicit SeaBoard(const SeaPlan& p, json game = SeaGame()) : LockBoard("Mini_ShipEscapeSea", std::move(game), SeaChildren(p)) {
        Enter();
    }
    Mini_ShipEscapeSea& sea() { return board<Mini_ShipEscapeSea>(); }
    ShipSequenceRoutine& seq() { return Get<ShipSequenceRoutine>("Seq"); }
    ShipMoveCtr& ship() { return Get<ShipMoveCtr>("Ship"); }
    WaveMoveCtr& wave(int i) { return Get<WaveMoveCtr>("Wave" + std::to_string(i)); }
    DriftIceCtr& floe(int i) { return Get<DriftIceCtr>("Floe" + std::to_string(i)); }
    EnemyShipCtr& enemy(int i) { return Get<EnemyShipCtr>("Enemy" + std::to_string(i)); }
    bool Buttons() { return Active("Buttons"); }
    // A press, then time for the glide and the sea's turn.
    void Press(int dir, double seconds = 4) {
        // With moveTime 1 a plain turn takes a little over three seconds: ship, hazards and waves
        // glide one group after the other, with 0.1 s between the starts within a group. An extra
        // pass needs more than the default 4.
        ship().ShipMoveBtn(dir);
        tw.Seconds(seconds);
    }
    static eng::Vec3 P(float x, float y) { return {x, y, 0}; }
    // No piece of the board is still moving.
    bool Still() {
        bool moving = ship().IsMoving;
        for (auto& w : seq().waves) moving = moving || (w && w->IsMoving);
        for (auto& f : seq().ices) moving = moving || (f && f->IsMoving);
        for (auto& e : seq().enemys) moving = moving || (e && e->IsMoving);
        return !moving;
    }
};

// Positions compare to a hundredth of a unit: pieces snap to whole units.
inline bool At(eng::Vec3 p, float x, float y) { return std::abs(p.x - x) < 0.01f && std::abs(p.y - y) < 0.01f; }

}  // namespace qmhtest
