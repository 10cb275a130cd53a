/*
 * Lays out each root canvas once a frame and flattens its tree into a list of graphics in drawing
 * order. LateUpdate leads to UpdateCanvas, which fits the root to the screen, rebuilds the layout
 * and then lets Collect walk the objects, passing alpha, blocking, clipping and order down. The
 * list holds bare pointers, so Forget must be called when a graphic stops drawing. The enabled
 * canvases, the screen and the safe area are shared by the whole process.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponentCache.h"
#include "engine/ui/UiDrawSource.h"

#include <algorithm>

namespace tt {
namespace {

Vec2 gScreen{720, 1280};
bool gScreenSet = false;
Rect gSafeArea{0, 0, 720, 1280};
bool gSafeAreaSet = false;
std::vector<Canvas*> gCanvases;

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    // Areas that do not meet give zero size, not a negative one: spans 0..10 and 20..30 would
    // otherwise have width -10.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void Canvas::SetScreen(Vec2 size) {
    gScreen = size;
    // A size with a zero or negative side clears the override, and ScreenSize goes back to asking
    // the input and render systems.
    gScreenSet = size.x > 0 && size.y > 0;
}

Vec2 Canvas::ScreenSize() {
    if (gScreenSet) return gScreen;
    // The input system knows the window (or off-screen) size first; the drawing surface next.
    if (const InputSystem* input = InputSystem::Current(); input && input->ScreenWidth() > 1)
        return {static_cast<float>(input->ScreenWidth()), static_cast<float>(input->ScreenHeight())};
    if (const RenderSystem* render = RenderSystem::Current(); render && render->Width() > 0)
        return {static_cast<float>(render->Width()), static_cast<float>(render->Height())};
    return Application::ScreenSize();
}

void Canvas::SetSafeArea(Rect area) {
    gSafeArea = area;
    gSafeAreaSet = area.w > 0 && area.h > 0;
}

Rect Canvas::SafeArea() {
    if (gSafeAreaSet) return gSafeArea;
    const Vec2 screen = ScreenSize();
    const Rect app = Application::SafeArea();
    // The platform's safe area belongs to its screen; scale it if the screens differ.
    const Vec2 appScreen = Application::ScreenSize();
    if (appScreen.x <= 0 || appScreen.y <= 0) return {0, 0, screen.x, screen.y};
    // With a platform screen 1000 wide and a canvas screen 500 wide, kx is 0.5, so an inset of 40
    // becomes 20.
    const float kx = screen.x / appScreen.x, ky = screen.y / appScreen.y;
    return {app.x * kx, app.y * ky, app.w * kx, app.h * ky};
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : gCanvases)
        if (c->IsRoot()) roots.push_back(c);
    // Stable, so canvases with equal sorting order keep the order in which they were enabled.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void Canvas::Awake() {
    GetGameObject().UseTransform<RectTransform>();
}
void Canvas::OnEnable() {
    gCanvases.push_back(this);
    UiDrawSource::Attach();
}

// A nested canvas does nothing here, because the walk from its root collects its graphics.
void Canvas::LateUpdate() {
    if (IsRoot()) UpdateCanvas();
}
void Canvas::OnDisable() {
    std::erase(gCanvases, this);
    // The depth is an index into items_, so it is set back to -1 before the list it refers to
    // goes.
    for (const CanvasItem& item : items_) item.graphic->depth_ = -1;
    items_.clear();
}

void Canvas::Forget(const Graphic* graphic) {
    for (Canvas* canvas : gCanvases)
        std::erase_if(canvas->items_, [graphic](const CanvasItem& item) { return item.graphic == graphic; });
}

RectTransform& Canvas::GetRectTransform() const {
    return GetGameObject().UseTransform<RectTransform>();
}

bool Canvas::IsRoot() const {
    const GameObject* parent = GetGameObject().Parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

// Keeps climbing after the first canvas it meets, so with several nested ones the topmost wins.
Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (GameObject* o = GetGameObject().Parent(); o != nullptr; o = o->Parent())
        if (Canvas* c = UiComponentCache::Of(*o).canvas) root = c;
    return root;
}

float Canvas::ScaleFactor() {
    Canvas* root = RootCanvas();
    const CanvasScaler* scaler = UiComponentCache::Of(root->GetGameObject()).scaler;
    return scaler ? scaler->ScaleFor(ScreenSize()) : 1.0f;
}

Vec2 Canvas::Size() {
    return RootCanvas()->GetRectTransform().Size();
}

void Canvas::UpdateCanvas() {
    UiDrawSource::Attach();
    UiComponentCache::Prune(Time::FrameCount());
    if (IsRoot()) {
        const Vec2 screen = ScreenSize();
        const float scale = ScaleFactor();
        RectTransform& rect = GetRectTransform();
        rect.SetPivot({0.5f, 0.5f});
        rect.SetLocalRotation(0);
        rect.SetLocalScale({scale, scale});
        // The size is divided by the scale that the transform multiplies back. On a 1440 x 2560
        // screen at scale 2 the root is 720 x 1280 units, and its centred pivot at (720, 1280)
        // puts the bottom-left corner at the origin.
        rect.SetSizeDelta(screen / scale);
        rect.SetAnchoredPosition(screen / 2.0f);
    }
    // Must come before Collect, which reads the masks' world rectangles from the finished layout.
    LayoutRebuilder::Rebuild(GetGameObject());
    // Graphics that the new walk does not reach, such as those under an inactive object, are left
    // at -1.
    for (const CanvasItem& item : items_) item.graphic->depth_ = -1;
    items_.clear();
    State state;
    state.order = sortingOrder;
    Collect(GetGameObject(), state);
}

// The state is passed by value, so what a group or mask changes reaches its own subtree but not
// its siblings.
void Canvas::Collect(GameObject& object, State state) {
    if (!object.ActiveSelf()) return;
    const UiComponents& found = UiComponentCache::Of(object);
    for (CanvasGroup* group : found.groups) {
        if (!group->Enabled()) continue;
        // Drops what was gathered from above before this group's own values apply: under a parent
        // at 0.5, a group at 0.8 gives 0.8 instead of 0.4.
        if (group->ignoreParentGroups) {
            state.alpha = 1.0f;
            state.blocks = true;
        }
        state.alpha *= group->alpha;
        state.blocks = state.blocks && group->blocksRaycasts;
    }
    if (found.canvas && found.canvas != this && found.canvas->Enabled() && found.canvas->overrideSorting)
        state.order = found.canvas->sortingOrder;
    Graphic* graphic = found.graphic && found.graphic->Enabled() && !found.graphic->IsBeingDestroyed()
                           ? found.graphic
                           : nullptr;
    const RectMask* mask = found.mask && found.mask->Enabled() ? found.mask : nullptr;
    // Added before the mask is applied, so a mask clips its children but not the graphic on its
    // own object.
    if (graphic != nullptr) {
        graphic->depth_ = static_cast<int>(items_.size());
        items_.push_back({graphic, state.alpha, state.blocks, state.clipped, state.clip, state.order});
    }
    if (mask != nullptr) {
        const tt::Rect clip = mask->WorldClip();
        // Nested masks only narrow the area, because each one is cut with the clip inherited from
        // above.
        state.clip = state.clipped ? Intersect(state.clip, clip) : clip;
        state.clipped = true;
    }
    // Children follow their parent and later siblings follow earlier ones, which puts them further
    // on in the drawing order.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), state);
}

}  // namespace tt
