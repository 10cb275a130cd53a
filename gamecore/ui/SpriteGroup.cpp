/*
 * Fades and reorders a set of sprites through a list of entries, each holding the order and alpha
 * its sprite had when the list was taken. Awake fills the list if it is empty, and SetAlpha always
 * multiplies from the stored alpha, so repeated fades do not build up error. Changing alpha
 * directly shows only after SetAlpha.
 */
#include "gamecore/ui/SpriteGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace tt {
namespace {

std::uint8_t ToByte(float alpha) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

// Equal but for rounding: within a millionth of the larger, or both next to zero.
bool ApproximatelyEqual(float a, float b) {
    // The floor keeps the tolerance above zero, so that 0 equals 0 under the strict comparison
    // below.
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::min());
    return std::abs(b - a) < tolerance;
}

}  // namespace

void SpriteGroup::Describe(FieldTable<SpriteGroup>& t) {
    t.Field("alpha", &SpriteGroup::alpha);
}

void SpriteGroup::Awake() {
    if (sprites.empty()) UpdateSprites();
    SetAlpha();
}

void SpriteGroup::SetAlpha() {
    for (const SpriteDesc& s : sprites) {
        const std::uint8_t a = ToByte(s.StartAlpha() * alpha);
        // A text takes the alpha in place of the sprite renderer on its object, whose colour stays
        // as it was.
        if (Text* text = s.GetText()) {
            text->color.a = a;
        } else if (SpriteRenderer* renderer = s.Renderer()) {
            Color c = renderer->GetColor();
            c.a = a;
            renderer->SetColor(c);
        }
    }
}

std::vector<SpriteDesc> SpriteGroup::GetSprites() const {
    std::vector<SpriteDesc> found;
    for (SpriteRenderer* renderer : GetGameObject().GetComponentsInChildren<SpriteRenderer>()) {
        // The current colour becomes the starting alpha, so take entries while the group is at
        // alpha 1. Taken at 0.5, a sprite of 200 is recorded as 100 and the next SetAlpha brings
        // it to 50.
        found.emplace_back(renderer->SortingOrder(), static_cast<float>(renderer->GetColor().a) / 255.0f,
                           renderer, renderer->GetGameObject().GetComponent<Text>());
    }
    return found;
}

void SpriteGroup::UpdateSprites() {
    sprites = GetSprites();
}

void SpriteGroup::ChangeOrderInLayer(int order) {
    for (const SpriteDesc& s : sprites) {
        if (SpriteRenderer* renderer = s.Renderer())
            renderer->SetSortingOrder(order == 0 ? s.DefaultOrderInLayer() : order);
    }
}

Tween SpriteGroup::AnimateChange(float duration, float toAlpha, std::function<void()> onComplete) {
    if (ApproximatelyEqual(toAlpha, alpha)) return {};
    if (duration == 0) {
        alpha = toAlpha;
        SetAlpha();
        return {};
    }
    // The tween reads and writes through this, hence the link to the group's object below.
    Tween fade = Tweens::To<float>([this] { return alpha; },
                                   [this](const float& value) {
                                       alpha = value;
                                       SetAlpha();
                                   },
                                   toAlpha, duration)
                     .SetEase(Ease::Linear);
    if (onComplete) fade.OnComplete(std::move(onComplete));
    return Tweens::LinkTo(fade, GetGameObject());
}

void RegisterSpriteGroupComponents(ComponentRegistry& registry) {
    registry.Register<SpriteGroup>("SpriteGroup");
}

}  // namespace tt
