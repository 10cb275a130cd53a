/*
 * Sorts an object's components into typed slots and lists, and rebuilds the entry once the
 * component list differs from the one it was built from. Of stamps the entry with the current
 * frame, and Prune drops entries by that stamp. All callers share one static map without a lock,
 * so calls must not overlap across threads.
 */
#include "engine/ui/UiComponentCache.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"

namespace tt {
namespace {

// The type is compared too, since a new component may be allocated where a freed one lay. Order
// counts as well. No component may be null: typeid on a dereferenced null pointer throws.
bool Matches(const std::vector<std::pair<const Component*, const std::type_info*>>& seen,
             const std::vector<std::unique_ptr<Component>>& components) {
    if (seen.size() != components.size()) return false;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Component* c = components[i].get();
        if (seen[i].first != c || seen[i].second != &typeid(*c)) return false;
    }
    return true;
}

}  // namespace

std::unordered_map<const GameObject*, UiComponents>& UiComponentCache::Map() {
    static std::unordered_map<const GameObject*, UiComponents> map;
    return map;
}

// The reference survives insertions for other objects, but a change of components overwrites the
// entry and Prune may erase it, so use it at once instead of storing it.
const UiComponents& UiComponentCache::Of(const GameObject& object) {
    UiComponents& entry = Map()[&object];
    entry.usedAt_ = Time::FrameCount();
    const auto& components = object.Components();
    if (Matches(entry.seen_, components)) return entry;
    entry = UiComponents{};
    entry.usedAt_ = Time::FrameCount();
    std::size_t selfControllers = 0;
    for (const auto& owned : components) {
        Component* c = owned.get();
        entry.seen_.push_back({c, &typeid(*c)});
        if (auto* g = dynamic_cast<Graphic*>(c); g && entry.graphic == nullptr) entry.graphic = g;
        if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && entry.canvas == nullptr) entry.canvas = canvas;
        if (auto* mask = dynamic_cast<RectMask*>(c); mask && entry.mask == nullptr) entry.mask = mask;
        if (auto* s = dynamic_cast<CanvasScaler*>(c); s && entry.scaler == nullptr) entry.scaler = s;
        if (auto* le = dynamic_cast<LayoutElement*>(c); le && entry.layoutElement == nullptr)
            entry.layoutElement = le;
        if (auto* group = dynamic_cast<CanvasGroup*>(c)) entry.groups.push_back(group);
        if (auto* element = dynamic_cast<ILayoutElement*>(c)) {
            entry.elements.push_back(element);
            entry.elementOwners.push_back({c, element});
        }
        if (auto* controller = dynamic_cast<ILayoutController*>(c)) {
            if (controller->ControlsSelf()) {
                // Inserted behind the self controllers found so far, so both kinds keep their
                // component order: other A, then self B and C, gives B, C, A.
                entry.controllers.insert(
                    entry.controllers.begin() + static_cast<std::ptrdiff_t>(selfControllers++),
                    {c, controller});
            } else {
                entry.controllers.push_back({c, controller});
            }
        }
    }
    return entry;
}

void UiComponentCache::Prune(std::int64_t frame) {
    // Every few seconds of frames, forget what was not seen for a while.
    static std::int64_t last = 0;
    if (frame - last < 600) return;
    last = frame;
    // In a sweep on frame 600, an entry last used on 299 goes and one used on 300 stays. The keys
    // are not dereferenced, so they may point to destroyed objects.
    std::erase_if(Map(), [frame](const auto& e) { return frame - e.second.usedAt_ > 300; });
}

}  // namespace tt
