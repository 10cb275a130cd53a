/*
 * Shows the league table as a recycling list and animates the player's row from one place to
 * another. The list asks GetItem() for a row object and ProvideData() for its content; between
 * them they go by moving_, the place where the player's row is drawn, and move_, the move being
 * shown. Both must therefore be set before the list is refilled or rebuilt. The player's row is a
 * single object kept in player_, while the other rows circulate through pool_. Construct() has to
 * come before Awake(), which takes the leaderboard from the player.
 */
#include "hiddenobject/ui/league/LeaderBoardScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/templates/FieldTable.h"
#include "engine/templates/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gamecore/flysystem/FlyPointDestination.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/sfx/ClipTypeReserved.h"
#include "hiddenobject/ui/league/LeaderBoardItem.h"
#include "screencore/ui/profile/PlayerAvatar.h"

namespace tt {

namespace {
constexpr float kLiftTime = 0.15f;    // the row rises over its neighbours before it moves
constexpr float kSlideTime = 0.12f;   // a passed row steps into the place the moving row left
constexpr float kScrollTime = 0.25f;  // bringing the player's row into view
}  // namespace

void LeaderBoardScroll::Describe(FieldTable<LeaderBoardScroll>& t) {
    t.Field("originItem", &LeaderBoardScroll::originItem);
    t.Field("playerItem", &LeaderBoardScroll::playerItem);
    t.Field("waitParent", &LeaderBoardScroll::waitParent);
}

void LeaderBoardScroll::Construct(GamePlayer* player, MainGameData* data, AssetDatabase* assets,
                                  AudioManager* audioManager) {
    gamePlayer_ = player;
    data_ = data;
    assets_ = assets;
    audioManager_ = audioManager;
}

RecyclingList* LeaderBoardScroll::List() const {
    return GetGameObject().GetComponent<RecyclingList>();
}

ScrollRect* LeaderBoardScroll::Scroll() const {
    return GetGameObject().GetComponent<ScrollRect>();
}

void LeaderBoardScroll::BlockInput(bool isBlock) {
    if (ScrollRect* scroll = Scroll()) scroll->BlockInput(isBlock);
}

// The list may start before this component does: the sources are in place from the start.
void LeaderBoardScroll::Awake() {
    if (gamePlayer_) {
        leaderboard_ = &gamePlayer_->GetOneEntity<LeaderBoardEntity>();
        Connections().Add(gamePlayer_->onPlayerInfo.Subscribe([this] { UpdatePlayerInfo(); }));
    }
    if (RecyclingList* list = List()) {
        list->itemSource = this;
        list->dataSource = this;
        list->totalCount = 0;  // nothing until the table is listed
    }
    if (playerItem) {
        player_ = MakeRow(*playerItem);
        if (player_) player_->isPlayer = true;
    } else {
        log::Error("League list on \"{}\" has no player row template", GetGameObject().Path());
    }
}

void LeaderBoardScroll::Start() {
    // A screen may already have positioned the table, and doing it again would stop a routine that
    // has started since.
    if (!isPositioned_) SetPositionToCurrentPlayer();
}

// A template without the component gives null, and the object made from it is destroyed rather
// than left in the scene.
LeaderBoardItem* LeaderBoardScroll::MakeRow(const Template& origin) {
    GameObject* object = origin.Instantiate(nullptr, waitParent ? waitParent : &GetGameObject());
    auto* row = object->GetComponent<LeaderBoardItem>();
    if (!row) {
        log::Error("League list on \"{}\": the row template has no LeaderBoardItem", GetGameObject().Path());
        GameObject::Destroy(object);
    }
    return row;
}

// Stops a running move and resets the scale it may have left at 1.04. Equal ends in move_ mean
// that no row is in motion.
void LeaderBoardScroll::SetPositionToCurrentPlayer() {
    RecyclingList* list = List();
    if (!list || !leaderboard_) return;
    isPositioned_ = true;
    StopAllRoutines();
    if (player_) player_->GetGameObject().GetTransform().SetLocalScale({1, 1});
    const int place = leaderboard_->PlacePlayer();
    move_ = {place, place};
    moving_ = place;
    list->SetTotalCount(static_cast<int>(leaderboard_->LeaderboardData().size()));
    list->RefillCells(LeagueRowMove::FirstRow(place));
}

// Fill() writes the league's place into the row; moving_ is put back afterwards so that the row
// keeps the place it is drawn at during a move.
void LeaderBoardScroll::UpdatePlayerInfo() {
    if (!player_ || !leaderboard_) return;
    Fill(*player_, leaderboard_->GetPlayerData());
    player_->SetVisualPlace(moving_);
}

RectTransform* LeaderBoardScroll::PlayerStar() const {
    return player_ ? player_->star : nullptr;
}

std::vector<LeaderBoardItem*> LeaderBoardScroll::ShownRows() const {
    std::vector<LeaderBoardItem*> rows;
    if (RecyclingList* list = List()) {
        for (const auto& [index, item] : list->Cells()) {
            if (auto* row = item->GetComponent<LeaderBoardItem>()) rows.push_back(row);
        }
    }
    return rows;
}

GameObject* LeaderBoardScroll::GetItem(int index) {
    // Indexes start at 0 and places at 1: with moving_ 5, index 4 gets the player's row.
    if (player_ && index + 1 == moving_) return &player_->GetGameObject();
    if (!pool_.empty()) {
        GameObject* item = pool_.back();
        pool_.pop_back();
        return item;
    }
    if (!originItem) {
        log::Error("League list on \"{}\" has no row template", GetGameObject().Path());
        return nullptr;
    }
    LeaderBoardItem* row = MakeRow(*originItem);
    if (!row) return nullptr;
    ++created_;
    return &row->GetGameObject();
}

void LeaderBoardScroll::ReturnItem(GameObject* item) {
    if (!item) return;
    item->SetActive(false);
    if (waitParent) item->SetParent(waitParent);
    // The player's row is not pooled, or GetItem() could hand it out for an opponent's place as
    // well.
    if (!player_ || item != &player_->GetGameObject()) pool_.push_back(item);
}

void LeaderBoardScroll::ProvideData(GameObject* item, int index) {
    auto* row = item ? item->GetComponent<LeaderBoardItem>() : nullptr;
    if (!row || !leaderboard_) return;
    if (row == player_) {
        UpdatePlayerInfo();
        // Drawn over the rows it passes.
        item->SetAsLastSibling();
        return;
    }
    const int place = index + 1;
    const auto& table = leaderboard_->LeaderboardData();
    const int shown = move_.RowAt(place, moving_);
    if (shown < 0 || shown >= static_cast<int>(table.size())) return;
    Fill(*row, table[static_cast<std::size_t>(shown)]);
    // Set after Fill(), which writes the place from the data: while a row is moving, the slot
    // drawn can differ from it.
    row->SetVisualPlace(place);
}

void LeaderBoardScroll::Fill(LeaderBoardItem& row, const LeaderboardDataItem& data) {
    row.SetData(data);
    if (data_ && assets_) row.SetAvatarSprite(PlayerAvatar::AvatarSprite(*data_, *assets_, data.IdIcon));
}

float LeaderBoardScroll::Offset() const {
    ScrollRect* scroll = Scroll();
    return scroll && scroll->content ? scroll->content->AnchoredPosition().y : 0.0f;
}

void LeaderBoardScroll::SetOffset(float offset) {
    ScrollRect* scroll = Scroll();
    if (!scroll || !scroll->content) return;
    // Ends leftover scrolling, which would pull the content off the offset set here; Sync() then
    // fits the cells to it in the same call.
    scroll->StopMovement();
    scroll->content->SetAnchoredPosition({scroll->content->AnchoredPosition().x, offset});
    if (RecyclingList* list = List()) list->Sync();
}

// Distance from the content's top, growing downwards; slots may be fractional. With padStart 10
// and a step of 100, slot 2.5 lies at 260.
float LeaderBoardScroll::SlotTop(float slot) const {
    const RecyclingList* list = List();
    if (!list) return 0;
    const ListWindow w = list->Window();
    return w.padStart + slot * w.Step();
}

float LeaderBoardScroll::OffsetKeeping(float slot) const {
    const RecyclingList* list = List();
    ScrollRect* scroll = Scroll();
    if (!list || !scroll) return 0;
    const ListWindow w = list->Window();
    const float view = scroll->ViewBounds().h;
    return LeagueRowMove::KeepInView(Offset(), SlotTop(slot), w.itemSize, w.Step(), view, w.MaxOffset(view));
}

RoutineHandle LeaderBoardScroll::ScrollToPlayer() {
    return StartRoutine(ScrollTo(OffsetKeeping(static_cast<float>(moving_ - 1)), kScrollTime));
}

Routine LeaderBoardScroll::ScrollTo(float offset, float seconds) {
    const float start = Offset();
    if (std::abs(offset - start) < 0.5f) co_return;
    for (float t = 0; t < seconds; t += Time::DeltaTime()) {
        SetOffset(start + (offset - start) * EvaluateEase(Ease::OutCubic, t / seconds));
        co_await NextFrame();
    }
    // The loop ends before it reaches the full time, so the exact target is set last.
    SetOffset(offset);
}

RoutineHandle LeaderBoardScroll::StartChangePlace() {
    if (!leaderboard_ || !player_) return {};
    // A move still under way goes on from the place its row shows.
    StopAllRoutines();
    player_->GetGameObject().GetTransform().SetLocalScale({1, 1});
    const LeagueRowMove move{moving_, leaderboard_->PlacePlayer()};
    if (!move.IsMove()) {
        // The place is unchanged, but the stars may not be, so the row is still refilled.
        UpdatePlayerInfo();
        return {};
    }
    return StartRoutine(Move(move));
}

// The row flies to a point at its new place at an even speed, the list keeping it in view; the
// place it shows and the rows around it follow where it is.
Routine LeaderBoardScroll::Move(LeagueRowMove move) {
    RecyclingList* list = List();
    FlyPointDestination* destination = Destination();
    if (!list || !player_ || !destination) co_return;
    // The same picture as before, now drawn by the move's rules.
    move_ = move;
    moving_ = move.from;
    list->RebuildCells();
    co_await ScrollTo(OffsetKeeping(static_cast<float>(move.from - 1)), kScrollTime);
    Transform& lifted = player_->GetGameObject().GetTransform();
    Tweens::Scale(lifted, {1.04f, 1.04f}, kLiftTime);
    co_await Seconds(kLiftTime);

    auto& rect = static_cast<RectTransform&>(player_->GetGameObject().GetTransform());
    auto& point = static_cast<RectTransform&>(destination->GetGameObject().GetTransform());
    // Anchored y runs upwards, hence the minus: for place 3 with padStart 10 and a step of 100,
    // slot 2 has its top at 210 and y is -210.
    point.SetAnchoredPosition({rect.AnchoredPosition().x, -SlotTop(static_cast<float>(move.to - 1))});
    const Vec2 from = rect.WorldPosition(), to = point.WorldPosition();
    // Distance over time gives the even speed: 600 units in 1.5 seconds is 400 a second.
    destination->speed = std::hypot(to.x - from.x, to.y - from.y) / move.Duration();
    int sliding = -1;  // the list index of the row that was passed last, stepping aside
    float slideFrom = 0, slideTime = 0;
    // The captured references stay valid because this coroutine is suspended, with its locals
    // alive, until the flight ends.
    const auto follow = [&](float) {
        const float slot = SlotOf(rect);
        const int place = move.PlaceOver(slot);
        if (place != moving_) {
            // Taken before moving_ changes: the passed row goes to the slot the player leaves.
            // Moving from place 8 to 7, the row at slot 6 slides down to slot 7.
            sliding = moving_ - 1;
            slideFrom = SlotTop(static_cast<float>(place - 1));
            slideTime = 0;
            // GetItem() and ProvideData() read this during RebuildCells(), so it has to change
            // first.
            moving_ = place;
            // The rebuilt list puts the row at its slot: it goes on from where it is.
            const Vec2 at = rect.AnchoredPosition();
            list->RebuildCells();
            rect.SetAnchoredPosition(at);
            if (audioManager_) audioManager_->PlayClip(ClipTypeReserved::TickLeaderboardReserverd, 0, true);
        }
        // SetOffset() syncs the list, which may put the row back at its slot, so the flown
        // position is saved and restored.
        const Vec2 at = rect.AnchoredPosition();
        SetOffset(OffsetKeeping(slot));
        rect.SetAnchoredPosition(at);
        // Over the rows it passes, also over rows that have just scrolled in.
        player_->GetGameObject().SetAsLastSibling();
        // The passed row may have scrolled out, and then it has no cell to move.
        if (sliding >= 0 && list->Cells().count(sliding)) {
            slideTime += Time::DeltaTime();
            const float k = EvaluateEase(Ease::OutQuad, std::min(slideTime / kSlideTime, 1.0f));
            auto& passed = static_cast<RectTransform&>(list->Cells().at(sliding)->GetTransform());
            const float top = slideFrom + (SlotTop(static_cast<float>(sliding)) - slideFrom) * k;
            passed.SetAnchoredPosition({passed.AnchoredPosition().x, -top});
        }
    };
    co_await destination->FlyRoutine(rect, nullptr, follow);
    if (audioManager_) audioManager_->StopPlay(0);
    // Both ends become the new place, so the rebuilt list draws a resting table with the row in
    // its slot, whatever the last step of the flight left.
    move_ = {move.to, move.to};
    moving_ = move.to;
    list->RebuildCells();
    Tweens::Scale(lifted, {1, 1}, kLiftTime);
    co_await Seconds(kLiftTime);
}

FlyPointDestination* LeaderBoardScroll::Destination() {
    ScrollRect* scroll = Scroll();
    if (!scroll || !scroll->content) return nullptr;
    // Made on first use and kept for later moves. As a child of the content it scrolls with the
    // rows, so the target stays at its slot while the list moves.
    if (!destination_) {
        // A point at the rows' anchors, so that its position is a resting row's.
        GameObject* point = GameObject::Create("Destination", &scroll->content->GetGameObject());
        auto& rect = point->UseTransform<RectTransform>();
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({0, 0});
        destination_ = &point->AddComponent<FlyPointDestination>();
    }
    return destination_;
}

// Inverse of SlotTop(): an anchored y of -260 with padStart 10 and a step of 100 gives slot 2.5.
// Move() uses the fraction to find which place the row is over.
float LeaderBoardScroll::SlotOf(const RectTransform& row) const {
    const RecyclingList* list = List();
    if (!list) return 0;
    const ListWindow w = list->Window();
    return (-row.AnchoredPosition().y - w.padStart) / w.Step();
}

}  // namespace tt
