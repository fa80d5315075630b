// A token board run alone: the board fixture's camera and touch helpers,
// the board as one root object (id 100, component id 101) whose pieces are
// its children, entered as the stage would enter it.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "minigames/BoardFixture.h"
#include "minigames/framework/MiniGame.h"

namespace qmhtest {

// An audio device that only counts the voices it was asked to play.
struct CountingDevice : eng::AudioDevice {
    int plays = 0;
    int Play(const eng::AudioClip&, bool, float) override { return plays++; }
    void Stop(int) override {}
    void Pause(int, bool) override {}
    void SetVolume(int, float) override {}
};

// A box collider of `w` x `h`; places are thin and lie behind the pieces, so rays hit pieces first.
inline json Box(float w, float h, bool trigger = false, float depth = 1) {
    return {{"type", "BoxCollider3D"}, {"isTrigger", trigger}, {"size", {w, h, depth}}};
}
inline json Sprite(const std::string& name, int order = 0) {
    return {{"type", "SpriteRenderer"}, {"sprite", name}, {"sortingOrder", order}};
}
inline json Obj(int id, const std::string& name, float x, float y, json comps, json children = json::array()) {
    return {{"id", id}, {"name", name}, {"position", {x, y, 0}}, {"components", comps}, {"children", children}};
}

struct TokenBoard : Board {
    // `game` is the board component's JSON (type and fields); `children` its pieces.
    TokenBoard(json game, json children, bool enter = true) : Board(Root(std::move(game), std::move(children))) {
        if (enter) Enter();
    }
    static json Root(json game, json children) {
        game["id"] = 101;
        if (!game.contains("key")) game["key"] = "K";
        game["minigameCamera"] = 2;
        return json::array({{{"id", 100}, {"name", "Mini"}, {"components", {game}}, {"children", children}}});
    }
    // Counts the sounds played from now on.
    CountingDevice& CountSounds() {
        auto device = std::make_unique<CountingDevice>();
        CountingDevice& d = *device;
        tw.world().GetSystem<eng::AudioSystem>().SetDevice(std::move(device));
        return d;
    }
    MiniGame& game() { return *tw.Find("Mini")->GetComponent<MiniGame>(); }
    void Enter() {
        game().ManualSetting();
        game().object().SetActive(true);
        tw.Frames(2);
    }
    void Leave() {
        game().object().SetActive(false);
        tw.Frames(1);
    }
    // The HUD's check button.
    bool Check() {
        game().CheckGameClear();
        return game().GameClear;
    }
    void Settle() { tw.Seconds(0.1); }
    void Move(float x0, float y0, float x1, float y1) {
        Drag(x0, y0, x1, y1);
        Settle();
    }
    // Pressed and moved, not let go.
    void Hold(float x0, float y0, float x1, float y1) {
        Down(x0, y0);
        MoveTo(x1, y1);
        Settle();
    }
};

}  // namespace qmhtest
