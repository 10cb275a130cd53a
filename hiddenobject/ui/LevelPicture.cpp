/*
 * Puts the picture of the current level on the image of its own object. Construct has to supply
 * the player and the assets before Start, which does all the work once and leaves the image alone
 * when something is missing.
 */
#include "hiddenobject/ui/LevelPicture.h"

#include <exception>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Image.h"
#include "gamecore/model/GamePlayer.h"
#include "hiddenobject/data/WorldData.h"
#include "hiddenobject/model/HiddenGameEntity.h"

namespace tt {

void LevelPicture::Describe(FieldTable<LevelPicture>&) {}

void LevelPicture::Construct(GamePlayer* player, AssetDatabase* assets) {
    player_ = player;
    assets_ = assets;
}

// Without a picture for the level the template's own image stays.
void LevelPicture::Start() {
    auto* image = GetGameObject().GetComponent<Image>();
    if (!image || !player_ || !assets_ || player_->GetList<HiddenGameEntity>().empty()) return;
    const HiddenGameEntity& flow = player_->GetOneEntity<HiddenGameEntity>();
    const WorldData& world = flow.CurrentWorld();
    if (world.levels.empty()) return;
    // The level index is mapped to a position in the world's list first, with the empty list
    // already ruled out above.
    const int index = flow.GetLevelIndexForArray(flow.LevelIndex(), static_cast<int>(world.levels.size()));
    // The icons are a separate list that may be shorter than the levels, hence its own bounds
    // check.
    if (index < 0 || index >= static_cast<int>(world.levelIcons.size())) return;
    const std::string& icon = world.levelIcons[static_cast<std::size_t>(index)];
    try {
        image->SetSprite(assets_->LoadSprite(icon));
    } catch (const std::exception& e) {
        log::Warning("Level picture {}: {}", icon, e.what());
    }
}

}  // namespace tt
