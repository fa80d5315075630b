// The cut pieces of the first montage, in playing order: the hand steered
// into the rising zombie, the gunfight of volleys, the people dropped on
// their climbing points, the mother steered to the figure she meets, the
// gear that turns the sun, the eighteen flowers and the cloth drawn over
// the mother's eyes. Each piece sets itself up once, when it first starts
// or is first asked; its flags go one way only.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Body3D.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/action/montages/shared/Montage.h"
#include "minigames/framework/DragObject.h"

// Cut 0: the hand, steered at 3 units a second into the zombie.
class GunHand : public eng::Component {
    ENG_COMPONENT(GunHand)
public:
    eng::Ref<Montage> cambase;
    eng::Ref<eng::Object> zombie, effect;
    SoundPack shotSound;
    eng::Vec3 inputPos;
    bool firstStart = false;
    eng::Vec3 originZombiePos{0, -4, 0}, originPos{0, -4, 0};
    bool gameClear = false;
    eng::Ref<DragObject> drag;
    eng::Ref<eng::Body3D> rd;
    eng::tween::Tween sequence;

    void Fields(eng::FieldVisitor& v) override {
        v("cambase", cambase);
        v("zombie", zombie);
        v("effect", effect);
        v("shotSound", shotSound);
        v("originZombiePos", originZombiePos);
        v("originPos", originPos);
    }
    void OnFirstFrame() override { Init(); }
    void OnPhysicsStep() override;
    void OnContactEnter3D(const eng::Contact3D&) override;
    void Init();
    // Puts the zombie and the hand back and starts their rise.
    void UpImage();

private:
    bool ready_ = false;
    eng::AudioSource* source_ = nullptr;
};

// Cut 1: each accepted tap fires a volley and pushes both groups along.
class GroupFight : public eng::Component {
    ENG_COMPONENT(GroupFight)
public:
    eng::Ref<Montage> cambase;
    eng::Ref<eng::Object> leftGroup, rightGroup, leftEffect1, leftEffect2, effectSet;
    int shotCount = 3;
    SoundPack shotSound;
    bool gameClear = false, clickCheck = false;
    eng::tween::Tween sequence;
    int randNum = 0;
    float groupOffset = 0;
    int nowCount = 0;
    bool waitClick = false;

    void Fields(eng::FieldVisitor& v) override {
        v("cambase", cambase);
        v("leftGroup", leftGroup);
        v("rightGroup", rightGroup);
        v("leftEffect1", leftEffect1);
        v("leftEffect2", leftEffect2);
        v("effectSet", effectSet);
        v("shotCount", shotCount);
        v("shotSound", shotSound);
    }
    void OnFirstFrame() override { Init(); }
    void Init();
    // Started by the montage when the cut comes in.
    eng::Routine EffectRoutine();
    eng::Routine ClickWait();
    // Bound to the cut's tap target.
    void ClickCheck();

private:
    eng::Routine ShotRoutine();
    bool ready_ = false;
    eng::AudioSource* source_ = nullptr;
};

class SkippingPeople;

// A person of cut 2: dropped on its climbing point once it has faded in.
class MovePeople : public eng::Component {
    ENG_COMPONENT(MovePeople)
public:
    eng::Ref<SkippingPeople> routine;
    eng::Ref<eng::Object> snapObj;
    bool upCheck = false;
    eng::Ref<DragObject> drag;
    bool routineCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("routine", routine);
        v("snapObj", snapObj);
    }
    void OnFirstFrame() override { Init(); }
    void OnFrame() override;
    void Init();
    // The end of the person's entrance: arms the drop check.
    void ResetPos();

private:
    bool ready_ = false;
};

// Cut 2: people come in one by one and climb; then the party escapes.
class SkippingPeople : public eng::Component {
    ENG_COMPONENT(SkippingPeople)
public:
    eng::Ref<Montage> cambase;
    eng::Ref<eng::Object> surport1, surport2;
    std::vector<eng::Ref<eng::Object>> downPeople, upPeople;
    eng::Ref<eng::Object> group, endMove;
    float escapeTime = 2, enemyTime = 2, escapeX = 3, enemyX = 2;
    SoundPack climbSound;
    bool gameClear = false;
    eng::tween::Tween sequence;

    void Fields(eng::FieldVisitor& v) override {
        v("cambase", cambase);
        v("surport1", surport1);
        v("surport2", surport2);
        v("downPeople", downPeople);
        v("upPeople", upPeople);
        v("group", group);
        v("endMove", endMove);
        v("escapeTime", escapeTime);
        v("enemyTime", enemyTime);
        v("escapeX", escapeX);
        v("enemyX", enemyX);
        v("climbSound", climbSound);
    }
    void OnFirstFrame() override { Init(); }
    void Init();
    // Called by the montage when the cut comes in.
    void AppearPeople();
    // A person has been dropped on its point.
    void ObjActiveCheck();

private:
    eng::Routine FadePeople(eng::Ref<eng::Object> obj, int num);
    bool ready_ = false;
    eng::AudioSource* source_ = nullptr;
};

class MeetingMom;

