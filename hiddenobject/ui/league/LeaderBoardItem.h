#pragma once
// One row of the league table: place, avatar (the profile avatar of the row's icon number when the
// table gives one, else a coloured disc with the name's initial), name and league stars. The
// player's own row comes from a template of its own and says so.
#include <string>

#include "engine/core/Component.h"
#include "gamecore/model/leaderboard/LeaderboardDataItem.h"

namespace tt {

template <typename T>
class FieldTable;
class Image;
class RectTransform;
class Text;
class Sprite;

class LeaderBoardItem : public Component {
public:
    static void Describe(FieldTable<LeaderBoardItem>& table);

    Text* placeText = nullptr;
    Text* nameText = nullptr;
    Text* starsText = nullptr;
    Text* initialText = nullptr;
    Image* avatar = nullptr;
    RectTransform* star = nullptr;  // where won stars fly to (the player's row)
    bool isPlayer = false;
    Image* avatarIcon = nullptr;  // optional: the avatar's picture over the disc

    void SetData(const LeaderboardDataItem& row);
    // Shows the avatar's picture in place of the initial (none: the initial stays).
    void SetAvatarSprite(const Sprite* sprite);
    // Changes only the place shown (the moving row counts through the places it passes).
    void SetVisualPlace(int place);

    int Place() const { return place_; }
    bool IsPlayer() const { return isPlayer; }
    const std::string& Name() const { return name_; }

    // The first character of a name (a whole UTF-8 sequence), upper case for Latin letters.
    static std::string Initial(const std::string& name);

private:
    int place_ = 0;
    std::string name_;
};

}  // namespace tt
