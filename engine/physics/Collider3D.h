// 3D colliders: box, sphere, capsule. Posed from the object's world
// transform at every physics step; the object's layer is its layer.
// Contacts and queries live in Physics3D.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Shape3D.h"

namespace eng {

class Body3D;

class Collider3D : public Component {
    ENG_COMPONENT(Collider3D)
public:
    bool isTrigger = false;
    Vec3 offset;

    void Fields(FieldVisitor& v) override {
        v("isTrigger", isTrigger);
        v("offset", offset);
    }
    std::uint64_t CreationNumber() const { return creation_; }
    int Layer() const;
    Body3D* AttachedBody() const;
    // The same, as found by the last pose.
    Body3D* PosedBody() const { return posedBody_; }
    const Shape3D& WorldShape() const { return shape_; }
    void Pose(bool bodiesExist = true);
    virtual Shape3D Posed() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    Collider3D();

private:
    std::uint64_t creation_;
    Shape3D shape_;
    Body3D* posedBody_ = nullptr;
};

class BoxCollider3D : public Collider3D {
    ENG_COMPONENT(BoxCollider3D)
public:
    Vec3 size{1, 1, 1};
    void Fields(FieldVisitor& v) override {
        Collider3D::Fields(v);
        v("size", size);
    }
    Shape3D Posed() const override;
};

class SphereCollider3D : public Collider3D {
    ENG_COMPONENT(SphereCollider3D)
public:
    float radius = 0.5f;
    void Fields(FieldVisitor& v) override {
        Collider3D::Fields(v);
        v("radius", radius);
    }
    Shape3D Posed() const override;
};

class CapsuleCollider3D : public Collider3D {
    ENG_COMPONENT(CapsuleCollider3D)
public:
    float radius = 0.5f;
    float height = 2;   // end to end, caps included
    int direction = 1;  // the local axis it lies along: 0 x, 1 y, 2 z
    void Fields(FieldVisitor& v) override {
        Collider3D::Fields(v);
        v("radius", radius);
        v("height", height);
        v("direction", direction);
    }
    Shape3D Posed() const override;
};

}  // namespace eng
