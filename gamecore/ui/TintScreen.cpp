/*
 * Keeps a list of elements to show through the tint and turns them into screen rectangles on
 * demand. MoveElementHere shows a tint image and records the element; Holes then works out the
 * rectangles at each call, from the elements' present positions. TintImage uses the same Holes for
 * drawing and for hit testing, so what is seen through the tint and what can be tapped agree.
 * Overlays enter a shared list in Awake and leave it in OnDestroy, which is what FindLast
 * searches.
 */
#include "gamecore/ui/TintScreen.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tt {
namespace {

std::vector<TintScreen*>& Live() {
    static std::vector<TintScreen*> live;
    return live;
}

Rect Grow(Rect r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// The list must not be empty, as the first point seeds both corners.
Rect Around(const std::vector<Vec2>& points) {
    Vec2 lo = points.front(), hi = points.front();
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A world object's bounds on the screen (canvas space: pixels, y up); none when it shows nothing.
std::optional<Rect> WorldHole(const GameObject& object) {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    std::vector<Vec2> corners;
    // A collider's bounds win over the sprite's frame; the sprite serves only when there is no
    // collider or its bounds are empty.
    if (const auto* collider = object.GetComponentInChildren<PolygonCollider2D>()) {
        const Bounds2 b = collider->LocalBounds();
        if (!b.Empty()) {
            const Transform& t = collider->GetTransform();
            // All four corners are transformed, not just min and max, because under rotation any
            // of them can become the outermost on the screen.
            for (Vec2 c : {b.min, Vec2{b.max.x, b.min.y}, b.max, Vec2{b.min.x, b.max.y}})
                corners.push_back(t.TransformPoint(c));
        }
    }
    if (corners.empty()) {
        const auto* renderer = object.GetComponentInChildren<SpriteRenderer>();
        if (!renderer || !renderer->GetSprite()) return std::nullopt;
        const Vec2 half = renderer->GetSprite().Frame().SizeUnits() / 2;
        const Transform& t = renderer->GetTransform();
        for (Vec2 c : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, half, Vec2{-half.x, half.y}})
            corners.push_back(t.TransformPoint(c));
    }
    const float screenHeight = Camera::ScreenSize().y;
    for (Vec2& c : corners) {
        const Vec2 s = camera->WorldToScreenPoint(c);
        // Screen points have y down while canvas space has y up: on a screen 1280 high, y 300
        // becomes 980.
        c = {s.x, screenHeight - s.y};
    }
    return Around(corners);
}

}  // namespace

void TintScreen::Describe(FieldTable<TintScreen>& t) {
    t.Field("tintImage", &TintScreen::tintImage);
    t.Field("tintImageDark", &TintScreen::tintImageDark);
    t.Enum("tintType", &TintScreen::tintType,
           {{"none", TintScreenType::none},
            {"UI", TintScreenType::UI},
            {"World", TintScreenType::World},
            {"WorldDefault", TintScreenType::WorldDefault},
            {"WorldUI", TintScreenType::WorldUI}});
}

void TintScreen::Awake() {
    Live().push_back(this);
    if (tintImage) tintImage->SetActive(false);
    if (tintImageDark) tintImageDark->SetActive(false);
}

void TintScreen::OnDestroy() {
    std::erase(Live(), this);
}

TintScreen* TintScreen::FindLast(TintScreenType type) {
    TintScreen* any = nullptr;
    // Walks from the newest overlay to the oldest, skipping inactive ones, and remembers the first
    // active one as the fallback for when no type matches.
    for (auto it = Live().rbegin(); it != Live().rend(); ++it) {
        if (!(*it)->GetGameObject().ActiveInHierarchy()) continue;
        if ((*it)->tintType == type) return *it;
        if (!any) any = *it;
    }
    return any;
}

void TintScreen::MoveElementHere(GameObject* element, bool isDarkImage) {
    // Without a dark image, a request for it falls back to the plain one.
    GameObject* shown = isDarkImage && tintImageDark ? tintImageDark : tintImage;
    if (shown) shown->SetActive(true);
    // The tint is already showing by now, so a null element, or a type that opens no holes, gives
    // a plain full tint.
    if (!element) return;
    if (tintType == TintScreenType::none || tintType == TintScreenType::WorldDefault) return;
    // One overlay serves both kinds: interface elements by their rectangle, world objects by
    // their outline.
    const bool isInterface = dynamic_cast<const RectTransform*>(&element->GetTransform()) != nullptr;
    elements_.push_back({ObjectRef(element), isInterface ? TintScreenType::UI : TintScreenType::World});
}

void TintScreen::ClearElements() {
    elements_.clear();
    if (tintImage) tintImage->SetActive(false);
    if (tintImageDark) tintImageDark->SetActive(false);
}

bool TintScreen::IsShown() const {
    return (tintImage && tintImage->ActiveSelf()) || (tintImageDark && tintImageDark->ActiveSelf());
}

std::vector<Rect> TintScreen::Holes() const {
    std::vector<Rect> holes;
    for (const Element& e : elements_) {
        // The reference is resolved at each call; an element that is gone or inactive loses its
        // hole but keeps its entry, so reactivating it opens the hole again.
        GameObject* object = e.object.Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        if (e.type == TintScreenType::World) {
            if (std::optional<Rect> hole = WorldHole(*object)) holes.push_back(Grow(*hole, kHolePadding));
        } else if (const auto* rect = dynamic_cast<const RectTransform*>(&object->GetTransform())) {
            holes.push_back(Grow(rect->WorldRect(), kHolePadding));
        }
    }
    return holes;
}

// ---- the picture ----

std::vector<Rect> TintImage::CellsOutside(const Rect& whole, const std::vector<Rect>& holes) {
    // Every hole edge strictly inside the rectangle becomes a cut line. A 100 x 100 rectangle with
    // a 20 x 20 hole at (40, 40) is cut at 0, 40, 60 and 100 both ways; of the nine cells the
    // middle one is dropped and the rest join into four quads: a full row below, two pieces beside
    // the hole and a full row above.
    std::vector<float> xs{whole.x, whole.XMax()}, ys{whole.y, whole.YMax()};
    for (const Rect& h : holes) {
        for (float x : {h.x, h.XMax()})
            if (x > whole.x && x < whole.XMax()) xs.push_back(x);
        for (float y : {h.y, h.YMax()})
            if (y > whole.y && y < whole.YMax()) ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    // Holes that share an edge would otherwise leave cells of zero width.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<Rect> cells;
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // No hole edge crosses a cell, so testing its centre decides for the whole cell, also
            // where holes overlap.
            const Vec2 c = cell.Center();
            const bool inHole = std::any_of(holes.begin(), holes.end(), [&](const Rect& h) {
                return c.x > h.x && c.x < h.XMax() && c.y > h.y && c.y < h.YMax();
            });
            // Cells of one row run together into one quad.
            if (inHole) continue;
            // The comparisons are exact; if rounding makes one fail, the cells stay separate quads
            // over the same area.
            if (!cells.empty() && cells.back().y == cell.y && cells.back().XMax() == cell.x &&
                cells.back().h == cell.h)
                cells.back().w += cell.w;
            else
                cells.push_back(cell);
        }
    }
    return cells;
}

