/*
 * Plays the escape as a chain of turns: a case is drawn and shown, a button press starts
 * GameRoutine, and that coroutine fades the case out, moves the gauges, tests for a loss, adds the
 * distance, then draws the next case and fades it in. The fades and the gauge update report their
 * end through one shared flag, routineCheck, so they must run one at a time and the flag is
 * cleared before each starts. clickCheck locks the buttons from the press until the next case is
 * fully visible.
 */
#include "minigames/action/choices/EscapeRoutineInfo.h"

#include <algorithm>
#include <cstdlib>

#include "core/QMCore.h"
#include "core/StateManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/action/choices/Mini_BlizzardEscape.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(StateGaugeCheck, eng::Component);
ENG_REGISTER_COMPONENT(EscapeRoutineInfo, eng::Component)
    .Method("BtnLeftClick", &EscapeRoutineInfo::BtnLeftClick)
    .Method("BtnRightClick", &EscapeRoutineInfo::BtnRightClick)
    .Method("SoundOn", &EscapeRoutineInfo::SoundOn);

namespace {
eng::Object* At(const std::vector<eng::Ref<eng::Object>>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)].get() : nullptr;
}
void Show(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}
void Tint(eng::Object* o, eng::Color c) {
    if (!o) return;
    if (auto* s = o->GetComponent<eng::SpriteRenderer>()) s->color = c;
    if (auto* g = o->GetComponent<eng::Graphic>()) g->color = c;
}
eng::Color ColorOf(eng::Object* o) {
    if (o)
        if (auto* s = o->GetComponent<eng::SpriteRenderer>()) return s->color;
    return eng::Color::White();
}
}  // namespace

// ---- the gauges ------------------------------------------------------------------

void StateData::Init() {
    // The mask's position at this moment becomes level 0 and RePos then moves it, so Init has to
    // run while the mask is still where the scene put it.
    if (maskObj) {
        originPos = maskObj->transform().localPosition;
        posY = originPos.y;
    }
    stackCount = StateGaugeCheck::kStart;
    RePos();
}

void StateData::RePos() {
    if (!maskObj) return;
    eng::Vec3 p = maskObj->transform().localPosition;
    // Worked out from posY and not from the current height, so repeated calls do not add up. With
    // posY -2 and offSet 0.1, level 15 gives -2 + 1.5 = -0.5.
    p.y = posY + offSet * float(stackCount);
    maskObj->transform().localPosition = p;
}

void StateData::ResetValue() {
    if (maskObj) maskObj->transform().localPosition = originPos;
    stackCount = StateGaugeCheck::kStart;
    RePos();
}

void StateGaugeCheck::Init() {
    for (StateData& s : states) s.Init();
    stateZero = false;
}

void StateGaugeCheck::ResetValue() {
    StopRenewal();
    stateZero = false;
    for (StateData& s : states) s.ResetValue();
}

void StateGaugeCheck::StopRenewal() {
    if (renewal_.Valid()) StopRoutine(renewal_);
    renewal_ = {};
}

// The gauges move one after another, so the wait is the sum of all units: changes of 2, -3 and 0
// take five steps, about 0.5 s. A unit that runs into 0 or kMax still takes its 0.1 s. GameRoutine
// sleeps until the flag set at the end.
eng::Routine StateGaugeCheck::RenewalState(int st, int heat, int sen) {
    const int changes[3] = {st, heat, sen};
    for (size_t g = 0; g < 3 && g < states.size(); ++g) {
        StateData& s = states[g];
        for (int k = 0; k < std::abs(changes[g]); ++k) {
            if (changes[g] > 0) {
                s.stackCount = std::min(kMax, s.stackCount + 1);
            } else if (--s.stackCount <= 0) {
                s.stackCount = 0;
                stateZero = true;
            }
            s.RePos();
            co_await eng::Seconds(0.1);
        }
    }
    for (StateData& s : states) s.RePos();
    if (routine) routine->routineCheck = true;
}

