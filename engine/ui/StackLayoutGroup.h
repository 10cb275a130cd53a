#pragma once
// Children in a row (Horizontal) or a column (Vertical), with spacing, alignment, and optionally
// control of their sizes and expansion into the spare room.
#include "engine/ui/LayoutGroup.h"

namespace tt {

class StackLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { Place(0); }
    void SetLayoutVertical() override { Place(1); }

protected:
    explicit StackLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    AxisSettings Settings(int axis) const;
    std::vector<LayoutItem> Items(int axis) const;
    void Calculate(int axis);
    void Place(int axis);

    bool vertical_;
};

class HorizontalLayoutGroup : public StackLayoutGroup {
public:
    HorizontalLayoutGroup() : StackLayoutGroup(false) {}
};

class VerticalLayoutGroup : public StackLayoutGroup {
public:
    VerticalLayoutGroup() : StackLayoutGroup(true) {}
};

}  // namespace tt
