// 2D colliders: box, circle, polygon, edge. Each is posed from its object's
// world transform at every physics step; the object's layer is its layer.
// Contacts and queries live in Physics2D.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Shape2D.h"

namespace eng {

class Body2D;

class Collider2D : public Component {
    ENG_COMPONENT(Collider2D)
public:
    bool isTrigger = false;
    Vec2 offset;

    Collider2D();
    void Fields(FieldVisitor& v) override {
        v("isTrigger", isTrigger);
        v("offset", offset);
    }
    // Creation order: ties between equal hits and contact order follow it.
    std::uint64_t CreationNumber() const { return creation_; }
    int Layer() const;
    // The nearest body on this object or above it, if any.
    Body2D* AttachedBody() const;
    // The same, as found by the last pose.
    Body2D* PosedBody() const { return posedBody_; }
    // The world shape of the last pose.
    const Shape2D& WorldShape() const { return shape_; }
    // `bodiesExist`: false lets the pose skip looking for a body.
    void Pose(bool bodiesExist = true);
    bool OverlapPoint(Vec2 p) const { return shape_.Contains(p); }
    // The outline in the object's local space, offset not applied.
    virtual LocalShape2D Outline() const { return {}; }
    // The numbers the outline is made from, to tell when it changed.
    virtual void OutlineParams(std::vector<float>&) const {}

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t creation_;
    Shape2D shape_;
    Body2D* posedBody_ = nullptr;
    // What the last shape was built from; rebuilding runs Box2D's hull code.
    struct PoseKey {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        Vec2 offset;
        bool operator==(const PoseKey&) const = default;
    };
    PoseKey poseKey_;
    std::vector<float> params_, scratch_;
    bool posed_ = false;
};

class BoxCollider2D : public Collider2D {
    ENG_COMPONENT(BoxCollider2D)
public:
    Vec2 size{1, 1};
    void Fields(FieldVisitor& v) override {
        Collider2D::Fields(v);
        v("size", size);
    }
    LocalShape2D Outline() const override;
    void OutlineParams(std::vector<float>& out) const override { out.insert(out.end(), {size.x, size.y}); }
};

class CircleCollider2D : public Collider2D {
    ENG_COMPONENT(CircleCollider2D)
public:
    float radius = 0.5f;
    void Fields(FieldVisitor& v) override {
        Collider2D::Fields(v);
        v("radius", radius);
    }
    LocalShape2D Outline() const override;
    void OutlineParams(std::vector<float>& out) const override { out.push_back(radius); }
};

// A closed outline; concave outlines are split into triangles.
class PolygonCollider2D : public Collider2D {
    ENG_COMPONENT(PolygonCollider2D)
public:
    std::vector<Vec2> points;
    void Fields(FieldVisitor& v) override {
        Collider2D::Fields(v);
        v("points", points);
    }
    LocalShape2D Outline() const override;
    void OutlineParams(std::vector<float>& out) const override { for (Vec2 p : points) out.insert(out.end(), {p.x, p.y}); }
};

// An open line of edges; it has no inside, so points never lie in it.
class EdgeCollider2D : public Collider2D {
    ENG_COMPONENT(EdgeCollider2D)
public:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
    void Fields(FieldVisitor& v) override {
        Collider2D::Fields(v);
        v("points", points);
    }
    LocalShape2D Outline() const override;
    void OutlineParams(std::vector<float>& out) const override { for (Vec2 p : points) out.insert(out.end(), {p.x, p.y}); }
};

}  // namespace eng
