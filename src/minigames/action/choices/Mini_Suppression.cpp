/*
 * Joins the script runner, the player and the level list into one game. GameStart sets the bar
 * moving, and while it runs a horizontal drag swipes the player aside. When the shot lands the
 * state bar calls SetGameHalf(true), which freezes the player, compares the player's position with
 * the attack range of the enemy's lane and schedules what follows: LevelInit for the next level or
 * the clear, or Fail. HalfTime blocks swipes between the shot and the next level.
 */
#include "minigames/action/choices/Mini_Suppression.h"

#include <algorithm>

#include "engine/tween/TweenAnimation.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/placement/switchlocks/LockPieces.h"

using namespace MINI_SUPPRESSION;

// SetGameHalf passes some of these names to Invoke as strings, so a renamed method has to change
// in both places.
ENG_REGISTER_COMPONENT(Mini_Suppression, MiniGame)
    .Method("GameStart", &Mini_Suppression::GameStart)
    .Method("BackEffect", &Mini_Suppression::BackEffect)
    .Method("LevelInit", &Mini_Suppression::LevelInit)
    .Method("SetOffAttackEffect", &Mini_Suppression::SetOffAttackEffect)
    .Method("Fail", &Mini_Suppression::Fail);

void Mini_Suppression::Init() {
    BoardCheck check(*this);
    check.Require(levelInfo && levelBar && stateBar && player, "a part of the game is not set");
    if (levelInfo) {
        const size_t levels = levelInfo->stepInfos.size();
        check.AtLeast("levels", levels, 1)
            .Require(startLevel >= 0 && size_t(startLevel) < levels, "startLevel " + std::to_string(startLevel) + " is outside the levels");
        for (size_t i = 0; i < levels; ++i) {
            const auto& steps = levelInfo->stepInfos[i]->suppressionSteps;
            check.Require(!steps.empty(), "level " + std::to_string(i) + " has an empty script");
            for (const auto& s : steps) {
                const int kind = int(s.enemyStep), lane = int(s.enemyPosition);
                check.Require(kind >= 0 && kind <= 2 && lane >= 0 && lane <= 2,
                              "level " + std::to_string(i) + " has a step of unknown kind or lane");
                // A fire step needs neither: the bar keeps its last speed and the step ends by
                // height, not by passes.
                check.Require(s.enemyStep == EEnemyStep::Fire || (s.time > 0 && s.count >= 1),
                              "level " + std::to_string(i) + " has a step without time or count");
            }
        }
        // One mark fewer than levels is enough: with 3 levels, marks 0 and 1 light on reaching
        // levels 1 and 2, and SetLevelBar ignores level 3.
        if (levelBar && levels >= 1) check.AtLeast("level marks", levelBar->objLevel.size(), levels - 1);
    }
    if (stateBar) {
        check.Require(static_cast<bool>(stateBar->moveBar), "the bar is not set");
        // Three lanes for each of three kinds, at lane + kind * 3.
        if (stateBar->imageChanger) check.Exactly("enemy pictures", stateBar->imageChanger->objImage.size(), 9);
        else check.Require(false, "the enemy's pictures are not set");
    }
    if (player) check.Exactly("player pictures", player->objPlayer.size(), 3);
    check.Require(objAttackEffect.empty() || objAttackEffect.size() == 3,
                  "objAttackEffect has " + std::to_string(objAttackEffect.size()) + " entries, not 0 or 3");
    if (check.Done()) ResetMiniGame();
    FinishInit();
}

void Mini_Suppression::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    // What the old board scheduled or left fading must not reach the fresh one.
    CancelInvoke();
    GameClear = GameSaved = false;
    PlayGame = HalfTime = false;
    if (IsInert()) return;
    if (stateBar && stateBar->imageChanger) stateBar->imageChanger->StopChange();
    if (player) player->ResetPlayer();
    if (levelBar) levelBar->ResetLevelBar();
    currentLevel = startLevel;
    if (stateBar) stateBar->ResetBar();
    SetGameLevel(startLevel);
    ShowIfSet(objUIStartBt, true);
    ShowIfSet(objUIDragInfo, true);
    SetOffAttackEffect();
}

