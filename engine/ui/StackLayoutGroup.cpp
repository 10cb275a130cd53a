/*
 * Feeds the children's sizes and this group's options to LayoutMath, one axis at a time, and
 * writes the resulting slots back to the children. The Calculate pass stores the group's own
 * totals for an axis, and the Place pass positions the children on it. Along the group's direction
 * the children are stacked; on the other axis each is laid out by the Cross functions.
 */
#include "engine/ui/StackLayoutGroup.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace tt {

AxisSettings StackLayoutGroup::Settings(int axis) const {
    AxisSettings s;
    s.paddingStart = axis == 0 ? padding.left : padding.top;
    s.paddingEnd = axis == 0 ? padding.right : padding.bottom;
    s.spacing = spacing;
    s.controlSize = axis == 0 ? childControlWidth : childControlHeight;
    s.forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    s.alignment = AlignmentOnAxis(axis);
    return s;
}

std::vector<LayoutItem> StackLayoutGroup::Items(int axis) const {
    std::vector<LayoutItem> items;
    items.reserve(children_.size());
    // One item per child, in the order of children_. Place relies on this to match slots to
    // children.
    for (const RectTransform* child : children_) {
        LayoutItem item;
        item.min = LayoutUtility::GetMinSize(*child, axis);
        item.preferred = LayoutUtility::GetPreferredSize(*child, axis);
        item.flexible = LayoutUtility::GetFlexibleSize(*child, axis);
        item.current = axis == 0 ? child->Size().x : child->Size().y;
        items.push_back(item);
    }
    if (reverseArrangement) std::reverse(items.begin(), items.end());
    return items;
}

void StackLayoutGroup::Calculate(int axis) {
    // True on the group's own direction: axis 1 for a column, axis 0 for a row.
    const bool stacked = (axis == 1) == vertical_;
    totals_[axis] = stacked ? LayoutMath::StackTotals(Items(axis), Settings(axis))
                            : LayoutMath::CrossTotals(Items(axis), Settings(axis));
}

void StackLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    Calculate(0);
}

void StackLayoutGroup::CalculateLayoutInputVertical() {
    Calculate(1);
}

void StackLayoutGroup::Place(int axis) {
    const bool stacked = (axis == 1) == vertical_;
    const float size = axis == 0 ? GetRectTransform().Size().x : GetRectTransform().Size().y;
    const AxisSettings settings = Settings(axis);
    // Measured again here, not kept from Calculate, so `current` holds the sizes the children have
    // at this moment.
    const std::vector<LayoutItem> items = Items(axis);
    const std::vector<LayoutSlot> slots =
        stacked ? LayoutMath::Stack(items, size, settings) : LayoutMath::Cross(items, size, settings);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Items were reversed, so the index is mirrored to find the child again. With three
        // children, slot 0 belongs to children_[2].
        RectTransform& child = *children_[reverseArrangement ? children_.size() - 1 - i : i];
        SetChildAlongAxis(child, axis, slots[i].position, slots[i].size);
    }
}

}  // namespace tt
