/*
 * Keeps, for each child collider of a piece, the targets it touches, and turns them into a resting
 * place when the move ends. SnapCollider reports contacts into snapTargets, SelectRealSnap picks
 * one target per collider, and MoveEndAction picks one position among those choices. OnCreate must
 * run first, since it fills the offsets and attaches the reporters. The maps are keyed by collider
 * address, so entries have to be dropped when contacts can no longer be trusted.
 */
#include "minigames/framework/SnapObject.h"

#include "minigames/framework/DragObject.h"

ENG_REGISTER_COMPONENT(SnapObject, eng::Component).Method("ResetObject", &SnapObject::ResetObject);
ENG_REGISTER_COMPONENT(SnapCollider, eng::Component);

void SnapObject::OnCreate() {
    originPos = transform().Position();
    IsSnap = false;
    if (snapType == ESnapType::Movable) {
        auto* d = GetComponent<DragObject>();
        if (!d) d = object().AddComponent<DragObject>();
        d->IsLinkedSnap = true;
    }
    colList.clear();
    for (eng::Collider3D* c : object().GetComponentsInChildren<eng::Collider3D>()) {
        if (!c->Enabled()) continue;
        colList.emplace_back(c);
        // A collider on the piece's own object stays in colList but gets no offset and no reporter
        // here.
        if (&c->object() == &object()) continue;
        // The offset leads from collider to piece: piece at x = 1 and child at x = 3 give -2, so a
        // target at x = 10 puts the piece at 8 and the child on 10.
        offsetList[c] = transform().Position() - c->transform().Position();
        snapList[c] = false;
        snapPosList[c] = {};
        auto* sc = c->object().GetComponent<SnapCollider>();
        if (!sc) sc = c->object().AddComponent<SnapCollider>();
        sc->Init(this);
    }
}

bool SnapObject::Touching(Col own) const {
    auto it = snapList.find(own);
    return it != snapList.end() && it->second;
}

// A repeated contact refreshes the stored position, so each target keeps a single entry.
void SnapObject::MakeSnapInfo(Col own, Col target, eng::Vec3 position) {
    auto& table = snapTargets[own];
    bool known = false;
    for (auto& [t, p] : table)
        if (t.get() == target) p = position, known = true;
    if (!known) table.emplace_back(eng::Ref<eng::Collider3D>(target), position);
    snapList[own] = true;
}

void SnapObject::RemoveSnapInfo(Col own, Col target, eng::Vec3) {
    auto it = snapTargets.find(own);
    if (it == snapTargets.end()) return;
    auto& table = it->second;
    // A destroyed target reads empty; drop those too.
    std::erase_if(table, [&](auto& e) { return !e.first || e.first.get() == target; });
    // The collider still counts as touching while another target remains. The old choice stays in
    // snapTargetList, which is why MoveEndAction asks Touching first.
    if (table.empty()) snapList[own] = false;
}

void SnapObject::ForgetContacts(Col own) {
    snapTargets.erase(own);
    snapTargetList.erase(own);
    // Looked up with find so that a collider unknown to the piece does not gain an entry.
    if (auto it = snapList.find(own); it != snapList.end()) it->second = false;
    if (auto it = snapPosList.find(own); it != snapPosList.end()) it->second = {};
}

void SnapObject::OnDisable() {
    for (auto& c : colList)
        if (c) ForgetContacts(c.get());
    // Colliders destroyed since creation are keyed by address only.
    snapTargets.clear();
    snapTargetList.clear();
}

