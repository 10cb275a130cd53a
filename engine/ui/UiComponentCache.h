#pragma once
// The interface components of each object, found once and kept: layout, drawing and state checks
// run every frame over every element, and looking components up by type each time would cost more
// than all of that work together. An entry is checked against the object's component list (each
// component's address and type) on every use, so added or removed components are seen at once.
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace tt {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class Component;
class GameObject;
class Graphic;
class ILayoutController;
class ILayoutElement;
class LayoutElement;
class RectMask;

struct UiComponents {
    Graphic* graphic = nullptr;  // the first graphic
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    RectMask* mask = nullptr;
    LayoutElement* layoutElement = nullptr;
    std::vector<CanvasGroup*> groups;
    std::vector<ILayoutElement*> elements;
    std::vector<std::pair<Component*, ILayoutElement*>> elementOwners;
    std::vector<std::pair<Component*, ILayoutController*>> controllers;  // own-rectangle controllers first

private:
    friend class UiComponentCache;
    std::vector<std::pair<const Component*, const std::type_info*>> seen_;
    std::int64_t usedAt_ = 0;
};

class UiComponentCache {
public:
    static const UiComponents& Of(const GameObject& object);
    // Drops entries not used for a while (objects that are gone); called once a frame.
    static void Prune(std::int64_t frame);

private:
    static std::unordered_map<const GameObject*, UiComponents>& Map();
};

}  // namespace tt