// The mother of cut 3, steered sideways only.
class MoveMom : public eng::Component {
    ENG_COMPONENT(MoveMom)
public:
    eng::Ref<eng::Object> aldric;
    eng::Ref<Montage> cambase;
    eng::Ref<MeetingMom> meeting;
    eng::Vec3 inputPos;
    bool firstStart = false;
    eng::Ref<DragObject> drag;
    eng::Ref<eng::Body3D> rd;

    void Fields(eng::FieldVisitor& v) override {
        v("aldric", aldric);
        v("cambase", cambase);
        v("meeting", meeting);
    }
    void OnFirstFrame() override { Init(); }
    void OnPhysicsStep() override;
    void OnContactEnter3D(const eng::Contact3D&) override;
    void Init();

private:
    bool ready_ = false;
};

// Cut 3: the carriage arrives; the mother meets the figure.
class MeetingMom : public eng::Component {
    ENG_COMPONENT(MeetingMom)
public:
    eng::Ref<Montage> cambase;
    eng::Ref<eng::Object> mom, corwin, carriage, meetFamily;
    SoundPack meetingSound;
    bool gameClear = false;
    eng::tween::Tween sequence;

    void Fields(eng::FieldVisitor& v) override {
        v("cambase", cambase);
        v("mom", mom);
        v("corwin", corwin);
        v("carriage", carriage);
        v("meetFamily", meetFamily);
        v("meetingSound", meetingSound);
    }
    void OnFirstFrame() override { Init(); }
    void Init();
    // Started by the montage when the cut comes in.
    eng::Routine ObjPoSetting();
    void MeetMother();
    void SoundOn();

private:
    bool ready_ = false;
    eng::AudioSource* source_ = nullptr;
};

// A gear turned by the finger: turning it one way raises the sun's turn
// and reddens the sky; at 66 the cut is done.
class GearSun : public eng::Component {
    ENG_COMPONENT(GearSun)
public:
    static constexpr float kEnd = 66;

    eng::Ref<Montage> cambase;
    eng::Ref<DragObject> drag;
    eng::Ref<eng::Object> sunObj;
    eng::Ref<eng::SpriteRenderer> sky;
    float tempAngle = 0;
    bool gameClear = false;
    float angleSum = 0;
    bool IsGearSoundOn = false;
    eng::Ref<eng::AudioSource> gearSource;
    SoundPack gearSound;

    void Fields(eng::FieldVisitor& v) override {
        v("cambase", cambase);
        v("drag", drag);
        v("sunObj", sunObj);
        v("sky", sky);
        v("gearSource", gearSource);
        v("gearSound", gearSound);
    }
    void OnFirstFrame() override { Init(); }
    void OnFrame() override;
    void Init();
    // One frame's turn to angle `a` (degrees, 0 to 360) taking `dt` seconds.
    void Turn(float a, float dt);
    void GearSoundOn();
    void GearSoundOff();

private:
    bool ready_ = false;
};

// Eighteen taps, each dropping a flower once the last has faded in.
class CorwinDie : public eng::Component {
    ENG_COMPONENT(CorwinDie)
public:
    static constexpr int kFlowers = 18;

    eng::Ref<Montage> cambase;
    std::vector<eng::Ref<eng::Object>> flowerObj, endFlower;
    SoundPack clickSound;
    bool clickCheck = false;
    int flowerCount = 0;
    bool gameClear = false;

    void Fields(eng::FieldVisitor& v) override {
        v("cambase", cambase);
        v("flowerObj", flowerObj);
        v("endFlower", endFlower);
        v("clickSound", clickSound);
    }
    void OnFirstFrame() override { Init(); }
    void Init();
    // Bound to the cut's tap target.
    void ClickCheck();

private:
    eng::Routine FlowerDown(int num);
    eng::Routine RePos(int num);
    eng::Routine EndFlowerDown(int num);
    eng::Routine EndFlowerRoutine();
    bool ready_ = false;
    eng::AudioSource* source_ = nullptr;
};

// The last cut: its black-out ends with the montage's clear test.
class MomDie : public eng::Component {
    ENG_COMPONENT(MomDie)
public:
    eng::Ref<Montage> cambase;
    eng::Ref<eng::Object> fade;
    bool gameClear = false;
    float fadeTime = 1;

    void Fields(eng::FieldVisitor& v) override {
        v("cambase", cambase);
        v("fade", fade);
        v("fadeTime", fadeTime);
    }
    eng::Routine BlockOut();
};

// The cloth, steered at 3 units a second over the mother's eyes.
class MoveCloth : public eng::Component {
    ENG_COMPONENT(MoveCloth)
public:
    eng::Ref<Montage> cambase;
    eng::Ref<MomDie> routine;
    eng::Ref<eng::Object> momEyes;
    SoundPack snapSound;
    eng::Vec3 inputPos;
    bool firstStart = false;
    eng::Ref<DragObject> drag;
    eng::Ref<eng::Body3D> rd;

    void Fields(eng::FieldVisitor& v) override {
        v("cambase", cambase);
        v("routine", routine);
        v("momEyes", momEyes);
        v("snapSound", snapSound);
    }
    void OnFirstFrame() override { Init(); }
    void OnPhysicsStep() override;
    void OnContactEnter3D(const eng::Contact3D&) override;
    void Init();

private:
    bool ready_ = false;
    eng::AudioSource* source_ = nullptr;
};
