#pragma once
// What an element asks of the layout (sizes below 0 mean "no opinion"), and what places elements.
// The layout pass runs, over a canvas: every element's horizontal input from the leaves up, every
// controller's horizontal placement from the root down, then the same vertically (so a text can
// report its height for the width it was given).
namespace tt {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    // Among several elements on one object the highest priority with an opinion wins.
    virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Controllers of their own rectangle (content fitting) run before those of their children.
    virtual bool ControlsSelf() const { return false; }
};

}  // namespace tt
