/*
 * Fills one table row from a data record and chooses what stands for the avatar. SetData() writes
 * the texts, the name's initial and the disc colour, and SetAvatarSprite() swaps the initial for a
 * picture when there is one.
 */
#include "hiddenobject/ui/league/LeaderBoardItem.h"

#include <array>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tt {

namespace {
// Avatar discs by icon number, so that the same opponent keeps the same colour.
constexpr std::array<const char*, 8> kAvatarColors = {"#ff8a5b", "#5b9dff", "#8e6bff", "#2fbf71",
                                                      "#ff5b8d", "#f2b705", "#1fb5c9", "#b06bff"};
}  // namespace

void LeaderBoardItem::Describe(FieldTable<LeaderBoardItem>& t) {
    t.Field("placeText", &LeaderBoardItem::placeText);
    t.Field("nameText", &LeaderBoardItem::nameText);
    t.Field("starsText", &LeaderBoardItem::starsText);
    t.Field("avatarIcon", &LeaderBoardItem::avatarIcon);
    t.Field("initialText", &LeaderBoardItem::initialText);
    t.Field("avatar", &LeaderBoardItem::avatar);
    t.Field("isPlayer", &LeaderBoardItem::isPlayer);
    t.Field("star", &LeaderBoardItem::star);
}

// The lead byte gives the length of the UTF-8 sequence, so that a letter is not cut in half:
// "Élan" starts with 0xC3 and yields two bytes. An empty name yields "?".
std::string LeaderBoardItem::Initial(const std::string& name) {
    if (name.empty()) return "?";
    const auto lead = static_cast<unsigned char>(name[0]);
    std::size_t length = 1;
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    // The value passed to toupper() is unsigned here; a negative char would be undefined
    // behaviour.
    if (length == 1) return std::string(1, static_cast<char>(std::toupper(lead)));
    return name.substr(0, std::min(length, name.size()));
}

void LeaderBoardItem::SetData(const LeaderboardDataItem& row) {
    name_ = row.Name;
    SetVisualPlace(row.Place);
    if (nameText) nameText->SetText(row.Name);
    if (starsText) starsText->SetText(std::to_string(row.Stars));
    if (initialText) initialText->SetText(Initial(row.Name));
    // The player's disc keeps its template colour. For others the sign is dropped before the
    // remainder, so icon 11 and icon -3 both take colour 3.
    if (avatar && !isPlayer) {
        const std::size_t index =
            static_cast<std::size_t>(row.IdIcon < 0 ? -row.IdIcon : row.IdIcon) % kAvatarColors.size();
        const Color tone = Color::FromHex(kAvatarColors[index]);
        avatar->color = tone;
    }
}

void LeaderBoardItem::SetAvatarSprite(const Sprite* sprite) {
    if (!sprite || !avatarIcon) return;
    avatarIcon->SetSprite(*sprite);
    avatarIcon->GetGameObject().SetActive(true);
    if (initialText) initialText->GetGameObject().SetActive(false);
}

void LeaderBoardItem::SetVisualPlace(int place) {
    place_ = place;
    if (placeText) placeText->SetText(std::to_string(place));
}

}  // namespace tt
