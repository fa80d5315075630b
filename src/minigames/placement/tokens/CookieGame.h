// The cookie palette: cookies dragged onto slots fly home at once; a slot
// keeps the picture and the verdict of the last cookie put on it.
#pragma once
#include <vector>

#include "minigames/placement/tokens/TokenPieces.h"

class CookieClickCheck : public eng::Component {
    ENG_COMPONENT(CookieClickCheck)
public:
    eng::Vec3 originPos;
    int collisionCount = 0;
    int cookieNum = 0;
    eng::Ref<DragObject> drag;

    void Fields(eng::FieldVisitor& v) override { v("cookieNum", cookieNum); }
    void OnCreate() override;
    void OnPhysicsStep() override;
    void ResetValue();
    void GoHome();

    BoardLink link;
};

class CookieCollisionCheck : public eng::Component {
    ENG_COMPONENT(CookieCollisionCheck)
public:
    eng::Ref<eng::SpriteRenderer> cookieSprite;
    bool clearCheck = false;
    int answerNum = 0;
    SoundPack cookieSound;
    bool soundCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("answerNum", answerNum);
        v("cookieSound", cookieSound);
    }
    void OnCreate() override;
    void OnContactEnter3D(const eng::Contact3D& c) override;
    void OnContactStay3D(const eng::Contact3D& c) override;
    void OnContactExit3D(const eng::Contact3D& c) override;
    // Hidden, the slot hears no exits: it takes back what it counted on the cookies.
    void OnDisable() override;
    void SoundOn();
    void ResetValue();

    BoardLink link;

private:
    std::string emptySprite_;  // the plate as authored, shown again when the slot is emptied
    eng::Ref<eng::AudioSource> source_;
    // The cookies this slot counted, one entry per contact.
    std::vector<eng::Ref<CookieClickCheck>> counted_;
};

class Mini_CookieGame : public PlaceListBoard<CookieCollisionCheck, CookieClickCheck> {
    ENG_COMPONENT(Mini_CookieGame)
public:
    Mini_CookieGame() : PlaceListBoard("slots", "cookies") {}
};
