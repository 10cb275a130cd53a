/*
 * Keeps each object's world matrix as a cache that setters invalidate downwards and reads rebuild
 * upwards. A changed position, rotation or scale marks the subtree dirty; WorldMatrix then
 * multiplies through the parents on demand.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace tt {

Transform* Transform::Parent() const {
    GameObject* parent = owner_->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(Vec2 position) {
    if (position_ == position) return;
    position_ = position;
    MarkDirty();
}

void Transform::SetLocalZ(float z) {
    // Depth is not part of the matrix, and WorldZ sums it afresh on each call, so nothing is
    // marked dirty.
    z_ = z;
}

void Transform::SetLocalRotation(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vec2 scale) {
    if (scale_ == scale) return;
    scale_ = scale;
    MarkDirty();
}

const Affine2& Transform::WorldMatrix() const {
    if (dirty_) {
        const Transform* parent = Parent();
        // Reading the parent through WorldMatrix cleans dirty ancestors first, so a clean
        // transform never sits below a dirty one.
        world_ = parent ? parent->WorldMatrix() * ComputeLocalMatrix() : ComputeLocalMatrix();
        dirty_ = false;
        ++version_;
    }
    return world_;
}

void Transform::SetWorldPosition(Vec2 position) {
    // Moves by the difference seen from the parent, which also suits subclasses whose local matrix
    // adds offsets of their own to the position.
    const Vec2 delta = position - WorldPosition();
    const Transform* parent = Parent();
    // Under an unrotated parent of scale 2, a world move of 10 adds 5 to the local position.
    SetLocalPosition(position_ + (parent ? parent->WorldMatrix().Inverse().ApplyVector(delta) : delta));
}

float Transform::WorldZ() const {
    float z = 0;
    for (const Transform* t = this; t; t = t->Parent()) z += t->z_;
    return z;
}

void Transform::CopyFrom(const Transform& other) {
    position_ = other.position_;
    z_ = other.z_;
    rotation_ = other.rotation_;
    scale_ = other.scale_;
    MarkDirty();
}

void Transform::MarkDirty() {
    dirty_ = true;
    for (std::size_t i = 0; i < owner_->ChildCount(); ++i) {
        Transform& child = owner_->Child(i)->GetTransform();
        if (!child.dirty_) child.MarkDirty();
    }
}

}  // namespace tt
