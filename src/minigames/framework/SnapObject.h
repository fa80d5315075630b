// A piece whose child colliders snap onto fixed targets: while dragged it
// records the targets its colliders touch; on release it jumps so that one
// collider sits on the nearest chosen target, or goes home.
#pragma once
#include <map>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collider3D.h"

ENG_ENUM(ESnapType, Fixed = 0, Movable = 1)

class SnapObject : public eng::Component {
    ENG_COMPONENT(SnapObject)
public:
    // A target at this distance or more is never chosen.
    static constexpr float kSnapSearchDistance = 100;

    using Col = eng::Collider3D*;
    ESnapType snapType = ESnapType::Fixed;
    eng::Vec3 originPos;
    std::vector<eng::Ref<eng::Collider3D>> colList;
    std::map<Col, eng::Vec3> offsetList;
    std::map<Col, bool> snapList;
    std::map<Col, eng::Vec3> snapPosList;
    std::map<Col, eng::Ref<eng::Collider3D>> snapTargetList;
    // Per own collider, its touching targets in the order they came.
    std::map<Col, std::vector<std::pair<eng::Ref<eng::Collider3D>, eng::Vec3>>> snapTargets;
    eng::AuthoredEvent pushEvent, snapEvent;
    bool SnapEnable = true;
    bool CalcEnd = false;
    bool IsSnap = false;

    void Fields(eng::FieldVisitor& v) override {
        v("snapType", snapType);
        v("pushEvent", pushEvent);
        v("snapEvent", snapEvent);
        v("SnapEnable", SnapEnable);
    }

    void OnCreate() override;
    void OnPhysicsStep() override;
    // Hidden, the piece hears no exits: it forgets every contact (shown again, enters come anew).
    void OnDisable() override;

    void MoveStartAction();
    void MoveEndAction();
    void ResetObject();
    void MakeSnapInfo(Col own, Col target, eng::Vec3 position);
    void RemoveSnapInfo(Col own, Col target, eng::Vec3 position);
    // Every target this own collider touches is forgotten, as if each had ended.
    void ForgetContacts(Col own);
    void SelectRealSnap(Col own);
    // The target the collider settled on, or none.
    eng::Collider3D* SnapTarget(Col own) const;

private:
    bool Touching(Col own) const;
};

// Added to every child collider object of a snap piece; reports its contacts to the piece.
class SnapCollider : public eng::Component {
    ENG_COMPONENT(SnapCollider)
public:
    bool IsSnap = false;
    eng::Ref<SnapObject> parentObject;

    void Init(SnapObject* parent) { parentObject = eng::Ref<SnapObject>(parent); }
    // Hidden on its own, the collider forgets its contacts in its piece too.
    void OnDisable() override;
    void OnContactEnter3D(const eng::Contact3D& c) override;
    void OnContactExit3D(const eng::Contact3D& c) override;
};
