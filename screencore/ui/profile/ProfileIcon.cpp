/*
 * Shows one selectable avatar and reports its index on a click. The frame's active state is the
 * only record of the choice, so SetSelect and IsSelect both work on it.
 */
#include "screencore/ui/profile/ProfileIcon.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace tt {

void ProfileIcon::Describe(FieldTable<ProfileIcon>& t) {
    t.Field("image", &ProfileIcon::image);
    t.Field("selectFrame", &ProfileIcon::selectFrame);
}

void ProfileIcon::Start() {
    if (Button* button = GetGameObject().GetComponent<Button>())
        Connections().Add(button->onClick.Subscribe([this] { Press(); }));
}

void ProfileIcon::SetSprite(const Sprite& sprite) {
    if (image) image->SetSprite(sprite);
}

void ProfileIcon::SetSelect(bool isSelect) {
    if (selectFrame) selectFrame->SetActive(isSelect);
}

bool ProfileIcon::IsSelect() const {
    // Without a frame this is false even after SetSelect(true).
    return selectFrame && selectFrame->ActiveSelf();
}

void ProfileIcon::Press() {
    // Listeners run first: one that clears every frame would otherwise clear this one too.
    onSelect.Invoke(id_);
    SetSelect(true);
}

}  // namespace tt
