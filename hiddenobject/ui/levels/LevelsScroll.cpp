/*
 * Drives the scrolling level path: it is both the item source and the data source of the
 * RecyclingList on its own object. Awake connects the sources and events; Start and each change of
 * world rebuild the list and centre it on the current level. The list asks for items, which come
 * from a pool or the template, and has them filled through LevelPath::Describe. Scrolling resizes
 * the progress bar, and Update fades the pictures near the bottom edge.
 */
#include "hiddenobject/ui/levels/LevelsScroll.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/templates/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gamecore/model/GamePlayer.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/levels/LevelItem.h"

namespace tt {

void LevelsScroll::Describe(FieldTable<LevelsScroll>& t) {
    t.Field("originItem", &LevelsScroll::originItem);
    t.Field("waitParent", &LevelsScroll::waitParent);
    t.Field("fillToLevel", &LevelsScroll::fillToLevel);
}

// Awake reads the player to find the flow, so this has to be called before it.
void LevelsScroll::Construct(GamePlayer* player, AssetDatabase* assets) {
    player_ = player;
    assets_ = assets;
}

// Looked up anew on each call and null when the object has no such component, so callers check the
// result.
RecyclingList* LevelsScroll::List() const {
    return GetGameObject().GetComponent<RecyclingList>();
}
ScrollRect* LevelsScroll::Scroll() const {
    return GetGameObject().GetComponent<ScrollRect>();
}

// The list may start before this component does: the sources are in place from the start.
void LevelsScroll::Awake() {
    if (player_) {
        const auto flows = player_->GetList<HiddenGameEntity>();
        flow_ = flows.empty() ? nullptr : flows.front();
    }
    window_ = LevelPath::WindowFor(flow_ ? flow_->LevelIndex() : 0);
    if (RecyclingList* list = List()) {
        list->itemSource = this;
        list->dataSource = this;
        // Without a flow there is nothing to describe, so the list is told it has no items.
        list->totalCount = flow_ ? window_.count : 0;
    }
    if (ScrollRect* scroll = Scroll())
        Connections().Add(scroll->onValueChanged.Subscribe([this](Vec2) { OnScroll(); }));
    if (flow_) Connections().Add(flow_->onChangeWorld.Subscribe([this] { Rebuild(); }));
}

void LevelsScroll::Start() {
    Rebuild();
}

void LevelsScroll::Update() {
    const auto* window = dynamic_cast<const RectTransform*>(&GetGameObject().GetTransform());
    if (!window) return;
    // Taken in world space, the same space as the card corners that FadeAtBottom measures.
    const float bottom = window->WorldRect().y;
    for (LevelItem* item : ShownItems()) item->FadeAtBottom(bottom);
}

void LevelsScroll::Rebuild() {
    RecyclingList* list = List();
    if (!list || !flow_) return;
    // The window is renewed before the refill, because ProvideData turns list indices into level
    // numbers through it.
    window_ = LevelPath::WindowFor(flow_->LevelIndex());
    list->SetTotalCount(window_.count);
    list->RefillCells(window_.startItem);
    CenterOnCurrent();
}

void LevelsScroll::CenterOnCurrent() {
    RecyclingList* list = List();
    ScrollRect* scroll = Scroll();
    if (!list || !scroll || !scroll->content || !flow_) return;
    const ListWindow w = list->Window();
    const float view = scroll->ViewBounds().h;
    const int current = window_.ItemOfNumber(flow_->LevelIndex() + 1);
    // Puts the item's middle at the middle of the view: start 900, size 100 and view 600 give 900
    // + 50 - 300 = 650. The clamp keeps levels near either end from scrolling past the content.
    const float offset =
        std::clamp(w.ItemStart(current) + w.itemSize / 2 - view / 2, 0.0f, w.MaxOffset(view));
    // Movement left over from a drag would carry the content away from the new position.
    scroll->StopMovement();
    const Vec2 p = scroll->content->AnchoredPosition();
    scroll->content->SetAnchoredPosition({p.x, offset});
    // The content was moved directly, so the list is synced to the new offset and the bar is
    // updated by hand.
    list->Sync();
    OnScroll();
}

// The index is not used: items are interchangeable until ProvideData fills them. Parked items are
// used before a new one is made.
GameObject* LevelsScroll::GetItem(int) {
    GameObject* item = nullptr;
    if (!pool_.empty()) {
        item = pool_.back();
        pool_.pop_back();
    } else if (originItem) {
        item = originItem->Instantiate(nullptr, waitParent ? waitParent : &GetGameObject());
    } else {
        log::Error("Level path on \"{}\" has no item template", GetGameObject().Path());
        return nullptr;
    }
    ScrollRect* scroll = Scroll();
    // Parked items may sit under `waitParent`, so each item is moved under the scroll content
    // before it is handed out.
    if (scroll && scroll->content) item->SetParent(&scroll->content->GetGameObject());
    return item;
}

void LevelsScroll::ReturnItem(GameObject* item) {
    if (!item) return;
    // A parked item no longer shows the current level, so the pointer must not stay on it.
    if (currentLevelItem_ && &currentLevelItem_->GetGameObject() == item) currentLevelItem_ = nullptr;
    item->SetActive(false);
    // Without a `waitParent` the item stays under its present parent, switched off.
    if (waitParent) item->SetParent(waitParent);
    pool_.push_back(item);
}

void LevelsScroll::ProvideData(GameObject* item, int index) {
    LevelItem* level = item ? item->GetComponent<LevelItem>() : nullptr;
    if (!level || !flow_ || !player_) return;
    // The player is passed as the currency source from which the stars are read.
    const LevelNode node = LevelPath::Describe(*flow_, *player_, window_.NumberOfItem(index));
    level->Show(node, assets_);
    if (node.number == flow_->LevelIndex() + 1) {
        currentLevelItem_ = level;
    } else if (currentLevelItem_ == level) {
        // This item showed the current level before and has been refilled with another one, so the
        // mark is dropped.
        currentLevelItem_ = nullptr;
    }
}

// Built from the list's live cells on each call, so pooled items are not included.
std::vector<LevelItem*> LevelsScroll::ShownItems() const {
    std::vector<LevelItem*> shown;
    if (RecyclingList* list = List()) {
        for (const auto& [index, item] : list->Cells()) {
            if (LevelItem* level = item->GetComponent<LevelItem>()) shown.push_back(level);
        }
    }
    return shown;
}

// The bar's top is the current level's centre in the view (from the bottom), worked out from the
// list's arithmetic so it stays right while that item is scrolled out and parked.
void LevelsScroll::OnScroll() {
    RecyclingList* list = List();
    ScrollRect* scroll = Scroll();
    if (!fillToLevel || !list || !scroll || !scroll->content || !flow_) return;
    const ListWindow w = list->Window();
    const float view = scroll->ViewBounds().h;
    const int current = window_.ItemOfNumber(flow_->LevelIndex() + 1);
    const float offset = scroll->content->AnchoredPosition().y;
    // With view 600, item middle 950 and offset 650 the height is 600 - 950 + 650 = 300, half the
    // view. Scrolling further raises the offset and the bar with it.
    const float centre = view - (w.ItemStart(current) + w.itemSize / 2) + offset;
    // The bar may reach 500 above the view while the current level is scrolled out over the top;
    // below the bottom edge it stops at 0 and never turns negative.
    const float height = std::clamp(centre, 0.0f, view + 500.0f);
    fillToLevel->SetSizeDelta({fillToLevel->SizeDelta().x, height});
}

}  // namespace tt
