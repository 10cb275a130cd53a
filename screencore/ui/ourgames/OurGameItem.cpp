/*
 * Fills one entry of the list from a GameLink and opens its address on a click. SetLink and
 * SetSprite are separate, so the name and address can be set long before the picture is there.
 */
#include "screencore/ui/ourgames/OurGameItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/UrlOpener.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamecore/data/GameLink.h"

namespace tt {

void OurGameItem::Describe(FieldTable<OurGameItem>& t) {
    t.Field("img", &OurGameItem::img);
    t.Field("nameText", &OurGameItem::nameText);
    t.Field("openUrl", &OurGameItem::openUrl);
}

void OurGameItem::Start() {
    if (Button* button = GetGameObject().GetComponent<Button>())
        Connections().Add(button->onClick.Subscribe([this] { Press(); }));
}

void OurGameItem::SetName(const std::string& name) {
    if (nameText) nameText->SetText(name);
}

void OurGameItem::SetSprite(const Sprite* sprite) {
    if (!sprite || !img) return;
    img->SetSprite(*sprite);
    // The colour is reset to opaque white with the sprite, so that a placeholder's tint doesn't
    // stay on the new picture.
    img->color = Color{255, 255, 255, 255};
}

void OurGameItem::SetLink(const GameLink& link) {
    SetName(link.name);
    openUrl = link.urlAndroid;
}

bool OurGameItem::Press() {
    // The address is checked before the opener, so a bad address is reported as such even where no
    // opener exists.
    if (!IsWebAddress(openUrl)) {
        log::Warning("Our games: \"{}\" is no web address; not opened", openUrl);
        return false;
    }
    if (!opener_) {
        log::Warning("Our games: nothing opens addresses here");
        return false;
    }
    return opener_->OpenUrl(openUrl);
}

}  // namespace tt
