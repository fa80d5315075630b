/*
 * Plays a chart of star nodes, where a tap runs a timed light show on one node and passes lights
 * on to its neighbours. Taps enter through ClickCheck, which raises the clickCheck latch and hands
 * over to the node's TouchStart; the FadeOut coroutine started there lights the node, visits the
 * neighbours and lowers the latch at its end. Nodes reach one another by index in the dispatcher's
 * `constellations`. The board's Init therefore builds that list first, then checks the nodes, then
 * resets them to dark.
 */
#include "minigames/connection/nets/Mini_BrainConstellation.h"

#include <algorithm>
#include <string>

#include "engine/fx/SpriteEffects.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/ClickObject.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(Constellation, eng::Component);
ENG_REGISTER_COMPONENT(ConstellationRoutine, eng::Component).Method("ClickCheck", &ConstellationRoutine::ClickCheck);
ENG_REGISTER_COMPONENT(Mini_BrainConstellation, MiniGame);

namespace {
// Writes the whole colour, so the sprite also takes on the given tint.
void SetAlpha(eng::Object* o, eng::Color rgb, float a) {
    if (!o) return;
    if (auto* s = o->GetComponent<eng::SpriteRenderer>()) s->color = {rgb.r, rgb.g, rgb.b, a};
}
}  // namespace

// ---- a node ----------------------------------------------------------------

