#pragma once
// One alpha for a 2D piece: the sprites of an object and its active children (and a text on a
// sprite's object) fade together, each keeping its own starting alpha times the group's. The
// group can also put all of them on one sorting order and back.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace tt {

template <typename T>
class FieldTable;
class SpriteRenderer;
class Text;

class SpriteDesc {
public:
    SpriteDesc(int defaultOrderInLayer, float startAlpha, SpriteRenderer* renderer, Text* text)
        : defaultOrderInLayer_(defaultOrderInLayer),
          startAlpha_(startAlpha),
          renderer_(renderer),
          text_(text) {}
    int DefaultOrderInLayer() const { return defaultOrderInLayer_; }
    float StartAlpha() const { return startAlpha_; }
    SpriteRenderer* Renderer() const { return renderer_; }
    Text* GetText() const { return text_; }

private:
    int defaultOrderInLayer_;
    float startAlpha_;
    SpriteRenderer* renderer_;
    Text* text_;
};

class SpriteGroup : public Component {
public:
    static void Describe(FieldTable<SpriteGroup>& table);

    std::vector<SpriteDesc> sprites;
    float alpha = 1;
    float Alpha() const { return alpha; }

    // Gives every entry its starting alpha times the group's.
    void SetAlpha();
    // Takes the entries afresh from the object and its active children.
    void UpdateSprites();
    std::vector<SpriteDesc> GetSprites() const;
    // Every entry on sorting order `order`; 0 puts each back on its own first order.
    void ChangeOrderInLayer(int order);
    // Fades the group to `toAlpha` over `duration` seconds (linear) and then calls `onComplete`.
    // Nothing happens (and no tween comes back) when the alpha is already there; with no duration
    // the alpha is set at once and `onComplete` is not called.
    Tween AnimateChange(float duration, float toAlpha, std::function<void()> onComplete);

protected:
    void Awake() override;
};

void RegisterSpriteGroupComponents(class ComponentRegistry& registry);

}  // namespace tt
