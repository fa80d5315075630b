// The border crossing's pieces: the heroine moved tile by tile by four
// arrow buttons, the follower who takes the tile she left, and watchers that
// turn one step after every move; a sight area touched resets the board, both
// pieces on the goal clear it.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "minigames/framework/TileMarkers.h"
#include "minigames/framework/UIControlUI.h"

class BorderCrossRoutine;

// What a piece has touched: a sight area (Enemy) or the goal (Goal).
struct MarkFlags {
    bool clearCheck = false;
    bool hitCheck = false;
    void Touch(const eng::Contact3D& c);
};

class CreatureControl : public eng::Component {
    ENG_COMPONENT(CreatureControl)
public:
    MarkFlags flags;
    eng::Vec3 originPos;

    void OnContactEnter3D(const eng::Contact3D& c) override { flags.Touch(c); }
    void OnContactStay3D(const eng::Contact3D& c) override { flags.Touch(c); }
    void Init();
    void ResetValue();
};

class PlayerControl : public eng::Component {
    ENG_COMPONENT(PlayerControl)
public:
    eng::Ref<eng::Object> creature;
    eng::Ref<eng::Object> blockObj;
    eng::Ref<UIControlUI> uiControlUI;
    eng::Ref<BorderCrossRoutine> routine;
    SoundPack btnSound;
    int startCount = 0;
    int tileOffset = 0;
    float moveOffset = 1;
    std::vector<int> wall1, wall2;  // tiles a move left, or right, may not leave
    std::vector<eng::Ref<TileLogic>> tiles;
    eng::Vec3 originPos, nowPos;
    int clickNum = 0;
    MarkFlags flags;
    int originStartCount = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("creature", creature);
        v("blockObj", blockObj);
        v("uiControlUI", uiControlUI);
        v("routine", routine);
        v("btnSound", btnSound);
        v("startCount", startCount);
        v("tileOffset", tileOffset);
        v("moveOffset", moveOffset);
        v("wall1", wall1);
        v("wall2", wall2);
    }
    void OnContactEnter3D(const eng::Contact3D& c) override { flags.Touch(c); }
    void OnContactStay3D(const eng::Contact3D& c) override { flags.Touch(c); }
    void Init();
    // num 0 up, 1 down, 2 left, 3 right.
    void ClickCheck(int num);
    bool TileMoveCheck(int count);
    void MoveCharacter(int count);
    void ResetValue();

private:
    void Buttons(bool on);
    bool IsWall(int i) const;
    eng::Ref<eng::AudioSource> source_;
};

class EnemyControl : public eng::Component {
    ENG_COMPONENT(EnemyControl)
public:
    bool rotateType = false;
    eng::Quat rotate;
    float offset = 90;
    int count = 0;
    int originCount = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("rotateType", rotateType);
        v("offset", offset);
        v("count", count);
    }
    void Init();
    void RotateEnemy();
    void ResetValue();
};

class BorderCrossRoutine : public eng::Component {
    ENG_COMPONENT(BorderCrossRoutine)
public:
    eng::Ref<PlayerControl> marisol;
    eng::Ref<CreatureControl> creature;
    std::vector<eng::Ref<EnemyControl>> enemy;
    bool GameClear = false;

    void Fields(eng::FieldVisitor& v) override {
        v("marisol", marisol);
        v("creature", creature);
        v("enemy", enemy);
    }
    void Init();
    void ResetValue();
    void StartTurn();
    bool TurnRunning() const { return turn_.Running(); }

private:
    eng::Routine GameRoutine();
    bool Seen() const;
    eng::RoutineHandle turn_;
};