// ---- the turns -------------------------------------------------------------------

int EscapeRoutineInfo::DrawCase(const std::vector<int>& weights, int v, std::array<int, kDrawn>& sums) {
    // The first running total above v wins. Weights 30, 50, 20 give totals 30, 80, 100: v = 29
    // draws case 0, v = 30 draws case 1. A later case of weight 0 repeats the total before it, so
    // it cannot be the first one above v.
    sums.fill(0);
    for (int i = 0; i < kDrawn; ++i)
        sums[size_t(i)] = (i < int(weights.size()) ? weights[size_t(i)] : 0) + (i > 0 ? sums[size_t(i - 1)] : 0);
    for (int i = 0; i < kDrawn; ++i)
        if (sums[size_t(i)] > v) return i;
    // Reached when the weights add up to v or less; case 0 is the fallback.
    return 0;
}

std::vector<std::string> EscapeRoutineInfo::LoadProblems() const {
    std::vector<std::string> out;
    if (int(caseLuckNum.size()) < kDrawn)
        out.push_back("caseLuckNum holds " + std::to_string(caseLuckNum.size()) + " weights, fewer than 10");
    // Case 0 is listed whatever its weight, because DrawCase falls back to it.
    std::vector<int> drawable{0};
    for (int i = 0; i < kDrawn && i < int(caseLuckNum.size()); ++i)
        if (caseLuckNum[size_t(i)] > 0) drawable.push_back(i);
    for (int i : drawable)
        if (i >= int(selectList.size())) out.push_back("case " + std::to_string(i) + " can be drawn but selectList has no such case");
    for (size_t i = 0; i < selectList.size(); ++i) {
        const SelectBtnInfo& c = selectList[i];
        const auto inside = [](int n, size_t size) { return n >= 0 && n < int(size); };
        if (!inside(c.LeftBtnCount, btnObjs.size()) || !inside(c.RightBtnCount, btnObjs.size()))
            out.push_back("case " + std::to_string(i) + " names a button outside btnObjs");
        if (!inside(c.CutCount, cutCases.size())) out.push_back("case " + std::to_string(i) + " names a picture outside cutCases");
    }
    if (!stateInfo) out.push_back("stateInfo is not set");
    else if (stateInfo->states.size() != 3)
        out.push_back("stateInfo holds " + std::to_string(stateInfo->states.size()) + " gauges, not 3");
    if (!engine) out.push_back("engine is not set");
    return out;
}

