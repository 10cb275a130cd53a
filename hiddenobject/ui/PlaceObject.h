#pragma once
// One slot of the in-level screen's row. It shows the picture of the object it holds once that
// object has landed; a moving copy of the icon carries the content when the row regroups, merges
// or closes up. Object id and spawn id always describe the same object: they travel together.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace tt {

template <typename T>
class FieldTable;
class GameObject;
class Image;
class RectTransform;

class PlaceObject : public Component {
public:
    static constexpr int kEmpty = -1;
    static void Describe(FieldTable<PlaceObject>& table);

    // Images showing the content; the last one is the slot's icon.
    std::vector<Image*> icons;
    // Container of the icons, hidden while the slot is empty.
    GameObject* parentIcons = nullptr;
    // The moving copy of the icon (normally hidden) and its images.
    GameObject* moveIconObject = nullptr;
    RectTransform* moveIconTransform = nullptr;
    std::vector<Image*> moveIcons;

    int IdObject = kEmpty;
    int IdObjectSpawn = kEmpty;

    // Shows the sprite in every icon and moving icon; an empty sprite hides the icons.
    void SetIcon(const Sprite& sprite);
    void HideIcon();
    // Sizes the moving icons to the sprite's shape inside the icon's rectangle.
    void UpdateMoveIconSize();
    void ShowMoveIcon(bool show);
    // The moving copy back where it rests, unscaled.
    void ResetMoveIcon();

    Image* Icon() const { return icons.empty() ? nullptr : icons.back(); }
    RectTransform* IconTransform() const;
    GameObject* MoveIconObject() const { return moveIconObject; }
    RectTransform* MoveIconTransform() const { return moveIconTransform; }
    const Sprite& CurrentSprite() const { return sprite_; }
    bool IsEmpty() const { return IdObject == kEmpty; }
    // The icon's rectangle in screen pixels (origin top-left, y down).
    Rect IconScreenRect() const;

private:
    void RememberRest();

    Sprite sprite_;
    bool restKnown_ = false;
    Vec2 moveRest_;
    std::vector<Vec2> restPositions_;
};

}  // namespace tt
