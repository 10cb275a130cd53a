/*
 * Keeps a number within a range and shows it by moving the anchors of the fill and handle
 * rectangles. Pointer presses and drags are turned into a fraction of the track, then go through
 * SetNormalizedValue and SetValue to Set, where clamping, rounding, redrawing and notification
 * happen. The range and direction are plain fields, so a change to them shows only at the next Set
 * or OnEnable.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace tt {

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A range with minValue above maxValue still works: from
    // 10 to 0, the value 7 gives -3 / -10 = 0.3.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::Set(float value, bool notify) {
    // std::clamp needs its bounds in order, so they are sorted first.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // Listeners run last, when Value() and the visuals are already up to date. An unchanged value
    // raises no event, so dragging within one whole-number step stays quiet.
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (Reversed()) t = 1.0f - t;
    const int axis = Axis();
    if (fillRect != nullptr) {
        Vec2 min{0, 0}, max{1, 1};
        // At 0.3 a left-to-right fill spans 0 to 0.3. Right to left, t has become 0.7 and the fill
        // spans 0.7 to 1.
        if (Reversed()) {
            (axis == 0 ? min.x : min.y) = t;
        } else {
            (axis == 0 ? max.x : max.y) = t;
        }
        fillRect->SetAnchors(min, max);
    }
    if (handleRect != nullptr) {
        Vec2 min{0, 0}, max{1, 1};
        (axis == 0 ? min.x : min.y) = t;
        (axis == 0 ? max.x : max.y) = t;
        handleRect->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    // The handle moves within its parent; without a handle, within the fill's parent or the slider.
    RectTransform* area =
        handleRect ? handleRect->ParentRect() : (fillRect ? fillRect->ParentRect() : nullptr);
    if (area == nullptr) area = &GetGameObject().UseTransform<RectTransform>();
    // Pointer positions count y downwards and the canvas counts it upwards, hence the flip.
    const Vec2 world{data.position.x, Canvas::ScreenSize().y - data.position.y};
    const Vec2 local = area->InverseTransformPoint(world);
    const Rect r = area->GetRect();
    const int axis = Axis();
    const float size = axis == 0 ? r.w : r.h;
    if (size <= 0) return;
    // r.x and r.y need not be 0: with r.x = -50 and a width of 200, local.x = 50 gives 0.5.
    float t = axis == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
    if (Reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data);
}

}  // namespace tt
