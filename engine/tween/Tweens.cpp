/*
 * Builds the ready-made tweens for transforms, graphics, groups and images. Each shortcut supplies
 * a getter and a setter to OnObject or OnComponent, which make a value tween through To and link
 * it to the life of its target. The getter runs when the tween starts and the setter at each
 * rendered step, so a shortcut changes nothing by itself when called.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectRef.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace tt::Tweens {
namespace {

// Getter and setter through the object, so a transform swapped meanwhile is still the right one.
template <typename T>
Tween OnObject(GameObject& object, std::function<T(GameObject&)> get,
               std::function<void(GameObject&, const T&)> set, T to, float duration) {
    // The lambdas hold a bare pointer, which does not keep the object alive. The link below is
    // what ends the tween when the object goes, because the core asks it before rendering.
    GameObject* o = &object;
    Tween t = To<T>([o, get] { return get(*o); }, [o, set](const T& v) { set(*o, v); }, to, duration);
    t.SetLink(ObjectRef(o).AliveCheck());
    return t;
}

template <typename C, typename T>
Tween OnComponent(C& component, std::function<T(C&)> get, std::function<void(C&, const T&)> set, T to,
                  float duration) {
    C* c = &component;
    Tween t = To<T>([c, get] { return get(*c); }, [c, set](const T& v) { set(*c, v); }, to, duration);
    // The check is on the component, not just its object: a Graphic may be removed while its
    // object lives on, and c would then dangle.
    t.SetLink(AliveCheck(component));
    return t;
}

// Looked up on each read and write instead of being captured, so the tween holds no reference to a
// transform that could be replaced.
RectTransform& RectOf(GameObject& o) {
    return o.UseTransform<RectTransform>();
}

}  // namespace

std::function<bool()> AliveCheck(const Component& component) {
    const ObjectRef object(&component.GetGameObject());
    const Component* c = &component;
    // The object is tested first, because the component list can only be read while it exists. c
    // is only compared by address and never dereferenced, so the test works even after the
    // component has been freed.
    return [object, c] {
        GameObject* o = object.Get();
        if (o == nullptr) return false;
        const auto& all = o->Components();
        return std::any_of(all.begin(), all.end(),
                           [c](const auto& p) { return p.get() == c && !p->IsBeingDestroyed(); });
    };
}

Tween& LinkTo(Tween& tween, const GameObject& object) {
    // The cast only serves ObjectRef, which is built from a non-const pointer here; the object is
    // used for the alive check alone.
    return tween.SetLink(ObjectRef(const_cast<GameObject*>(&object)).AliveCheck());
}

// Start and end are world positions and each step sets the world position anew, so a parent that
// moves during the tween does not bend the path.
Tween Move(Transform& transform, Vec2 worldTo, float duration) {
    return OnObject<Vec2>(
        transform.GetGameObject(), [](GameObject& o) { return o.GetTransform().WorldPosition(); },
        [](GameObject& o, const Vec2& v) { o.GetTransform().SetWorldPosition(v); }, worldTo, duration);
}

// Works in the parent's space, so the object still follows a moving parent while it tweens.
Tween MoveLocal(Transform& transform, Vec2 to, float duration) {
    return OnObject<Vec2>(
        transform.GetGameObject(), [](GameObject& o) { return o.GetTransform().LocalPosition(); },
        [](GameObject& o, const Vec2& v) { o.GetTransform().SetLocalPosition(v); }, to, duration);
}

Tween Scale(Transform& transform, Vec2 to, float duration) {
    return OnObject<Vec2>(
        transform.GetGameObject(), [](GameObject& o) { return o.GetTransform().LocalScale(); },
        [](GameObject& o, const Vec2& v) { o.GetTransform().SetLocalScale(v); }, to, duration);
}

// The angle is mixed as a plain number, with no search for the shorter way. From 350 to 10 a
// linear tween passes 180 at half time; give 370 to turn only 20 degrees.
Tween Rotate(Transform& transform, float degrees, float duration) {
    return OnObject<float>(
        transform.GetGameObject(), [](GameObject& o) { return o.GetTransform().LocalRotation(); },
        [](GameObject& o, const float& v) { o.GetTransform().SetLocalRotation(v); }, degrees, duration);
}

Tween AnchoredPosition(RectTransform& rect, Vec2 to, float duration) {
    return OnObject<Vec2>(
        rect.GetGameObject(), [](GameObject& o) { return RectOf(o).AnchoredPosition(); },
        [](GameObject& o, const Vec2& v) { RectOf(o).SetAnchoredPosition(v); }, to, duration);
}

Tween SizeDelta(RectTransform& rect, Vec2 to, float duration) {
    return OnObject<Vec2>(
        rect.GetGameObject(), [](GameObject& o) { return RectOf(o).SizeDelta(); },
        [](GameObject& o, const Vec2& v) { RectOf(o).SetSizeDelta(v); }, to, duration);
}

Tween OffsetMin(RectTransform& rect, Vec2 to, float duration) {
    return OnObject<Vec2>(
        rect.GetGameObject(), [](GameObject& o) { return RectOf(o).OffsetMin(); },
        [](GameObject& o, const Vec2& v) { RectOf(o).SetOffsetMin(v); }, to, duration);
}

Tween OffsetMax(RectTransform& rect, Vec2 to, float duration) {
    return OnObject<Vec2>(
        rect.GetGameObject(), [](GameObject& o) { return RectOf(o).OffsetMax(); },
        [](GameObject& o, const Vec2& v) { RectOf(o).SetOffsetMax(v); }, to, duration);
}

Tween Fade(Graphic& graphic, float alpha, float duration) {
    return OnComponent<Graphic, float>(
        graphic, [](Graphic& g) { return g.Alpha(); }, [](Graphic& g, const float& v) { g.SetAlpha(v); },
        alpha, duration);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    return OnComponent<CanvasGroup, float>(
        group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, const float& v) { g.SetAlpha(v); },
        alpha, duration);
}

// Mixes all four channels, so the alpha of `to` is applied as well as its colour.
Tween ColorTo(Graphic& graphic, Color to, float duration) {
    return OnComponent<Graphic, Color>(
        graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, const Color& v) { g.color = v; }, to,
        duration);
}

Tween Fill(Image& image, float amount, float duration) {
    return OnComponent<Image, float>(
        image, [](Image& i) { return i.fillAmount; }, [](Image& i, const float& v) { i.SetFillAmount(v); },
        amount, duration);
}

}  // namespace tt::Tweens