void SnapObject::SelectRealSnap(Col own) {
    auto it = snapTargets.find(own);
    if (it == snapTargets.end()) return;
    // Distances run from the piece's own position, not the collider's, to each target; on a tie
    // the earlier contact stays chosen.
    const eng::Vec3 here = transform().Position();
    float best = kSnapSearchDistance;
    eng::Collider3D* chosen = nullptr;
    eng::Vec3 chosenPos;
    for (auto& [t, p] : it->second) {
        if (!t) continue;
        if (float d = eng::Vec3::Distance(p, here); d < best) best = d, chosen = t.get(), chosenPos = p;
    }
    // Every target too far away: the collider counts as touching nothing.
    if (!chosen) {
        snapTargetList.erase(own);
        return;
    }
    snapTargetList[own] = eng::Ref<eng::Collider3D>(chosen);
    snapPosList[own] = chosenPos;
}

eng::Collider3D* SnapObject::SnapTarget(Col own) const {
    auto it = snapTargetList.find(own);
    return it == snapTargetList.end() ? nullptr : it->second.get();
}

void SnapObject::OnPhysicsStep() {
    for (auto& c : colList)
        if (c && Touching(c.get())) SelectRealSnap(c.get());
}

void SnapObject::MoveStartAction() {
    CalcEnd = false;
    IsSnap = false;
    pushEvent.Invoke();
}

void SnapObject::MoveEndAction() {
    CalcEnd = false;
    // Listeners run before the piece is placed, so they still see the release position, with
    // CalcEnd and IsSnap false.
    snapEvent.Invoke();
    std::vector<eng::Vec3> candidates;
    for (auto& c : colList) {
        if (!c || !Touching(c.get())) continue;
        // Chosen again here because the piece may have moved since the last physics step.
        SelectRealSnap(c.get());
        if (SnapTarget(c.get())) candidates.push_back(snapPosList[c.get()] + offsetList[c.get()]);
    }
    CalcEnd = true;
    const eng::Vec3 here = transform().Position();
    if (candidates.empty()) {
        transform().SetPosition(originPos);
        IsSnap = false;
        return;
    }
    eng::Vec3 best = candidates.front();
    for (const eng::Vec3& p : candidates)
        if (eng::Vec3::Distance(p, here) < eng::Vec3::Distance(best, here)) best = p;
    // With the piece released at x = 7 and candidates at 8 and 4, it goes to 8.
    transform().SetPosition(best);
    IsSnap = true;
}

void SnapObject::ResetObject() {
    transform().SetPosition(originPos);
    IsSnap = false;
}

namespace {
// The snap piece of a contact's other side that may be a target, or null.
SnapObject* TargetPiece(const eng::Contact3D& c) {
    eng::Object* other = c.other.get();
    auto* sc = other ? other->GetComponent<SnapCollider>() : nullptr;
    return sc ? sc->parentObject.get() : nullptr;
}
}  // namespace

void SnapCollider::OnContactEnter3D(const eng::Contact3D& c) {
    SnapObject* target = TargetPiece(c);
    SnapObject* own = parentObject.get();
    // Only fixed, enabled pieces become targets; two movable pieces never snap to each other.
    if (!own || !target || target->snapType == ESnapType::Movable || !target->SnapEnable) return;
    IsSnap = true;
    own->MakeSnapInfo(c.self, c.otherCollider, c.other->transform().Position());
}

void SnapCollider::OnDisable() {
    IsSnap = false;
    SnapObject* own = parentObject.get();
    if (!own) return;
    // Just this object's colliders are forgotten; contacts of the piece's other children stay.
    for (eng::Collider3D* c : object().GetComponents<eng::Collider3D>()) own->ForgetContacts(c);
}

void SnapCollider::OnContactExit3D(const eng::Contact3D& c) {
    SnapObject* own = parentObject.get();
    if (!own) return;
    // SnapEnable is not asked on exit, so a target switched off during contact is still removed.
    SnapObject* target = TargetPiece(c);
    // A destroyed target still ends its contact.
    if (target && target->snapType == ESnapType::Movable) return;
    if (!target && c.other) return;
    IsSnap = false;
    eng::Object* other = c.other.get();
    own->RemoveSnapInfo(c.self, c.otherCollider, other ? other->transform().Position() : eng::Vec3{});
}
