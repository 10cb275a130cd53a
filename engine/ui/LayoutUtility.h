#pragma once
// The sizes an element asks for, from the layout components on its object.
namespace tt {

class GameObject;
class RectTransform;

class LayoutUtility {
public:
    // axis 0 = horizontal, 1 = vertical.
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // An inactive object, or one whose LayoutElement says ignoreLayout.
    static bool IgnoresLayout(const GameObject& object);
};

}  // namespace tt
