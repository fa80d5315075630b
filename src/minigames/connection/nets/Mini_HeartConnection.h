// The heart conduction board: electric points joined by printed wires form
// nets; conductive pieces dropped onto points carry current from the origin's
// net on through every net they share. Two arrows show whether a chain of
// pieces touching common points runs from the top or the bottom point to the
// end point with current at its start. Cleared while every check object shows.
#pragma once
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/fx/SpriteEffects.h"
#include "minigames/framework/MiniGame.h"
#include "minigames/framework/SnapObject.h"

class Mini_HeartConnection;

// A point; the snap targets of the pieces are colliders below it.
class ElectricPoint : public eng::Component {
    ENG_COMPONENT(ElectricPoint)
public:
    bool IsOriginElec = false;
    bool IsResultElec = false;
    std::string key;          // the net key: a linked point's key may overwrite the own one
    std::string instanceKey;  // this point's own object id as text
    bool IsElectric = false;
    std::vector<eng::Ref<ElectricPoint>> objLinkPoint;
    std::vector<eng::Ref<eng::Object>> objLinkEffect;

    void Fields(eng::FieldVisitor& v) override {
        v("IsOriginElec", IsOriginElec);
        v("IsResultElec", IsResultElec);
        v("objLinkPoint", objLinkPoint);
        v("objLinkEffect", objLinkEffect);
    }
    void Init();
    // Writes this point's key into every point its wires reach.
    void LinkKeyValue();
    void OnElectric();
    void OffElectric();
};

// A conductive piece on a snap piece; its child colliders touch the points.
class ConductionObject : public eng::Component {
    ENG_COMPONENT(ConductionObject)
public:
    eng::Ref<SnapObject> snapObject;
    bool IsElectric = false;
    std::vector<std::string> pointKeyList;
    std::vector<std::string> instanceKeyList;
    bool IsFixed = false;
    eng::Ref<Mini_HeartConnection> miniConnection;
    SoundPack metalSound;
    eng::Ref<eng::SpriteLightning> lightning;  // found on the piece or below it

    void Fields(eng::FieldVisitor& v) override {
        v("IsFixed", IsFixed);
        v("miniConnection", miniConnection);
        v("metalSound", metalSound);
    }
    void Init();
    void OnPhysicsStep() override;
    // The drop: registers the points under the snapped piece.
    void CheckElectricPoints();
    // The pick-up: the piece carries nothing and touches no point.
    void ClearElectricPoints();
    void CheckElectricPointsForFixed();
    void OnElectricEffect();
    void OffElectricEffect();
    void ResetObject() { ClearElectricPoints(); }
    void SoundOn();
    // The points whose target colliders this piece's colliders settled on.
    std::vector<ElectricPoint*> TouchedPoints(bool pick);

private:
    eng::Routine DropRoutine();
    void Register();
    eng::Ref<eng::AudioSource> source_;
};

class Mini_HeartConnection : public MiniGame {
    ENG_COMPONENT(Mini_HeartConnection)
public:
    std::vector<eng::Ref<ConductionObject>> conductionObjects;
    eng::Ref<ElectricPoint> objOriginElecPoint;
    eng::Ref<ElectricPoint> objTopElecPoint, objBottomElecPoint;
    eng::Ref<ElectricPoint> objEndElecPoint;
    std::vector<eng::Ref<ElectricPoint>> electricPoints;
    eng::Ref<eng::Object> objArrowEndTopPoint, objArrowEndBottmPoint;
    std::vector<eng::Ref<eng::Object>> clearCheckPoints;
    std::vector<ConductionObject*> conductionCheckList;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("objOriginElecPoint", objOriginElecPoint);
        v("objTopElecPoint", objTopElecPoint);
        v("objBottomElecPoint", objBottomElecPoint);
        v("objEndElecPoint", objEndElecPoint);
        v("objArrowEndTopPoint", objArrowEndTopPoint);
        v("objArrowEndBottmPoint", objArrowEndBottmPoint);
        v("clearCheckPoints", clearCheckPoints);
        v("IsFirstReset", IsFirstReset);
    }
    void OnFirstFrame() override { Init(); }
    void OnPhysicsStep() override { CheckGameClear(); }
    void OnDisable() override { ResetOnDisable(true); }
    void Init();
    void MakeElectricPath();
    void ConductTrail(ConductionObject& piece);
    bool CheckClearPath(const std::string& instanceKey);
    bool ConductClearTrail(ConductionObject& piece);
    static bool CheckKey(const ConductionObject& a, const ConductionObject& b);
    static bool CheckInstanceKey(const ConductionObject& a, const ConductionObject& b);
    bool CheckClearKey(const ConductionObject& piece) const;
    bool IsAlreadyCheck(const ConductionObject& piece) const;
    void ResetElectricPoints();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};
