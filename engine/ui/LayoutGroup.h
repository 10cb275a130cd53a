#pragma once
// Base of the layout groups: places the active children of its object that take part in layout.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutMath.h"
#include "engine/ui/TextLayout.h"

#include <vector>

namespace tt {

class RectTransform;

template <typename T>
class FieldTable;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void Describe(FieldTable<Padding>& table);
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totals_[0].min; }
    float PreferredWidth() const override { return totals_[0].preferred; }
    float FlexibleWidth() const override { return totals_[0].flexible; }
    float MinHeight() const override { return totals_[1].min; }
    float PreferredHeight() const override { return totals_[1].preferred; }
    float FlexibleHeight() const override { return totals_[1].flexible; }

    RectTransform& GetRectTransform() const;

protected:
    void Awake() override;
    // 0 start, 0.5 middle, 1 end (left to right, top to bottom).
    float AlignmentOnAxis(int axis) const;
    // Puts a child `position` in from the start edge (left or top) of this rectangle with `size`.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildPositionAlongAxis(RectTransform& child, int axis, float position);

    std::vector<RectTransform*> children_;
    AxisTotals totals_[2];
};

}  // namespace tt