void Constellation::Init() {
    startSet = gameClear = resetTween = false;
    nowCount = 0;
    if (rail) originRailPos = rail->transform().localPosition;
    litNeighbours_.clear();
    source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

// LightNext stops at the end of smallLight, so with maxCount 3 and two lights nowCount would stall
// at 2 and the node could not clear. ResetValue hides the small lights while walking bigLight,
// hence the equal sizes. A negative maxCount is raised to 0 because the cast would turn -1 into a
// huge size.
void Constellation::CheckLists(BoardCheck& check, size_t nodes) const {
    const std::string me = "node " + object().name + ": ";
    check.AtLeast(me + "smallLight", smallLight.size(), static_cast<size_t>(std::max(maxCount, 0)));
    check.Exactly(me + "bigLight", bigLight.size(), smallLight.size());
    check.Exactly(me + "listRail", listRail.size(), nearCount.size());
    for (int n : nearCount)
        check.Require(n >= 0 && static_cast<size_t>(n) < nodes, me + "nearCount " + std::to_string(n) + " is no node");
}

void Constellation::TouchStart() {
    if (startSet) {
        // No coroutine will run to lower the latch that ClickCheck has just raised, so it is
        // lowered here.
        if (routine) routine->clickCheck = false;
        return;
    }
    SetOutline(true);
    if (rail) {
        if (auto* tween = rail->GetComponent<eng::TweenAnimation>()) {
            if (resetTween) tween->Restart();
            else tween->Play();
        }
    }
    startSet = true;
    running_ = StartRoutine(FadeOut());
}

// A node with three rails holds the latch for about 0.5 + 1 + 0.3 + 0.5 + 3 * 0.5 = 3.8 seconds.
eng::Routine Constellation::FadeOut() {
    co_await eng::Seconds(0.5);
    for (auto& big : bigLight) ShowIfSet(big, true);
    auto* railSprite = rail ? rail->GetComponent<eng::SpriteRenderer>() : nullptr;
    const eng::Color rgb = railSprite ? railSprite->color : eng::Color::White();
    // The rail fades to half alpha over a second, the glows to full in half of it.
    float time = 0;
    // At time 0.25 the rail is at 0.125 and the glows at 0.5; at time 1 the rail reaches 0.5 and
    // the loop ends. This relies on ResetValue having zeroed the rail's alpha: a rail already at
    // 0.5 would skip the fade and leave the glows invisible.
    while (railSprite ? railSprite->color.a < 0.5f : time < 1) {
        time += world().time().deltaTime;
        if (railSprite) railSprite->color.a = 0.5f * std::min(time, 1.0f);
        for (auto& big : bigLight) SetAlpha(big.get(), rgb, std::min(2 * time, 1.0f));
        co_await eng::NextFrame();
    }
    co_await eng::Seconds(0.3);
    LightNext();
    co_await eng::Seconds(0.5);
    for (size_t i = 0; i < listRail.size(); ++i) {
        nearRailOn(i);
        co_await eng::Seconds(0.5);
        rearRailOff(i);
    }
    // The node's own light counts towards the clear here, after its rails have played; a visit
    // sets gameClear at once.
    if (nowCount >= maxCount) gameClear = true;
    SetOutline(false);
    if (routine) routine->clickCheck = false;
}

void Constellation::LightNext() {
    if (nowCount < 0 || static_cast<size_t>(nowCount) >= smallLight.size()) return;
    ShowIfSet(smallLight[nowCount], true);
    SoundOn();
    ++nowCount;
}

void Constellation::LightOnCheck() {
    // A visit to a node not yet activated is lost, not saved up. With maxCount 2 a node gets one
    // light from its own activation and needs one later visit to clear.
    if (!startSet || nowCount >= maxCount) return;
    LightNext();
    if (nowCount >= maxCount) gameClear = true;
}

Constellation* Constellation::Neighbour(size_t i) const {
    if (!routine || i >= nearCount.size()) return nullptr;
    const int n = nearCount[i];
    if (n < 0 || static_cast<size_t>(n) >= routine->constellations.size()) return nullptr;
    return routine->constellations[n].get();
}

void Constellation::nearRailOn(size_t i) {
    if (i < listRail.size()) ShowIfSet(listRail[i], true);
    if (Constellation* near = Neighbour(i)) {
        near->SetOutline(true);
        // Noted before the half-second wait in FadeOut, so that a reset during the wait can find
        // the outline to switch off.
        litNeighbours_.push_back(i);
        near->LightOnCheck();
    }
}

void Constellation::rearRailOff(size_t i) {
    if (i < listRail.size()) ShowIfSet(listRail[i], false);
    if (Constellation* near = Neighbour(i)) near->SetOutline(false);
    std::erase(litNeighbours_, i);
}

void Constellation::SetOutline(bool on) {
    if (auto* outline = GetComponent<eng::SpriteOutline>()) outline->SetEnabled(on);
}

// The coroutine is stopped before anything is darkened, since its next step would light things
// again. The loop over the lit neighbours walks a copy because rearRailOff erases from
// litNeighbours_ as it goes.
void Constellation::ResetValue() {
    if (running_.Running()) StopRoutine(running_);
    running_ = {};
    // A reset mid-activation also puts out what that activation lit.
    for (size_t i : std::vector<size_t>(litNeighbours_)) rearRailOff(i);
    for (auto& r : listRail) ShowIfSet(r, false);
    SetOutline(false);
    auto* railSprite = rail ? rail->GetComponent<eng::SpriteRenderer>() : nullptr;
    const eng::Color rgb = railSprite ? railSprite->color : eng::Color::White();
    for (size_t i = 0; i < bigLight.size(); ++i) {
        SetAlpha(bigLight[i].get(), rgb, 0);
        ShowIfSet(bigLight[i], false);
        if (i < smallLight.size()) ShowIfSet(smallLight[i], false);
    }
    if (railSprite) railSprite->color.a = 0;
    if (rail) {
        // The rail's tween runs on while hidden: stop it before putting the rail back.
        if (auto* tween = rail->GetComponent<eng::TweenAnimation>()) tween->Pause();
        rail->transform().localPosition = originRailPos;
    }
    gameClear = startSet = false;
    nowCount = 0;
    resetTween = true;
}

void Constellation::SoundOn() { PlayPieceSound(lightSound, source_.get()); }

// ---- the dispatcher --------------------------------------------------------

void ConstellationRoutine::Init() {
    // The order found here is the numbering that nearCount and the node buttons use.
    constellations.clear();
    if (constellObj) {
        for (Constellation* c : constellObj->GetComponentsInChildren<Constellation>(true)) {
            constellations.emplace_back(c);
            c->Init();
        }
    } else {
        eng::log::Warn("star chart {}: no constellObj, no nodes", object().name);
    }
    clickCheck = false;
    source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

void ConstellationRoutine::ClickCheck(int n) {
    if (clickCheck || BoardIsInert(object())) return;
    if (n < 0 || static_cast<size_t>(n) >= constellations.size() || !constellations[n]) {
        eng::log::Warn("star chart {}: tap on node {}, which does not exist", object().name, n);
        return;
    }
    clickCheck = true;
    Constellation& node = *constellations[n];
    // Asked before TouchStart, which sets startSet: a tap on an activated node makes no click
    // sound.
    if (!node.startSet) SoundOn();
    node.TouchStart();
}

void ConstellationRoutine::ResetValue() {
    // A coroutine stopped by the reset cannot lower the latch itself.
    clickCheck = false;
    for (auto& c : constellations)
        if (c) c->ResetValue();
    for (auto& e : effectLine) ShowIfSet(e, false);
}

void ConstellationRoutine::SoundOn() { PlayPieceSound(clickSound, source_.get()); }

// ---- the game --------------------------------------------------------------

void Mini_BrainConstellation::Init() {
    BoardCheck check(*this);
    check.Require(static_cast<bool>(routine), "routine is not set");
    if (routine) {
        routine->Init();
        const size_t nodes = routine->constellations.size();
        check.AtLeast("constellations", nodes, 1);
        for (auto& c : routine->constellations) c->CheckLists(check, nodes);
        // Every node button must name a node.
        for (ClickObject* button : object().GetComponentsInChildren<ClickObject>(true))
            for (const eng::EventCall& call : button->clickEvent.calls) {
                if (call.method != "ClickCheck") continue;
                // An argument that is not an int gives null here and fails the check as well.
                const int* n = std::get_if<int>(&call.arg);
                check.Require(n && *n >= 0 && static_cast<size_t>(*n) < nodes,
                              "button " + button->object().name + " names no node");
            }
    }
    check.Done();
    if (routine) routine->ResetValue();
    FinishInit();
}

void Mini_BrainConstellation::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    if (routine) routine->ResetValue();
    GameClear = false;
}

void Mini_BrainConstellation::CheckGameClear() {
    // With no nodes the loop below would find nothing unlit and report a clear.
    if (IsInert() || !routine || routine->constellations.empty()) return;
    for (auto& c : routine->constellations)
        if (!c || !c->gameClear) return FinishCheck(false);
    FinishCheck(true);
}
