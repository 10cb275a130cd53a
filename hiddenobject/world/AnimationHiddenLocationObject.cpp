/*
 * Adapts a hidden object to one drawn by an animation player somewhere below it. The view, size
 * and preview come from the animated parts when they exist and from HiddenLocationObject when they
 * do not. ChangeDirection picks the clip and mirroring for a diagonal from the object's move data.
 */
#include "hiddenobject/world/AnimationHiddenLocationObject.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hiddenobject/data/MoveObject.h"

namespace tt {

AnimationPlayer* AnimationHiddenLocationObject::Animation() {
    // The flag, not the pointer, tells whether the search was done, so a missing player is also
    // remembered and not searched for again.
    if (!animationLooked_) {
        animationLooked_ = true;
        skeletonAnimation_ = GetGameObject().GetComponentInChildren<AnimationPlayer>(true);
    }
    return skeletonAnimation_;
}

SpriteRenderer* AnimationHiddenLocationObject::GetView() {
    if (AnimationPlayer* animation = Animation()) {
        if (auto* renderer = animation->GetGameObject().GetComponent<SpriteRenderer>()) return renderer;
    }
    return HiddenLocationObject::GetView();
}

Vec2 AnimationHiddenLocationObject::GetSizeView() {
    if (!polygonCollider_) polygonCollider_ = GetGameObject().GetComponent<PolygonCollider2D>();
    if (!polygonCollider_) return HiddenLocationObject::GetSizeView();
    const Bounds2 bounds = polygonCollider_->LocalBounds();
    // A collider without an area gives a zero size and does not fall back to the base class.
    if (bounds.Empty()) return {0, 0};
    return bounds.max - bounds.min;
}

Sprite AnimationHiddenLocationObject::GetPreviewSprite() {
    return skeletonSprite_ ? skeletonSprite_ : HiddenLocationObject::GetPreviewSprite();
}

bool AnimationHiddenLocationObject::ChangeDirection(DirectionMove direction) {
    AnimationPlayer* animation = Animation();
    const tt::MoveObject* move = GetMoveObject();
    if (!animation || !move) return false;
    const DirectionMoveDescribe* describe = nullptr;
    switch (direction) {
        case DirectionMove::UpRight:
            describe = &move->rightUp;
            break;
        case DirectionMove::DownRight:
            describe = &move->rightDown;
            break;
        case DirectionMove::DownLeft:
            describe = &move->leftDown;
            break;
        case DirectionMove::UpLeft:
            describe = &move->leftUp;
            break;
        default:
            return false;
    }
    // Without a set of animations nothing is played or mirrored, and the caller learns it from
    // false.
    if (!animation->Animations()) return false;
    // A clip already running is left to run on, so two directions sharing one differ only in the
    // flip; an empty name keeps the current clip too.
    if (!describe->animationName.empty() && animation->Current() != describe->animationName)
        animation->Play(describe->animationName);
    if (auto* renderer = animation->GetGameObject().GetComponent<SpriteRenderer>())
        renderer->SetFlipX(describe->flipX);
    animation->Advance(0);
    return true;
}

}  // namespace tt
