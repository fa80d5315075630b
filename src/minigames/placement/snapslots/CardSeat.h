// Cards that snap into numbered seats. A card taken up frees the seat it
// sat on and draws on top; put down, it takes the seat it snapped to. The
// scene binds these methods to the cards' snap events and to buttons.
#pragma once
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/fx/SortingGroup.h"
#include "minigames/framework/SnapObject.h"

class CardSeat;

class CardFrame : public eng::Component {
    ENG_COMPONENT(CardFrame)
public:
    int originSort = 0;
    int number = 0;
    int topSortOrder = 50;
    int frameSortOrder = 30;
    int seatSortOrder = 10;
    eng::Ref<SnapObject> snapObject;

    void Fields(eng::FieldVisitor& v) override {
        v("number", number);
        v("topSortOrder", topSortOrder);
        v("frameSortOrder", frameSortOrder);
        v("seatSortOrder", seatSortOrder);
    }

    void OnCreate() override;
    void ForwardSort();
    void BackToOriginSort();
    void ResetCardFrame();
    void SetSortOrder(int top, int frame, int seat);

private:
    // Each touching own collider's chosen seat, in collider order.
    template <class Fn> void ForEachSeat(Fn fn);
    void SetOrder(int order);
};

class CardSeat : public eng::Component {
    ENG_COMPONENT(CardSeat)
public:
    eng::Ref<SnapObject> snapObject;
    int correctNumber = 0;
    bool IsCorrect = false;
    int snapCardNumber = 0;
    bool IsSnap = false;
    SoundPack cardSound;

    void Fields(eng::FieldVisitor& v) override {
        v("correctNumber", correctNumber);
        v("cardSound", cardSound);
    }

    void OnCreate() override;
    void SnapCard(int cardNumber);
    void DetachCard();
    void CheckCorrect();
    void ResetCardSeat();

private:
    eng::Ref<eng::AudioSource> source_;
};
