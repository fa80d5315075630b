// The suppression dodge: the enemy walks, readies and fires to the rhythm of
// a bouncing bar; the player swipes aside to be out of the shot's range when
// it lands. Surviving every level clears the board; a hit fails it.
#pragma once
#include "minigames/action/choices/Suppression.h"
#include "minigames/framework/MiniGame.h"

class Mini_Suppression : public MiniGame {
    ENG_COMPONENT(Mini_Suppression)
public:
    eng::Ref<Sp_LevelInfo> levelInfo;
    eng::Ref<Sp_LevelBar> levelBar;
    eng::Ref<Sp_StateBar> stateBar;
    eng::Ref<Sp_Player> player;
    eng::Ref<eng::Object> objUIStartBt, objUIDragInfo;
    int startLevel = 0, currentLevel = 0;
    bool PlayGame = false, HalfTime = false;
    eng::Ref<eng::Object> objBackgroundEffect;
    std::vector<MINI_SUPPRESSION::EEnemyPosition> leftAttackRange, middleAttackRange, rightAttackRange;
    std::vector<eng::Ref<eng::Object>> objAttackEffect;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("levelInfo", levelInfo);
        v("levelBar", levelBar);
        v("stateBar", stateBar);
        v("player", player);
        v("objUIStartBt", objUIStartBt);
        v("objUIDragInfo", objUIDragInfo);
        v("startLevel", startLevel);
        v("objBackgroundEffect", objBackgroundEffect);
        v("leftAttackRange", leftAttackRange);
        v("middleAttackRange", middleAttackRange);
        v("rightAttackRange", rightAttackRange);
        v("objAttackEffect", objAttackEffect);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(false); }
    void OnPhysicsStep() override;
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;

    void GameStart();
    void SetGameHalf(bool set);
    bool CheckLevelClear();
    bool IsAvoid(MINI_SUPPRESSION::EEnemyPosition pos) const;
    void BackEffect();
    void LevelInit();
    void SetOffAttackEffect();
    void SetAttackEffect(MINI_SUPPRESSION::EEnemyPosition lane);
    void SetGameLevel(int level);
    void Fail() { GameFailRoutine(); }
};
