// The river crossing's pieces: passengers with a mass dragged onto the two
// halves of a boat, which sails only with both halves equally loaded, nobody
// in both halves and no lone rider with company; its passengers step off on
// the bank where it lands.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/tween/TweenAnimation.h"

class BoatObject;
class Mini_RiverCross;

// Left is the far bank (the goal), Right the start bank.
ENG_ENUM(ERiverSide, Left = 0, Right = 1)

class MassMoveObject : public eng::Component {
    ENG_COMPONENT(MassMoveObject)
public:
    ERiverSide riverSide = ERiverSide::Right;
    int mass = 1;
    eng::Ref<eng::Object> originTr, targetTr;  // its spots on the Right and the Left bank
    eng::Ref<eng::Object> parentObject;        // what is moved and re-parented
    eng::Ref<eng::Object> placeObject;         // its parent while on land
    bool IsFixed = false;
    bool IsOnlyOne = false;

    void Fields(eng::FieldVisitor& v) override {
        v("riverSide", riverSide);
        v("mass", mass);
        v("originTr", originTr);
        v("targetTr", targetTr);
        v("parentObject", parentObject);
        v("placeObject", placeObject);
        v("IsFixed", IsFixed);
        v("IsOnlyOne", IsOnlyOne);
    }
    void OnCreate() override;
    void ResetMassMoveObject();
    void ReturnToBase();
    void SetRiverSide(ERiverSide side) { riverSide = side; }
    void ChangePlace(eng::Object* place);
    void MoveToPos();
    void BackToPlace();
    bool Moving() const { return move_.IsActive() && move_.IsPlaying(); }

private:
    eng::Object* Spot() const { return (riverSide == ERiverSide::Right ? originTr : targetTr).get(); }
    eng::tween::Tween move_;
};

class BoatHalf : public eng::Component {
    ENG_COMPONENT(BoatHalf)
public:
    int totalMass = 0;
    std::vector<eng::Ref<MassMoveObject>> StayObjectList;
    eng::Ref<BoatObject> boatObject;
    bool IsCanMove = true;
    eng::Ref<MassMoveObject> FixedMassObject;

    void Fields(eng::FieldVisitor& v) override {
        v("totalMass", totalMass);
        v("boatObject", boatObject);
        v("IsCanMove", IsCanMove);
    }
    void OnCreate() override;
    void OnContactEnter2D(const eng::Contact2D& c) override { Board(c); }
    void OnContactStay2D(const eng::Contact2D& c) override { Board(c); }
    void OnContactExit2D(const eng::Contact2D& c) override;

    bool IsAlreadyIn(const eng::Object* obj) const;
    bool IsCanCarrying(const eng::Object* obj) const;
    void ReturnToBase(eng::Object* obj);
    void CalcTotalMass();
    void CheckMoveCondition();
    void CheckBoatHalf() {
        CalcTotalMass();
        CheckMoveCondition();
    }
    void UpdateMover(ERiverSide side);
    void ResetHalf();

private:
    void Board(const eng::Contact2D& c);
};

class BoatObject : public eng::Component {
    ENG_COMPONENT(BoatObject)
public:
    eng::Ref<BoatHalf> TopBoat, DownBoat;
    ERiverSide riverSide = ERiverSide::Right;
    eng::Ref<Mini_RiverCross> riverBase;
    eng::Ref<eng::TweenAnimation> anim;
    bool IsAction = false;
    bool IsCanMove = false;
    SoundPack clickSound;

    void Fields(eng::FieldVisitor& v) override {
        v("TopBoat", TopBoat);
        v("DownBoat", DownBoat);
        v("riverSide", riverSide);
        v("riverBase", riverBase);
        v("IsAction", IsAction);
        v("IsCanMove", IsCanMove);
        v("clickSound", clickSound);
    }
    void OnCreate() override;
    void BoatMove();
    void ActionOn();
    void ActionOff();
    void UpdateMover();
    void ForceReset();
    void GameClearCheck();
    void BoatMoveCheck();
    void CheckOnBorad(eng::Object* obj);
    bool IsInBoat(const eng::Object* obj, const BoatHalf* half) const;
    void ResetBoat();
    void SetInput(bool on);

private:
    eng::Ref<eng::AudioSource> source_;
};
