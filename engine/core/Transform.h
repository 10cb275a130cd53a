#pragma once
// Position, depth, rotation and scale of a GameObject relative to its parent. The world matrix is
// cached: changing a transform marks it and its descendants dirty, and the matrix is rebuilt on
// the next read.
//
// The UI layer derives RectTransform from this and swaps it in with GameObject::UseTransform<T>();
// a subclass computes its own local matrix (ComputeLocalMatrix) and calls MarkDirty when an input
// of it changes.
#include <cstdint>

#include "engine/core/Math.h"

namespace tt {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    virtual ~Transform() = default;

    GameObject& GetGameObject() const { return *owner_; }
    // The parent's transform, or null for a root object.
    Transform* Parent() const;

    Vec2 LocalPosition() const { return position_; }
    void SetLocalPosition(Vec2 position);
    // Depth for drawing order: larger is further away.
    float LocalZ() const { return z_; }
    void SetLocalZ(float z);
    // Degrees, counter-clockwise.
    float LocalRotation() const { return rotation_; }
    void SetLocalRotation(float degrees);
    Vec2 LocalScale() const { return scale_; }
    void SetLocalScale(Vec2 scale);

    Affine2 LocalMatrix() const { return ComputeLocalMatrix(); }
    // Local to world: the parents' matrices times the local one.
    const Affine2& WorldMatrix() const;
    Vec2 WorldPosition() const { return WorldMatrix().Translation(); }
    void SetWorldPosition(Vec2 position);
    float WorldRotation() const { return WorldMatrix().RotationDegrees(); }
    // Sum of the depths up the hierarchy.
    float WorldZ() const;

    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

    // Grows each time the world matrix is rebuilt (for caches elsewhere: same version, same matrix).
    std::uint64_t Version() const {
        WorldMatrix();
        return version_;
    }

    // Takes position, depth, rotation and scale from another transform (used when one is swapped).
    virtual void CopyFrom(const Transform& other);

    // Called after the object moved to another parent (the world matrix is already marked dirty).
    virtual void OnParentChanged() {}

    // Marks this transform and every descendant for a rebuild of the world matrix (a subclass calls
    // it when an input of its local matrix changes).
    void MarkDirty();

protected:
    virtual Affine2 ComputeLocalMatrix() const { return Affine2::TRS(position_, rotation_, scale_); }

private:
    friend class GameObject;

    GameObject* owner_;
    Vec2 position_;
    float z_ = 0;
    float rotation_ = 0;
    Vec2 scale_{1, 1};

    mutable Affine2 world_;
    // Invariant: a dirty transform has only dirty descendants, so marking can stop at one.
    mutable bool dirty_ = true;
    mutable std::uint64_t version_ = 0;
};

}  // namespace tt
