#pragma once
// A hidden object drawn by an animation player (the walking creatures): the preview sprite for
// slots and goals is set from outside, the view's size is the collider's, and a change of walking
// direction plays that direction's animation with its mirroring.
#include "engine/render/Sprite.h"
#include "hiddenobject/world/HiddenLocationObject.h"

namespace tt {

class AnimationPlayer;

class AnimationHiddenLocationObject : public HiddenLocationObject {
public:
    void SetPreviewSprite(Sprite sprite) { skeletonSprite_ = std::move(sprite); }

    SpriteRenderer* GetView() override;
    Vec2 GetSizeView() override;
    Sprite GetPreviewSprite() override;
    bool ChangeDirection(DirectionMove direction) override;

    AnimationPlayer* Animation();

private:
    PolygonCollider2D* polygonCollider_ = nullptr;
    Sprite skeletonSprite_;
    AnimationPlayer* skeletonAnimation_ = nullptr;
    bool animationLooked_ = false;
};

}  // namespace tt
