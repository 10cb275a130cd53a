/*
 * Holds what the layout groups share: collecting the children that take part, reading the
 * alignment and writing a child's place on one axis. children_ is rebuilt in the horizontal input
 * step and holds plain pointers, so derived groups must run that step before they use it.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace tt {

void LayoutGroup::Awake() {
    GetGameObject().UseTransform<RectTransform>();
}

RectTransform& LayoutGroup::GetRectTransform() const {
    return GetGameObject().UseTransform<RectTransform>();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    const GameObject& owner = GetGameObject();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        GameObject* child = owner.Child(i);
        if (LayoutUtility::IgnoresLayout(*child)) continue;
        // Children without a RectTransform have no rectangle to place and are left out.
        if (auto* rect = dynamic_cast<RectTransform*>(&child->GetTransform())) children_.push_back(rect);
    }
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The alignments run row by row (upper, middle, lower), each left, centre, right; both steps
    // are half the free space.
    const int a = static_cast<int>(childAlignment);
    // For example, value 5 gives column 2 and row 1: right aligned at middle height, so 1.0 and
    // 0.5.
    const int column = a % 3, row = a / 3;
    return static_cast<float>(axis == 0 ? column : row) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    // Both axes are read and written back together, so the axis not being placed keeps its values.
    Vec2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
    Vec2 delta = child.SizeDelta(), pos = child.AnchoredPosition();
    const Vec2 pivot = child.Pivot();
    if (axis == 0) {
        anchorMin.x = anchorMax.x = 0.0f;
        delta.x = size;
        pos.x = position + size * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = 1.0f;
        delta.y = size;
        // Positions are measured down from the top while y points up, hence the minus signs. With
        // position 10, size 40 and pivot 0.5 the pivot lands at -30.
        pos.y = -position - size * (1.0f - pivot.y);
    }
    child.SetAnchors(anchorMin, anchorMax);
    child.SetSizeDelta(delta);
    child.SetAnchoredPosition(pos);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform& child, int axis, float position) {
    const float size = axis == 0 ? child.Size().x : child.Size().y;
    SetChildAlongAxis(child, axis, position, size);
}

}  // namespace tt
