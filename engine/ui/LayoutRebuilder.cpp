#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"

#include <vector>

namespace tt {
namespace {

struct Found {
    std::vector<ILayoutElement*> elements;       // leaves first
    std::vector<ILayoutController*> controllers;  // root first; on one object, self controllers first
};

void Gather(GameObject& object, Found& found) {
    if (!object.ActiveSelf()) return;
    const std::size_t firstController = found.controllers.size();
    std::vector<ILayoutElement*> own;
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        if (auto* controller = dynamic_cast<ILayoutController*>(c.get())) {
            if (controller->ControlsSelf()) {
                found.controllers.insert(found.controllers.begin() + static_cast<std::ptrdiff_t>(firstController),
                                         controller);
            } else {
                found.controllers.push_back(controller);
            }
        }
        if (auto* element = dynamic_cast<ILayoutElement*>(c.get())) own.push_back(element);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Gather(*object.Child(i), found);
    found.elements.insert(found.elements.end(), own.begin(), own.end());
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
