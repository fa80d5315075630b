// The cut pieces of the second montage: the figure steered to the door,
// the axe dragged onto the rope, the people led to the fountain, the four
// policemen who must hold the struggling man at once, the knives pulled out,
// the answers to the speech bubbles and the cuts that go on at a tap. Each
// piece sets itself up once; its flags go one way only, except a
// policeman's hold, which ends 2 s after it began.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Body3D.h"
#include "engine/tween/Tween.h"
#include "minigames/action/montages/shared/Montage.h"
#include "minigames/framework/DragObject.h"

// Cut 0: the figure fades in and is steered at 2 units a second to the door.
class MoveMarisol : public eng::Component {
    ENG_COMPONENT(MoveMarisol)
public:
    eng::Ref<eng::Object> door, openDoor;
    eng::Ref<Montage> cambase;
    eng::Vec3 inputPos;
    bool firstStart = false;
    bool gameClear = false;
    SoundPack openSound;
    eng::Ref<DragObject> drag;
    eng::Ref<eng::Body3D> rd;

    void Fields(eng::FieldVisitor& v) override {
        v("door", door);
        v("openDoor", openDoor);
        v("cambase", cambase);
        v("openSound", openSound);
    }
    void OnFirstFrame() override { Init(); }
    void OnPhysicsStep() override;
    void OnContactEnter3D(const eng::Contact3D&) override;
    void Init();
    // Called by the montage at every activation: the figure fades in.
    void StartMarisol();

private:
    bool ready_ = false;
    eng::AudioSource* source_ = nullptr;
};

// The axe: its first touch of the rope cuts it.
class DragAxe : public eng::Component {
    ENG_COMPONENT(DragAxe)
public:
    eng::Ref<Montage> cambase;
    eng::Ref<eng::Object> originRope, brokenBody, brokenRope;
    SoundPack axeSound;
    bool gameClear = false;
    eng::tween::Tween sequence;

    void Fields(eng::FieldVisitor& v) override {
        v("cambase", cambase);
        v("originRope", originRope);
        v("brokenBody", brokenBody);
        v("brokenRope", brokenRope);
        v("axeSound", axeSound);
    }
    void OnFirstFrame() override { Init(); }
    void OnContactEnter3D(const eng::Contact3D&) override;
    void Init();

private:
    bool ready_ = false;
    eng::AudioSource* source_ = nullptr;
};

// The people led one by one to their places at the fountain.
class EnterCheck : public eng::Component {
    ENG_COMPONENT(EnterCheck)
public:
    eng::Ref<Montage> cambase;
    std::vector<eng::Ref<eng::Object>> outPeople, enterPeople;
    SoundPack enterSound;
    // One-shot sounds played so far (each drop plays one per person at the fountain).
    int soundsPlayed = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("cambase", cambase);
        v("outPeople", outPeople);
        v("enterPeople", enterPeople);
        v("enterSound", enterSound);
    }
    void OnFirstFrame() override { Init(); }
    void Init();
    // A person has been dropped at the fountain.
    void ObjActiveCheck();

private:
    bool ready_ = false;
    eng::AudioSource* source_ = nullptr;
};

class FountainCheck : public eng::Component {
    ENG_COMPONENT(FountainCheck)
public:
    eng::Ref<EnterCheck> routine;
    eng::Ref<eng::Object> snapObj;
    eng::Ref<DragObject> drag;
    bool onCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("routine", routine);
        v("snapObj", snapObj);
    }
    void OnFirstFrame() override;
    void OnFrame() override;
};

class ShakeHuxley;

// A policeman: dropped at his place he holds for 2 s, then goes back.
class EnterPolice : public eng::Component {
    ENG_COMPONENT(EnterPolice)
public:
    eng::Ref<ShakeHuxley> routine;
    eng::Ref<eng::Object> snapObj;
    eng::Vec3 originPos;
    SoundPack enterSound;
    eng::Ref<DragObject> drag;
    bool onCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("routine", routine);
        v("snapObj", snapObj);
        v("originPos", originPos);
        v("enterSound", enterSound);
    }
    void OnFirstFrame() override;
    void OnFrame() override;
    void FadeInObj();
    void ResetPos();

private:
    eng::Routine TimeChecker();
    void SetAlpha(float a);
    eng::AudioSource* source_ = nullptr;
};

// Four policemen must hold the struggling man at the same moment.
class ShakeHuxley : public eng::Component {
    ENG_COMPONENT(ShakeHuxley)
public:
    eng::Ref<Montage> cambase;
    std::vector<eng::Ref<eng::Object>> outPeople, enterPeople;
    eng::Ref<eng::Object> huxley;
    int catchCount = 0;
    bool catchCheck = false;
    bool gameClear = false;

    void Fields(eng::FieldVisitor& v) override {
        v("cambase", cambase);
        v("outPeople", outPeople);
        v("enterPeople", enterPeople);
        v("huxley", huxley);
    }
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool Holding(size_t i) const;
};

// The knives in the stone: pulling the last one out ends the cut.
class KnifeColCheck : public eng::Component {
    ENG_COMPONENT(KnifeColCheck)
public:
    eng::Ref<Montage> cambase;
    int count = 0;
    bool gameClear = false;

    void Fields(eng::FieldVisitor& v) override { v("cambase", cambase); }
    void OnContactEnter3D(const eng::Contact3D&) override { ++count; }
    void OnContactExit3D(const eng::Contact3D&) override;
    // Hidden, it hears no exits; shown again, every overlap enters anew.
    void OnDisable() override { count = 0; }
};

// Cut 5: three times, the answer that matches the bubble drawn.
class SpeechBubble : public eng::Component {
    ENG_COMPONENT(SpeechBubble)
public:
    eng::Ref<Montage> cambase;
    eng::Ref<eng::Object> oPoint, qPoint, answerO, answerQ;
    bool okCheck = false;
    SoundPack clickSound;
    int rand = 0;
    int count = 0;
    bool gameClear = false;

    void Fields(eng::FieldVisitor& v) override {
        v("cambase", cambase);
        v("oPoint", oPoint);
        v("qPoint", qPoint);
        v("answerO", answerO);
        v("answerQ", answerQ);
        v("clickSound", clickSound);
    }
    void OnFirstFrame() override { Init(); }
    void Init();
    // Started by the montage when the cut comes in.
    eng::Routine StartQuestion();
    // Bound to the answer buttons: 1 on O, 2 on Q.
    void ClickCheck(int num);

private:
    bool ready_ = false;
    eng::AudioSource* source_ = nullptr;
};

// A cut that goes on at a tap; the end cut brings the black-out and the clear.
class ClickNextCut : public eng::Component {
    ENG_COMPONENT(ClickNextCut)
public:
    eng::Ref<Montage> cambase;
    eng::Ref<eng::Object> fade;
    bool endCut = false;
    float fadeTime = 1;
    bool gameClear = false;

    void Fields(eng::FieldVisitor& v) override {
        v("cambase", cambase);
        v("fade", fade);
        v("endCut", endCut);
        v("fadeTime", fadeTime);
    }
    // Bound to the cut's tap target.
    void ClickCut();
    eng::Routine BlockOut();
};
