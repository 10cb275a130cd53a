/*
 * Builds a short window of league rows from templates and can then slide the player's row in from
 * an earlier place. Show clears the old rows, picks the window, fills and places each row and
 * remembers the player's one. MovePlayer works on what Show left behind (the rows, the window
 * start, the player's place), so it has to come after Show.
 */
#include "hiddenobject/ui/league/LeagueTable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/templates/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "hiddenobject/ui/league/LeaderBoardItem.h"
#include "screencore/ui/profile/PlayerAvatar.h"

namespace tt {

void LeagueTable::Describe(FieldTable<LeagueTable>& t) {
    t.Field("rowTemplate", &LeagueTable::rowTemplate);
    t.Field("playerRowTemplate", &LeagueTable::playerRowTemplate);
    t.Field("rowsParent", &LeagueTable::rowsParent);
    t.Field("visibleRows", &LeagueTable::visibleRows);
    t.Field("rowStep", &LeagueTable::rowStep);
}

// The window puts `visible / 2` rows above the player, then is pushed back inside the table. With
// 30 rows and 7 visible, place 12 gives 12 - 1 - 3 = 8, so rows 8 to 14 show and the player is the
// middle one; place 30 gives 26, clamped to 23, and place 2 gives -2, clamped to 0.
int LeagueTable::FirstRow(int rowCount, int playerPlace, int visible) {
    if (visible <= 0 || rowCount <= visible) return 0;
    const int centred = playerPlace - 1 - visible / 2;
    return std::clamp(centred, 0, rowCount - visible);
}

void LeagueTable::Clear() {
    for (LeaderBoardItem* row : rows_) {
        // Gone from view at once; destroyed at the end of the frame.
        row->GetGameObject().SetActive(false);
        GameObject::Destroy(&row->GetGameObject());
    }
    // Both are dropped along with the objects: Show can return before it finds a new player row,
    // and MovePlayer must then see null, not a destroyed row.
    rows_.clear();
    playerRow_ = nullptr;
}

void LeagueTable::Show(const std::vector<LeaderboardDataItem>& rows, int playerPlace) {
    Clear();
    playerPlace_ = playerPlace;
    const int count = static_cast<int>(rows.size());
    firstRow_ = FirstRow(count, playerPlace, visibleRows);
    // A negative `visibleRows` counts as 0 here, so the loop below makes no rows.
    const int last = std::min(count, firstRow_ + std::max(visibleRows, 0));
    GameObject* parent = rowsParent ? &rowsParent->GetGameObject() : &GetGameObject();
    LeaderBoardItem* player = nullptr;
    for (int i = firstRow_; i < last; ++i) {
        const bool isPlayer = i + 1 == playerPlace;
        // Without a player template of its own, the player's row is made from the common one.
        const Template* origin = isPlayer && playerRowTemplate ? playerRowTemplate.get() : rowTemplate.get();
        if (!origin) {
            log::Error("League table on \"{}\" has no row template", GetGameObject().Path());
            return;
        }
        GameObject* object = origin->Instantiate(nullptr, parent);
        auto* item = object->GetComponent<LeaderBoardItem>();
        if (!item) {
            log::Error("League table on \"{}\": the row template has no LeaderBoardItem",
                       GetGameObject().Path());
            GameObject::Destroy(object);
            return;
        }
        // A template that already marks its item as the player's keeps that mark.
        item->isPlayer = item->isPlayer || isPlayer;
        item->SetData(rows[static_cast<std::size_t>(i)]);
        if (data_ && assets_)
            item->SetAvatarSprite(
                PlayerAvatar::AvatarSprite(*data_, *assets_, rows[static_cast<std::size_t>(i)].IdIcon));
        static_cast<RectTransform&>(object->GetTransform()).SetAnchoredPosition({0, SlotY(i - firstRow_)});
        // Switched on last, once data, avatar and position are set.
        object->SetActive(true);
        rows_.push_back(item);
        if (isPlayer) player = item;
    }
    // The player's row is drawn over its neighbours while it moves.
    if (player) {
        // This changes the drawing order only; `rows_` stays in table order.
        player->GetGameObject().SetAsLastSibling();
        playerRow_ = player;
    }
}

void LeagueTable::MovePlayer(int fromPlace, float duration) {
    if (!playerRow_ || fromPlace == playerPlace_) return;
    auto& rect = static_cast<RectTransform&>(playerRow_->GetGameObject().GetTransform());
    // The row's position from Show is the end of the slide, so it has to be read before the row is
    // moved to its start.
    const Vec2 to = rect.AnchoredPosition();
    const int shown = static_cast<int>(rows_.size());
    // A start outside the window becomes the slot just above or just below it. With a first row of
    // 8 and 7 rows shown, place 20 gives slot 11, clamped to 7, one step under the last row.
    const int fromSlot = std::clamp(fromPlace - 1 - firstRow_, -1, shown);
    rect.SetAnchoredPosition({to.x, SlotY(fromSlot)});
    Tweens::AnchoredPosition(rect, to, duration).SetEase(Ease::InOutCubic);
    LeaderBoardItem* row = playerRow_;
    row->SetVisualPlace(fromPlace);
    const int target = playerPlace_;
    Tween counter = Tweens::Value<float>(
        static_cast<float>(fromPlace), static_cast<float>(target), duration,
        [row](const float& place) { row->SetVisualPlace(static_cast<int>(std::lround(place))); });
    // The callback holds a plain pointer to the row, so the counter is tied to the row's object,
    // which Clear may destroy during the count.
    Tweens::LinkTo(counter, row->GetGameObject());
}

}  // namespace tt