void Mini_Suppression::OnPhysicsStep() {
    if (!PlayGame || HalfTime || !player || !minigameCamera || !minigameCamera->GetDrag()) return;
    // Only the sign counts. MovePlayer ignores calls while the player is aside, so a drag held
    // over several steps does not restart the move.
    const float d = minigameCamera->InputWidthDelta();
    if (d > 0) player->MovePlayer(EEnemyPosition::Right);
    else if (d < 0) player->MovePlayer(EEnemyPosition::Left);
}

void Mini_Suppression::GameStart() {
    if (IsInert() || PlayGame || !stateBar) return;
    PlayGame = true;
    ShowIfSet(objUIStartBt, false);
    ShowIfSet(objUIDragInfo, false);
    stateBar->StartMoveBar();
}

void Mini_Suppression::SetGameHalf(bool set) {
    HalfTime = set;
    if (player) player->SetFreeze(set);
    if (!set) return;
    if (CheckLevelClear()) {
        // Times count from the shot: the attack effects go off at 0.3 s, the background effect
        // plays or the board fails at 0.5 s, and the next level loads at 1 s.
        Invoke("BackEffect", 0.5f);
        Invoke("LevelInit", 1.0f);
    } else {
        if (player) player->FailEffect();
        Invoke("Fail", 0.5f);
    }
    Invoke("SetOffAttackEffect", 0.3f);
}

bool Mini_Suppression::CheckLevelClear() {
    const EEnemyPosition pos = player ? player->GetPosition() : EEnemyPosition::Middle;
    const bool ok = IsAvoid(pos);
    eng::log::Debug("{} {}", eng::EnumName(pos), ok ? "True" : "False");
    return ok;
}

bool Mini_Suppression::IsAvoid(EEnemyPosition pos) const {
    const EEnemyPosition enemy = stateBar ? stateBar->GetEnemyPosition() : EEnemyPosition::Middle;
    // The range lists the player positions that a shot from this lane hits. If leftAttackRange
    // holds Left and Middle, only Right avoids a shot from the left; an empty range hits nobody.
    const auto& range = enemy == EEnemyPosition::Left ? leftAttackRange : enemy == EEnemyPosition::Right ? rightAttackRange : middleAttackRange;
    return std::find(range.begin(), range.end(), pos) == range.end();
}

void Mini_Suppression::BackEffect() {
    if (objBackgroundEffect)
        if (auto* t = objBackgroundEffect->GetComponent<eng::TweenAnimation>()) t->Restart();
}

void Mini_Suppression::LevelInit() {
    currentLevel += 1;
    if (levelBar) levelBar->SetLevelBar(currentLevel);
    if (levelInfo && levelInfo->IsClearGame(currentLevel)) {
        CheckGameClear();
        return;
    }
    HalfTime = false;
    if (player) player->ResetPlayer();
    SetGameLevel(currentLevel);
    // GameStart returns at once while PlayGame is set, so it is cleared to let the next level
    // start without the button.
    PlayGame = false;
    GameStart();
}

void Mini_Suppression::SetAttackEffect(EEnemyPosition lane) {
    const size_t i = size_t(lane);
    if (i < objAttackEffect.size()) ShowIfSet(objAttackEffect[i], true);
}

void Mini_Suppression::SetOffAttackEffect() {
    for (auto& o : objAttackEffect) ShowIfSet(o, false);
}

void Mini_Suppression::SetGameLevel(int level) {
    if (!levelInfo || !stateBar) return;
    levelInfo->SetGameLevel(level);
    stateBar->SetGameLevel(levelInfo->currentStep.get());
}

void Mini_Suppression::CheckGameClear() {
    if (IsInert()) return;
    PlayGame = false;
    if (RecordClear()) MiniGame::CheckGameClear();
}