void TintImage::BuildMesh(UiMesh& mesh) {
    const TintScreen* screen = GetGameObject().GetComponentInParent<TintScreen>();
    RectTransform& rt = GetRectTransform();
    const Rect local = rt.GetRect();
    if (!screen) {
        mesh.AddQuad(local, {0, 0, 1, 1});
        return;
    }
    // Holes come in canvas space; the mesh is in the rectangle's own units.
    const Rect world = rt.WorldRect();
    // Guards the divisions below; a rectangle with no area draws nothing.
    if (world.w <= 0 || world.h <= 0) return;
    // For a rectangle 720 units wide that covers 1440 pixels sx is 0.5, so a hole 100 pixels from
    // its left edge starts 50 units in.
    const float sx = local.w / world.w, sy = local.h / world.h;
    std::vector<Rect> holes;
    for (const Rect& h : screen->Holes())
        holes.push_back({local.x + (h.x - world.x) * sx, local.y + (h.y - world.y) * sy, h.w * sx, h.h * sy});
    for (const Rect& cell : CellsOutside(local, holes)) mesh.AddQuad(cell, {0, 0, 1, 1});
}

// The point is already in canvas space, like the holes, so no conversion is needed here. Returning
// false inside a hole is what lets the tap through to the element.
bool TintImage::HitTest(Vec2 world) const {
    if (!Graphic::HitTest(world)) return false;
    const TintScreen* screen = GetGameObject().GetComponentInParent<TintScreen>();
    if (!screen) return true;
    const std::vector<Rect> holes = screen->Holes();
    return std::none_of(holes.begin(), holes.end(), [&](const Rect& h) { return h.Contains(world); });
}

void RegisterTintScreenComponents(ComponentRegistry& registry) {
    registry.Register<TintScreen>("TintScreen");
    registry.Register<TintImage, Graphic>("TintImage");
}

}  // namespace tt
