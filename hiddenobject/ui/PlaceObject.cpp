/*
 * Shows one slot's sprite in two sets of images, the resting icons and a moving copy that the
 * screen animates. The copy's rest position is recorded once, before anything shifts it, and
 * resets and resizing start from that record. SetIcon stores the sprite that the size and
 * visibility of the copy depend on.
 */
#include "hiddenobject/ui/PlaceObject.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tt {

void PlaceObject::Describe(FieldTable<PlaceObject>& t) {
    t.Field("icons", &PlaceObject::icons);
    t.Field("parentIcons", &PlaceObject::parentIcons);
    t.Field("moveIconObject", &PlaceObject::moveIconObject);
    t.Field("moveIconTransform", &PlaceObject::moveIconTransform);
    t.Field("moveIcons", &PlaceObject::moveIcons);
}

RectTransform* PlaceObject::IconTransform() const {
    Image* icon = Icon();
    return icon ? &icon->GetRectTransform() : nullptr;
}

// Must run before the copy is first moved or resized, or a shifted position would be kept as the
// rest.
void PlaceObject::RememberRest() {
    if (restKnown_) return;
    restKnown_ = true;
    if (moveIconTransform) moveRest_ = moveIconTransform->AnchoredPosition();
    // A null image still gets an entry, so restPositions_ keeps the same indices as moveIcons.
    for (Image* image : moveIcons)
        restPositions_.push_back(image ? image->GetRectTransform().AnchoredPosition() : Vec2{});
}

void PlaceObject::SetIcon(const Sprite& sprite) {
    RememberRest();
    sprite_ = sprite;
    if (parentIcons) parentIcons->SetActive(static_cast<bool>(sprite));
    for (Image* image : moveIcons) {
        if (image) image->SetSprite(sprite);
    }
    for (Image* image : icons) {
        if (image) image->SetSprite(sprite);
    }
    if (sprite) UpdateMoveIconSize();
}

void PlaceObject::HideIcon() {
    SetIcon(Sprite());
}

void PlaceObject::UpdateMoveIconSize() {
    RememberRest();
    RectTransform* icon = IconTransform();
    if (!sprite_ || !icon) return;
    const Vec2 spriteSize = sprite_.Frame().SizeUnits();
    const float w = spriteSize.x, h = spriteSize.y;
    const Vec2 box = icon->Size();
    Vec2 size = box;
    // Keeps the sprite's proportions: in a box of 100 by 100, a sprite of 50 by 100 gives 50 by
    // 100, and one of 200 by 100 gives 100 by 50. A sprite without extent keeps the box.
    if (h > w && h > 0)
        size = {box.x * w / h, box.y};
    else if (w > 0)
        size = {box.x, box.y * h / w};
    // An image with its pivot at the bottom would stand on the rest point, so it is lowered by
    // half its height to be centred there. Starting from the rest keeps repeated calls from adding
    // up.
    const bool pivotAtBottom = sprite_.Frame().pivot.y == 0;
    for (std::size_t i = 0; i < moveIcons.size(); ++i) {
        if (!moveIcons[i]) continue;
        RectTransform& rect = moveIcons[i]->GetRectTransform();
        rect.SetSizeDelta(size);
        Vec2 rest = restPositions_[i];
        if (pivotAtBottom) rest.y -= size.y / 2;
        rect.SetAnchoredPosition(rest);
    }
}

void PlaceObject::ShowMoveIcon(bool show) {
    if (moveIconObject) moveIconObject->SetActive(show && static_cast<bool>(sprite_));
}

void PlaceObject::ResetMoveIcon() {
    RememberRest();
    if (moveIconTransform) {
        moveIconTransform->SetAnchoredPosition(moveRest_);
        moveIconTransform->SetLocalScale({1, 1});
    }
    for (std::size_t i = 0; i < moveIcons.size(); ++i) {
        if (moveIcons[i]) moveIcons[i]->GetRectTransform().SetAnchoredPosition(restPositions_[i]);
    }
    // The loop above removed the pivot shift; this applies it again.
    if (sprite_) UpdateMoveIconSize();
}

Rect PlaceObject::IconScreenRect() const {
    const RectTransform* icon = IconTransform();
    if (!icon) {
        const Vec2 p = GetTransform().WorldPosition();
        return {p.x, Canvas::ScreenSize().y - p.y, 0, 0};
    }
    const Rect world = icon->WorldRect();
    // World y grows upwards, so the top edge is flipped: on a screen 1000 high, an icon at y 100
    // with height 80 starts at 820.
    return {world.x, Canvas::ScreenSize().y - world.YMax(), world.w, world.h};
}

}  // namespace tt
