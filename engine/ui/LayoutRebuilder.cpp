/*
 * Lays out a subtree by walking it once and then calling the collected elements and controllers in
 * four passes. Widths are set before any height is asked for, so an element can work out its
 * height from the width it was given.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UiComponentCache.h"

#include <vector>

namespace tt {
namespace {

struct Found {
    std::vector<ILayoutElement*> elements;        // leaves first
    std::vector<ILayoutController*> controllers;  // root first; on one object, self controllers first
};

// An inactive object drops out together with its whole subtree.
void Gather(GameObject& object, Found& found) {
    if (!object.ActiveSelf()) return;
    const UiComponents& ui = UiComponentCache::Of(object);
    for (const auto& [component, controller] : ui.controllers)
        if (component->Enabled()) found.controllers.push_back(controller);
    // Controllers are added before this recursion and elements after it, which gives the
    // root-first and leaves-first orders.
    const std::size_t children = object.ChildCount();
    for (std::size_t i = 0; i < children; ++i) Gather(*object.Child(i), found);
    for (const auto& [component, element] : ui.elementOwners)
        if (component->Enabled()) found.elements.push_back(element);
}

}  // namespace

void LayoutRebuilder::Rebuild(GameObject& root) {
    Found found;
    Gather(root, found);
    if (found.controllers.empty()) return;
    for (ILayoutElement* e : found.elements) e->CalculateLayoutInputHorizontal();
    for (ILayoutController* c : found.controllers) c->SetLayoutHorizontal();
    for (ILayoutElement* e : found.elements) e->CalculateLayoutInputVertical();
    for (ILayoutController* c : found.controllers) c->SetLayoutVertical();
}

}  // namespace tt
