/*
 * Shows the player's picture and name and refreshes both whenever onPlayerInfo fires. Construct
 * supplies the player, data and assets and must run before Start, which subscribes and draws the
 * first state. AvatarSprite is static and needs no component, so other code can turn an icon
 * number into a sprite by the same rule.
 */
#include "screencore/ui/profile/PlayerAvatar.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamecore/data/MainGameData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"

namespace tt {

void PlayerAvatar::Describe(FieldTable<PlayerAvatar>& t) {
    t.Field("icon", &PlayerAvatar::icon);
    t.Field("nameText", &PlayerAvatar::nameText);
    t.Field("disableOpenProfile", &PlayerAvatar::disableOpenProfile);
}

void PlayerAvatar::Construct(GamePlayer* player, MainGameData* data, AssetDatabase* assets) {
    player_ = player;
    data_ = data;
    assets_ = assets;
}

const Sprite* PlayerAvatar::AvatarSprite(MainGameData& data, AssetDatabase& assets, int id) {
    const std::vector<Sprite>* icons = nullptr;
    try {
        icons = &data.GetProfileIcons(assets);
    } catch (const std::exception& e) {
        log::Error("Profile icons: {}", e.what());
        return nullptr;
    }
    // An empty list has to leave here, as the remainder below would divide by zero.
    if (icons->empty()) return nullptr;
    // The id is widened before it is negated, because the smallest int has no positive
    // counterpart. With 5 icons, 12 and -7 both give index 2.
    const auto index = static_cast<std::size_t>(id < 0 ? -static_cast<long long>(id) : id) % icons->size();
    // The pointer leads into the data's own list, so it is valid only as long as that list is
    // unchanged.
    return &(*icons)[index];
}

void PlayerAvatar::Start() {
    if (Button* button = GetGameObject().GetComponent<Button>())
        Connections().Add(button->onClick.Subscribe([this] { Press(); }));
    if (player_) Connections().Add(player_->onPlayerInfo.Subscribe([this] { PlayerInfo(); }));
    // The event reports only later changes, so the current state is drawn once by hand.
    PlayerInfo();
}

void PlayerAvatar::PlayerInfo() {
    if (!player_) return;
    if (icon && data_ && assets_) {
        // Without a sprite the picture already shown stays, and the name below is still updated.
        if (const Sprite* sprite = AvatarSprite(*data_, *assets_, player_->IDIcon()))
            icon->SetSprite(*sprite);
    }
    if (nameText) nameText->SetText(player_->NamePlayer());
}

void PlayerAvatar::Press() {
    if (!disableOpenProfile) ScreenHelper::ShowScreen(ScreenCoreIdentificator::Profile);
}

}  // namespace tt
