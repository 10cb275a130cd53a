#pragma once
// A picture in a rectangle: stretched (Simple), nine-sliced (Sliced: corners keep their size), or
// partly shown (Filled: bars and radial timers). Without a sprite it is a plain coloured rectangle.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ImageMesh.h"

namespace tt {

class Image : public Graphic, public ILayoutElement {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    // Sliced.
    SliceBorder border;                    // sprite pixels
    float pixelsPerUnitMultiplier = 1.0f;  // more makes the corners smaller
    bool fillCenter = true;
    // Filled.
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;

    void SetSprite(Sprite s) { sprite = std::move(s); }
    void SetFillAmount(float amount) { fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
    // The rectangle takes the sprite's size in pixels.
    void SetNativeSize();

    void BuildMesh(UiMesh& mesh) override;
    const Texture* MainTexture() const override { return sprite.GetTexture(); }

    // A layout group asks for the sprite's size.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    Vec2 SpritePixels() const;
    Rect SpriteUv() const;
};

}  // namespace tt
