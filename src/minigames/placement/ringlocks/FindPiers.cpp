/*
 * Runs three levels of spinning figures in which a tap is only noted by the figure and acted on
 * later. ClickCheck sets a flag on the tapped figure, and PiersLevelChange::OnFrame reads the
 * flags of the current level to open the next one or go back to the first. The third right tap
 * sets gameClear, which the board polls each frame. Figure flags stay set until ResetValue, so
 * every way back to a level has to reset its figures.
 */
#include "minigames/placement/ringlocks/FindPiers.h"

#include "minigames/framework/BoardCheck.h"

ENG_REGISTER_COMPONENT(PiersClickCheck, eng::Component).Method("ClickCheck", &PiersClickCheck::ClickCheck);
ENG_REGISTER_COMPONENT(PiersLevelChange, eng::Component);
ENG_REGISTER_COMPONENT(Mini_FindPiers, MiniGame);

void PiersClickCheck::OnCreate() {
    tr = &transform();
    clearCheck = failCheck = false;
}

// The default rotateSpeed is 0, so a figure stands still until it is given a speed.
void PiersClickCheck::OnFrame() {
    if (!tr) return;
    const float deg = world().time().deltaTime * angleSpeed * baseDirection * rotateSpeed;
    tr->localRotation = tr->localRotation * eng::Quat::AngleAxis(deg, {0, 0, 1});
}

void PiersClickCheck::ClickCheck() {
    if (answerCheck) clearCheck = true;
    else failCheck = true;
}

void PiersClickCheck::ResetValue() {
    clearCheck = failCheck = false;
    tr = &transform();
}

// The figure lists are filled here, and the board's Init counts them, so this has to run before
// the board's first frame.
void PiersLevelChange::OnCreate() {
    level1Clear = level2Clear = level3Clear = false;
    auto collect = [](const eng::Ref<eng::Object>& level, std::vector<eng::Ref<PiersClickCheck>>& out) {
        out.clear();
        if (level)
            for (PiersClickCheck* p : level->GetComponentsInChildren<PiersClickCheck>(true)) out.emplace_back(p);
    };
    collect(level1, level1Piers);
    collect(level2, level2Piers);
    collect(level3, level3Piers);
    Show(level1, true);
    Show(level2, false);
    Show(level3, false);
}

void PiersLevelChange::Show(const eng::Ref<eng::Object>& level, bool on) {
    if (level) level->SetActive(on);
}

void PiersLevelChange::ResetFigures(const std::vector<eng::Ref<PiersClickCheck>>& figures) {
    for (auto& f : figures)
        if (f) f->ResetValue();
}

// The first decided figure in list order wins, so if a right and a wrong one are both tapped
// before the next frame, the earlier entry settles it.
int PiersLevelChange::Decide(const std::vector<eng::Ref<PiersClickCheck>>& figures, bool wrongCounts) {
    for (auto& f : figures) {
        if (!f) continue;
        if (f->clearCheck) return 1;
        if (wrongCounts && f->failCheck) return -1;
    }
    return 0;
}

// Level 1 must be reset too: its right figure still has clearCheck set from the first pass and
// would clear the level again at once. Level 3 is left alone when upTo is 2, since it has not been
// opened yet.
void PiersLevelChange::BackToFirst(int upTo) {
    if (upTo >= 3) {
        ResetFigures(level3Piers);
        Show(level3, false);
    }
    ResetFigures(level2Piers);
    Show(level2, false);
    ResetFigures(level1Piers);
    Show(level1, true);
    level1Clear = level2Clear = false;
}

// The else-if chain handles one level per frame, so a level just opened is not judged before the
// next frame.
void PiersLevelChange::OnFrame() {
    if (!level1Clear) {
        // Wrong taps in the first level change nothing.
        if (Decide(level1Piers, false) == 1) {
            level1Clear = true;
            Show(level1, false);
            Show(level2, true);
        }
    } else if (!level2Clear) {
        const int d = Decide(level2Piers, true);
        if (d == 1) {
            level2Clear = true;
            Show(level2, false);
            Show(level3, true);
        } else if (d == -1) {
            BackToFirst(2);
        }
    } else if (!level3Clear) {
        const int d = Decide(level3Piers, true);
        if (d == 1) {
            level3Clear = true;
            Show(level3, false);
            // The board's CheckGameClear reads this flag; it stays set until ResetValue.
            gameClear = true;
        } else if (d == -1) {
            BackToFirst(3);
        }
    }
}

void PiersLevelChange::ResetValue() {
    level1Clear = level2Clear = level3Clear = gameClear = false;
    ResetFigures(level1Piers);
    ResetFigures(level2Piers);
    ResetFigures(level3Piers);
    Show(level1, true);
    Show(level2, false);
    Show(level3, false);
}

void Mini_FindPiers::Init() {
    BoardCheck check(*this);
    check.Require(static_cast<bool>(piersLevelChange), "the level changer is not set");
    if (PiersLevelChange* c = piersLevelChange.get())
        check.Require(c->level1 && c->level2 && c->level3, "all three levels must be set")
            .AtLeast("figures of level 1", c->level1Piers.size(), 1)
            .AtLeast("figures of level 2", c->level2Piers.size(), 1)
            .AtLeast("figures of level 3", c->level3Piers.size(), 1);
    check.Done();
    GameClear = GameSaved = false;
    ResetMiniGame();
    FinishInit();
}

// Every enable starts again at level 1 with clean figures, before the base class does its own
// enabling.
void Mini_FindPiers::OnEnable() {
    ResetMiniGame();
    MiniGame::OnEnable();
}

void Mini_FindPiers::OnFrame() {
    if (IsInert()) return;
    CheckGameClear();
}

// Without a level changer the rule counts as not met.
void Mini_FindPiers::CheckGameClear() { FinishCheck(piersLevelChange && piersLevelChange->gameClear); }

void Mini_FindPiers::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    if (piersLevelChange) piersLevelChange->ResetValue();
    GameClear = false;
}