void EscapeRoutineInfo::Init() {
    clickCheck = clearCheck = routineCheck = firstCheck = false;
    nowDistance = groupCount = 0;
    if (group) groupOriginPos = group->transform().localPosition;
    AlphaValueReset();
    if (stateInfo) stateInfo->Init();
    ActiveCheck();
    // firstCheck is still false here, so RandomInfoSet leaves the first case at full alpha,
    // without a fade-in.
    RandomNumSet();
    source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

void EscapeRoutineInfo::ResetValue() {
    // The old answer, its fades, the gauge update and the group's move stop here,
    // so none of them changes the fresh board.
    if (answer_.Valid()) StopRoutine(answer_);
    if (fade_.Valid()) StopRoutine(fade_);
    answer_ = fade_ = {};
    if (sequence_.Valid()) sequence_.Kill();
    sequence_ = {};
    routineCheck = firstCheck = clickCheck = clearCheck = false;
    groupCount = nowDistance = nowCaseNum = 0;
    if (group) group->transform().localPosition = {0, 3.24f, -0.2f};
    ActiveCheck();
    if (stateInfo) stateInfo->ResetValue();
    RandomNumSet();
    // Undoes whatever alpha a stopped fade left behind, on the question as well.
    AlphaValueReset();
}

void EscapeRoutineInfo::RandomNumSet() {
    // The remainder brings the roll into 0..99, so the weights are percentages when they add up to
    // 100.
    const int v = world().platform().RandomRange(0, 1000) % 100;
    nowCaseNum = DrawCase(caseLuckNum, v, luckSum);
    eng::log::Info("blizzard: case {} shown", nowCaseNum);
    RandomInfoSet(nowCaseNum);
}

void EscapeRoutineInfo::RandomInfoSet(int num) {
    // Everything is hidden first, because cases can share buttons and pictures and those of the
    // last case are still active.
    ActiveCheck();
    if (num < 0 || num >= int(selectList.size())) {
        eng::log::Warn("blizzard: no case {}; nothing shown", num);
        return;
    }
    const SelectBtnInfo& c = selectList[size_t(num)];
    eng::Object* cut = At(cutCases, c.CutCount);
    // After the first press each new case starts invisible, for FadeEffectOnOff(2) to bring in;
    // the question is already at alpha 0 from the fade-out.
    if (firstCheck) {
        eng::Color col = ColorOf(cut);
        col.a = 0;
        Tint(cut, col);
        Tint(At(btnObjs, c.LeftBtnCount), col);
        Tint(At(btnObjs, c.RightBtnCount), col);
    }
    Show(At(btnObjs, c.LeftBtnCount), true);
    Show(At(btnObjs, c.RightBtnCount), true);
    Show(cut, true);
    if (text) {
        StateManager* s = QMCore::STATE();
        const size_t lang = size_t(s ? int(s->GetGameLanuage()) : 0);
        text->text = lang < c.caseText.size() ? c.caseText[lang] : std::string();
    }
}

void EscapeRoutineInfo::AlphaValueReset() {
    const eng::Color white{1, 1, 1, 1};
    for (auto& o : cutCases) Tint(o.get(), white);
    for (auto& o : btnObjs) Tint(o.get(), white);
    if (text) text->color = white;
}

void EscapeRoutineInfo::ActiveCheck() {
    for (auto& o : cutCases) Show(o.get(), false);
    for (auto& o : btnObjs) Show(o.get(), false);
}

void EscapeRoutineInfo::SoundOn() { PlayPieceSound(btnSound, source_.get()); }

void EscapeRoutineInfo::Press(int lrNum) {
    if (clickCheck || BoardIsInert(object())) return;
    firstCheck = clickCheck = true;
    SoundOn();
    answer_ = StartRoutine(GameRoutine(lrNum));
}

// Colours the case that nowCaseNum names at the time of the call, which is why GameRoutine draws
// the new case before the second fade.
void EscapeRoutineInfo::SetCaseColor(eng::Color c) {
    if (nowCaseNum < 0 || nowCaseNum >= int(selectList.size())) return;
    const SelectBtnInfo& s = selectList[size_t(nowCaseNum)];
    Tint(At(cutCases, s.CutCount), c);
    Tint(At(btnObjs, s.LeftBtnCount), c);
    Tint(At(btnObjs, s.RightBtnCount), c);
    if (text) text->color = c;
}

// Type 1 goes from alpha 1 to 0, other values from 0 to 1, over one second. The picture's colour
// is read once and, with the changing alpha, given to both buttons and the question too.
eng::Routine EscapeRoutineInfo::FadeEffectOnOff(int type) {
    const SelectBtnInfo* s = nowCaseNum >= 0 && nowCaseNum < int(selectList.size()) ? &selectList[size_t(nowCaseNum)] : nullptr;
    eng::Color c = ColorOf(s ? At(cutCases, s->CutCount) : nullptr);
    const float from = type == 1 ? 1.0f : 0.0f, to = 1.0f - from;
    float t = 0;
    for (;;) {
        co_await eng::NextFrame();
        t += world().time().deltaTime;
        const float k = std::clamp(t, 0.0f, 1.0f);
        c.a = from + (to - from) * k;
        SetCaseColor(c);
        if (type == 1 ? c.a <= 0 : c.a >= 1) break;
    }
    routineCheck = true;
}

// Callers end the turn when this returns true. They leave clickCheck as it is, so no further
// answer is taken until the board is reset.
bool EscapeRoutineInfo::Lose(const std::string& key, const std::string& name) {
    if (key.empty() || !engine) return false;
    eng::log::Info("blizzard: losing event {}", key);
    if (StateManager* s = QMCore::STATE()) s->StageLoadComplete = true;
    // The dialogue runs on this component apart from the answer, so the fail's reset leaves it playing.
    StartRoutine(engine->PlayDialogue(key, name));
    engine->GameFailRoutine();
    return true;
}

eng::Routine EscapeRoutineInfo::GameRoutine(int LRNum) {
    if (nowCaseNum < 0 || nowCaseNum >= int(selectList.size()) || !stateInfo || !engine) co_return;
    const SelectBtnInfo c = selectList[size_t(nowCaseNum)];
    const bool left = LRNum == 1;
    co_await eng::Seconds(0.3);
    // From the second turn on the flag is still true from the last fade-in, and the wait below
    // would pass at once.
    routineCheck = false;
    fade_ = StartRoutine(FadeEffectOnOff(1));
    co_await eng::Until([this] { return routineCheck; });
    routineCheck = false;
    stateInfo->renewal_ = stateInfo->StartRoutine(stateInfo->RenewalState(
        left ? c.Leftstamina : c.Rightstamina, left ? c.LeftbodyHeat : c.RightbodyHeat, left ? c.Leftsense : c.Rightsense));
    co_await eng::Until([this] { return routineCheck; });
    // stateZero lasts until a reset, so it may come from an earlier turn whose dialogue key was
    // empty; the levels themselves are therefore tested again.
    if (stateInfo->stateZero) {
        const Mini_BlizzardEscape& g = *engine;
        const std::string* keys[3] = {&g.staminaDialogueKey, &g.heatDialogueKey, &g.senseDialogueKey};
        const std::string* names[3] = {&g.staminaDialogueName, &g.heatDialogueName, &g.senseDialogueName};
        for (size_t i = 0; i < 3 && i < stateInfo->states.size(); ++i) {
            if (stateInfo->states[i].stackCount > 0) continue;
            // Only the first empty gauge is looked at.
            const std::string key = *keys[i], name = *names[i];
            if (Lose(key, name)) {
                co_await eng::NextFrame();
                co_return;
            }
            break;
        }
    }
    co_await eng::Seconds(0.5);
    const int distance = left ? c.Leftdistance : c.Rightdistance;
    nowDistance += distance;
    // A turn without progress puts the group one step back; otherwise it moves by the distance.
    // From 1, a distance of 3 gives 4, capped to 2; from -2, a distance of 0 gives -3, which loses
    // the group.
    groupCount += distance != 0 ? distance : -1;
    if (groupCount > 2) groupCount = 2;
    if (groupCount < -2) {
        const std::string key = engine->groupEndDialogueKey, name = engine->groupEndDialogueName;
        if (Lose(key, name)) {
            co_await eng::NextFrame();
            co_return;
        }
    }
    if (group) {
        sequence_ = eng::tween::Sequence();
        sequence_.Pause();
        // The target is counted from the origin, not from the present place: groupCount 2 ends at
        // x + 2.9. The move takes 1 s and is not waited for; the two 0.5 s pauses below span it
        // before the fade-in starts.
        sequence_.Append(eng::tween::LocalMove(group->transform(),
                                               {groupOriginPos.x + float(groupCount) * kGroupStep, groupOriginPos.y, groupOriginPos.z}, 1.0f));
        sequence_.Play();
    }
    if (nowDistance >= clearDistance) {
        clearCheck = true;
        co_return;
    }
    co_await eng::Seconds(0.5);
    RandomNumSet();
    co_await eng::Seconds(0.5);
    routineCheck = false;
    fade_ = StartRoutine(FadeEffectOnOff(2));
    co_await eng::Until([this] { return routineCheck; });
    clickCheck = false;
}
