// The ring lock: five rings turned a quarter at a time by their buttons; a
// turning piece stamps its symbol and number on every piece of the other
// kind it passes. It opens when every small piece carries its answer.
#pragma once
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/framework/MiniGame.h"

class Mini_CircleLock;

// What big and small pieces share: the symbol shown, its number, and the
// stamp a turning piece leaves on a piece of the other kind.
class CirclePiece : public eng::Component {
    ENG_COMPONENT(CirclePiece)
public:
    eng::Ref<eng::SpriteRenderer> pieceSprite;
    std::string sprite;
    std::string originSprite;
    int originNumber = 0;
    int nowNumber = 0;
    bool rotateCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("originSprite", originSprite);
        v("originNumber", originNumber);
    }

    virtual bool IsBig() const = 0;
    virtual void Init();
    void ResetValue() { Init(); }
    void Stamp(const std::string& symbol, int number);
    void OnContactEnter3D(const eng::Contact3D& c) override;
    // Hidden mid-turn, the turn is over: shown again, its enters must not stamp.
    void OnDisable() override { rotateCheck = false; }
};

class CircleBigPiece : public CirclePiece {
    ENG_COMPONENT(CircleBigPiece)
public:
    bool IsBig() const override { return true; }
};

class CircleSmallPiece : public CirclePiece {
    ENG_COMPONENT(CircleSmallPiece)
public:
    int clearNumber = 0;
    bool clearCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        CirclePiece::Fields(v);
        v("clearNumber", clearNumber);
    }
    bool IsBig() const override { return false; }
    void Init() override;
    void OnFrame() override { clearCheck = nowNumber == clearNumber; }
};

class CircleClickRotate : public eng::Component {
    ENG_COMPONENT(CircleClickRotate)
public:
    static constexpr size_t kRings = 5;
    // Sorting orders of the big pieces: above the rest while their ring turns.
    static constexpr int kTurningOrder = 4, kRestOrder = 2;

    eng::Ref<Mini_CircleLock> cambase;
    float baseDirection = -1;
    float angleSpeed = 60;
    float rotateSpeed = 2;
    std::vector<eng::Ref<eng::Object>> circle;
    std::vector<int> circleAngle;
    bool clickCheck = false;
    SoundPack clickSound;

    void Fields(eng::FieldVisitor& v) override {
        v("cambase", cambase);
        v("baseDirection", baseDirection);
        v("angleSpeed", angleSpeed);
        v("rotateSpeed", rotateSpeed);
        v("circle", circle);
        v("clickSound", clickSound);
    }

    void Init();
    void ResetValue();
    void SoundOn();
    // A ring's button, with the ring number 0 to 4.
    void ClickButton(int num);
    eng::Routine RotateCircle(eng::Ref<eng::Object> ring, int num);

private:
    void SetBoardInput(bool on);
    void Arm(eng::Object& ring, int num, bool on);
    eng::Ref<eng::AudioSource> source_;
    eng::RoutineHandle turn_;
};

class Mini_CircleLock : public MiniGame {
    ENG_COMPONENT(Mini_CircleLock)
public:
    eng::Ref<CircleClickRotate> clickRotate;
    eng::Ref<eng::Object> circleLock;
    std::vector<eng::Ref<CircleBigPiece>> bigPiece;
    std::vector<eng::Ref<CircleSmallPiece>> smallPiece;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("clickRotate", clickRotate);
        v("circleLock", circleLock);
    }

    void OnFirstFrame() override { Init(); }
    void OnFrame() override;
    void OnDisable() override { ResetOnDisable(true); }
    void ResetMiniGame() override;
    void CheckGameClear() override;

private:
    void Init();
    bool RuleMet() const;
};
