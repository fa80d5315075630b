/*
 * Reads the part names a cable brings and edits its spline for dragging, plugging in and going
 * back to rest. Points 0 to 2 belong to the cable; PlugShape adds one at index 3, which TrimShape
 * takes off again.
 */
#include "minigames/connection/cables/CableShape.h"

std::vector<std::string> ReadCableValues(const eng::Ref<eng::Object>& dragPoint) {
    std::vector<std::string> out;
    if (!dragPoint) return out;
    dragPoint->VisitTree(true, [&](const eng::Object& o) {
        // The drag point is only the container, so its own name is no value.
        if (&o != dragPoint.get() && o.ActiveSelf()) out.push_back(o.name);
        return true;
    });
    dragPoint->SetActive(false);
    return out;
}

std::vector<eng::Vec3> ShapeOrigin(const eng::SpriteShape* shape) {
    std::vector<eng::Vec3> out;
    if (shape)
        for (int i = 0; i < 3 && i < shape->GetPointCount(); ++i) out.push_back(shape->GetPosition(i));
    return out;
}

void TrimShape(eng::SpriteShape* shape) {
    if (shape)
        while (shape->GetPointCount() > 3) shape->RemovePointAt(3);
}

void RestoreShape(eng::SpriteShape* shape, const std::vector<eng::Vec3>& origin) {
    if (!shape) return;
    TrimShape(shape);
    for (int i = 0; i < static_cast<int>(origin.size()) && i < shape->GetPointCount(); ++i) shape->SetPosition(i, origin[i]);
}

void FollowFinger(eng::SpriteShape* shape, int pointCount, eng::Vec3 local) {
    if (!shape || pointCount < 1 || shape->GetPointCount() <= pointCount) return;
    // With pointCount 2, point 2 stays put while the finger is within 0.2 of point 1, which keeps
    // the two from falling together.
    if (eng::Vec3::Distance(shape->GetPosition(pointCount - 1), local) > 0.2f) shape->SetPosition(pointCount, local);
}

void PlugShape(eng::SpriteShape* shape, const eng::Object* link, const eng::Object* inside) {
    if (!shape || shape->GetPointCount() < 3) return;
    const eng::Vec3 base = shape->transform().Position();
    if (link) shape->SetPosition(2, link->transform().Position() - base);
    if (inside) shape->InsertPointAt(3, inside->transform().Position() - base);
}
