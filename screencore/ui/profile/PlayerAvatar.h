#pragma once
// The player's avatar (and, when the template gives a text, name) wherever the game shows it, kept
// up to date through the player's onPlayerInfo. A press opens the profile unless
// disableOpenProfile is set (the profile's own preview).
#include "engine/core/Component.h"

namespace tt {

template <typename T>
class FieldTable;
class AssetDatabase;
class GamePlayer;
class Image;
class MainGameData;
class Sprite;
class Text;

class PlayerAvatar : public Component {
public:
    static void Describe(FieldTable<PlayerAvatar>& table);

    void Construct(GamePlayer* player, MainGameData* data, AssetDatabase* assets);

    Image* icon = nullptr;
    Text* nameText = nullptr;  // optional
    bool disableOpenProfile = false;

    // Shows the player's current avatar and name.
    void PlayerInfo();
    void Press();

    // The avatar of index id among the profile icons, counted round the list for an index outside
    // it (the league's opponents have more icon numbers than there are avatars; a save may come
    // from a build with more avatars); none when there are no avatars.
    static const Sprite* AvatarSprite(MainGameData& data, AssetDatabase& assets, int id);

protected:
    void Start() override;

private:
    GamePlayer* player_ = nullptr;
    MainGameData* data_ = nullptr;
    AssetDatabase* assets_ = nullptr;
};

}  // namespace tt
