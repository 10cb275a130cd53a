#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace tt {
namespace {

Vec2 gScreen{720, 1280};
Rect gSafeArea{0, 0, 720, 1280};
bool gSafeAreaSet = false;
std::vector<Canvas*> gCanvases;

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void Canvas::SetScreen(Vec2 size) {
    gScreen = size;
    if (!gSafeAreaSet) gSafeArea = {0, 0, size.x, size.y};
}
Vec2 Canvas::ScreenSize() { return gScreen; }
void Canvas::SetSafeArea(Rect area) {
    gSafeArea = area;
    gSafeAreaSet = true;
}
Rect Canvas::SafeArea() { return gSafeArea; }

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : gCanvases)
        if (c->IsRoot()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void Canvas::Awake() { GetGameObject().UseTransform<RectTransform>(); }
void Canvas::OnEnable() { gCanvases.push_back(this); }
void Canvas::OnDisable() {
    std::erase(gCanvases, this);
    for (const CanvasItem& item : items_) item.graphic->depth_ = -1;
    items_.clear();
}

void Canvas::Forget(const Graphic* graphic) {
    for (Canvas* canvas : gCanvases)
        std::erase_if(canvas->items_, [graphic](const CanvasItem& item) { return item.graphic == graphic; });
}

RectTransform& Canvas::GetRectTransform() const { return GetGameObject().UseTransform<RectTransform>(); }

bool Canvas::IsRoot() const {
    const GameObject* parent = GetGameObject().Parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (GameObject* o = GetGameObject().Parent(); o != nullptr; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::ScaleFactor() {
    Canvas* root = RootCanvas();
    const CanvasScaler* scaler = root->GetGameObject().GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFor(gScreen) : 1.0f;
}

Vec2 Canvas::Size() { return RootCanvas()->GetRectTransform().Size(); }

void Canvas::UpdateCanvas() {
    if (IsRoot()) {
        const float scale = ScaleFactor();
        RectTransform& rect = GetRectTransform();
        rect.SetPivot({0.5f, 0.5f});
        rect.SetLocalRotation(0);
        rect.SetLocalScale({scale, scale});
        rect.SetSizeDelta(gScreen / scale);
        rect.SetAnchoredPosition(gScreen / 2.0f);
    }
    LayoutRebuilder::Rebuild(GetGameObject());
    for (const CanvasItem& item : items_) item.graphic->depth_ = -1;
    items_.clear();
    State state;
    state.order = sortingOrder;
    Collect(GetGameObject(), state);
}

void Canvas::Collect(GameObject& object, State state) {
    if (!object.ActiveSelf()) return;
    Graphic* graphic = nullptr;
    const RectMask* mask = nullptr;
    for (const auto& c : object.Components()) {
        Component* component = c.get();
        if (!component->Enabled() || component->IsBeingDestroyed()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
            if (group->ignoreParentGroups) {
                state.alpha = 1.0f;
                state.blocks = true;
            }
            state.alpha *= group->alpha;
            state.blocks = state.blocks && group->blocksRaycasts;
        } else if (auto* canvas = dynamic_cast<Canvas*>(component)) {
            if (canvas != this && canvas->overrideSorting) state.order = canvas->sortingOrder;
        } else if (auto* g = dynamic_cast<Graphic*>(component)) {
            if (graphic == nullptr) graphic = g;
        } else if (auto* m = dynamic_cast<RectMask*>(component)) {
            mask = m;
        }
    }
    if (graphic != nullptr) {
        graphic->depth_ = static_cast<int>(items_.size());
        items_.push_back({graphic, state.alpha, state.blocks, state.clipped, state.clip, state.order});
    }
    if (mask != nullptr) {
        const tt::Rect clip = mask->WorldClip();
        state.clip = state.clipped ? Intersect(state.clip, clip) : clip;
        state.clipped = true;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), state);
}

}  // namespace tt
