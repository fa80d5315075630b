// The frame both montages share: an ordered list of cuts shown one at a
// time before the turning background. A cut's piece asks for the change
// (FadeScreen); the change speeds the gears up, fades the cover in, hides
// the finished cut, slides the next one in from 5.5 units to the right,
// clears the cover and slows the gears down. The last cut's piece ends with
// a black-out and the clear test, which records the clear once.
//
// One change at a time: a request while the cut on show is being left is
// ignored; one made by the cut coming in while the cover still clears runs
// once the running change ends; after the last cut nothing happens.
#pragma once
#include <vector>

#include "engine/tween/Tween.h"
#include "minigames/action/montages/shared/Background.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/MiniGame.h"

class Montage : public MiniGame {
    ENG_COMPONENT(Montage)
public:
    static constexpr float kSlide = 5.5f;

    eng::Ref<eng::Object> fadeObj;
    eng::Ref<RoopGearSet> gearSet;
    eng::Ref<RoopPlanet> planetSet;
    std::vector<eng::Ref<eng::Object>> cutObj;
    float fadeTime = 1;
    eng::tween::Tween sequence;
    bool fadeCheck = false;
    int nowCutCount = 0;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("fadeObj", fadeObj);
        v("gearSet", gearSet);
        v("planetSet", planetSet);
        v("cutObj", cutObj);
        v("fadeTime", fadeTime);
    }
    void OnFirstFrame() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;
    void Init();
    void ResetMiniGame() override;
    // The clear test: records the clear once the last cut's piece is done.
    void CheckGameClear() override;
    // A piece's cut is done: change to the next cut (see the rules above).
    void FadeScreen();
    // A cut change is running.
    bool Changing() const { return changing_; }

    // The cut at `i`, or null.
    eng::Object* Cut(int i) const;
    // The first component of type T on cut `i` or under it, hidden ones included.
    template <class T> T* PieceOn(int i) const {
        eng::Object* c = Cut(i);
        return c ? (c->GetComponent<T>() ? c->GetComponent<T>() : c->GetComponentInChildren<T>(true)) : nullptr;
    }

protected:
    // The cut change; montage 2 replaces one of them.
    virtual eng::Routine FadeOut();
    // Each montage's own authored set-up, checked at load.
    virtual void CheckCuts(BoardCheck&) {}
    // The piece of cut 0, restarted at every activation.
    virtual void StartFirstCut() {}
    // A new cut has come in (index `cut`).
    virtual void CutIn(int /*cut*/) {}
    // The last cut's piece is done.
    virtual bool LastCutDone() const { return false; }
    // Shows the next cut (it comes in from here on); null after the last cut.
    eng::Object* TakeNextCut();

private:
    eng::Routine RunChange();
    bool changing_ = false;
    // The running change has not yet taken the next cut: requests are from the cut being left.
    bool leaving_ = false;
    bool pending_ = false;
};
