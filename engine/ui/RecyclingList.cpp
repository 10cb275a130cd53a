/*
 * Keeps a map from row index to row object in step with how far the content has scrolled. Sync
 * does the main work: it gets the visible index range from Window(), hands rows outside it to the
 * item source, then fetches, places and fills the missing ones. It does nothing until RefillCells
 * has set filled_, which Start does if no caller did so earlier. The other public operations
 * change the content's length, its position or the set of rows, and then let Sync repair the
 * result.
 */
#include "engine/ui/RecyclingList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>

namespace tt {

// Without a ScrollRect here nothing is subscribed, but LateUpdate still syncs each frame and looks
// the component up again.
void RecyclingList::Awake() {
    if (ScrollRect* scroll = Scroll())
        Connections().Add(scroll->onValueChanged.Subscribe([this](Vec2) { Sync(); }));
}

void RecyclingList::Start() {
    // A RefillCells call made before Start has already chosen a first row, and filling again from
    // 0 would lose it.
    if (!filled_) RefillCells(0);
}

void RecyclingList::LateUpdate() {
    Sync();
}

ScrollRect* RecyclingList::Scroll() const {
    return GetGameObject().GetComponent<ScrollRect>();
}

bool RecyclingList::Vertical() const {
    const ScrollRect* scroll = Scroll();
    // Vertical wins whenever the choice is unclear: no ScrollRect, both axes on or both off. Only
    // a purely horizontal view lays rows out sideways.
    return scroll == nullptr || scroll->vertical || !scroll->horizontal;
}

ListWindow RecyclingList::Window() const {
    ListWindow w;
    w.count = totalCount;
    w.itemSize = itemSize;
    w.spacing = spacing;
    w.padStart = paddingStart;
    w.padEnd = paddingEnd;
    return w;
}

float RecyclingList::Offset() const {
    const ScrollRect* scroll = Scroll();
    if (scroll == nullptr || scroll->content == nullptr) return 0;
    // The content hangs from the view's top (or left) edge; scrolling moves it up (or left).
    const Vec2 p = scroll->content->AnchoredPosition();
    // The sign flip makes the offset grow as the list advances on either axis: content at y = 250,
    // or at x = -250, gives 250.
    return Vertical() ? p.y : -p.x;
}

float RecyclingList::ViewportSize() const {
    const ScrollRect* scroll = Scroll();
    if (scroll == nullptr) return 0;
    const Rect v = scroll->ViewBounds();
    return Vertical() ? v.h : v.w;
}

void RecyclingList::PrepareContent() {
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr || scroll->content == nullptr) return;
    RectTransform& content = *scroll->content;
    const float length = Window().ContentSize();
    if (Vertical()) {
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        // Only the scrolling axis gets the list's length; the size across it keeps whatever was
        // set before.
        content.SetSizeDelta({content.SizeDelta().x, length});
    } else {
        content.SetAnchors({0, 0}, {0, 1});
        content.SetPivot({0, 0.5f});
        content.SetSizeDelta({length, content.SizeDelta().y});
    }
}

void RecyclingList::Place(GameObject* item, int index) {
    RectTransform& r = item->UseTransform<RectTransform>();
    const float start = Window().ItemStart(index);
    if (Vertical()) {
        r.SetAnchors({0, 1}, {1, 1});
        r.SetPivot({0.5f, 1});
        r.SetSizeDelta({0, itemSize});
        // Rows are pinned to the content's top edge and y points up, so a row that starts 220
        // along the list sits at y = -220. Sideways the same row sits at x = 220.
        r.SetAnchoredPosition({0, -start});
    } else {
        r.SetAnchors({0, 0}, {0, 1});
        r.SetPivot({0, 0.5f});
        r.SetSizeDelta({itemSize, 0});
        r.SetAnchoredPosition({start, 0});
    }
}

void RecyclingList::Sync() {
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr || scroll->content == nullptr || !filled_) return;
    const ListRange visible = Window().Visible(Offset(), ViewportSize(), 1);
    IListItemSource& source = itemSource ? *itemSource : *this;
    IListDataSource& data = dataSource ? *dataSource : *this;
    // Rows leave before new ones are requested, so the pool can hand the same objects out again in
    // this pass instead of instantiating more.
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (visible.Contains(it->first)) {
            ++it;
            continue;
        }
        GameObject* item = it->second;
        it = cells_.erase(it);
        source.ReturnItem(item);
    }
    if (visible.Empty()) return;
    for (int i = visible.first; i <= visible.last; ++i) {
        if (cells_.count(i)) continue;
        GameObject* item = source.GetItem(i);
        // A null row is not stored, so its index stays missing and is asked for again at the next
        // Sync.
        if (item == nullptr) continue;
        if (item->Parent() != &scroll->content->GetGameObject())
            item->SetParent(&scroll->content->GetGameObject());
        item->SetActive(true);
        Place(item, i);
        // The row is recorded before it is filled, so a data source that reads Cells() already
        // finds it there.
        cells_[i] = item;
        data.ProvideData(item, i);
    }
}

void RecyclingList::ReturnAll() {
    IListItemSource& source = itemSource ? *itemSource : *this;
    // The map is emptied before the first ReturnItem call, so an item source that looks at Cells()
    // meanwhile sees no row that is on its way out.
    const auto cells = std::move(cells_);
    cells_.clear();
    for (const auto& [index, item] : cells) source.ReturnItem(item);
}

// The order matters: filled_ first, or Sync would return early; the content's length before its
// position; the position before Sync, which reads it to pick the rows. Every row is handed back
// first, so all the visible ones are filled afresh.
void RecyclingList::RefillCells(int startItem) {
    filled_ = true;
    ReturnAll();
    PrepareContent();
    ScrollRect* scroll = Scroll();
    if (scroll != nullptr && scroll->content != nullptr) {
        scroll->StopMovement();
        const float offset = Window().OffsetFor(startItem, ViewportSize());
        const Vec2 p = scroll->content->AnchoredPosition();
        // This is the inverse of Offset(): 300 along the list is written as y = 300 or x = -300.
        scroll->content->SetAnchoredPosition(Vertical() ? Vec2{p.x, offset} : Vec2{-offset, p.y});
    }
    Sync();
}

void RecyclingList::RefreshCells() {
    IListDataSource& data = dataSource ? *dataSource : *this;
    // Rows are neither moved nor requested again. The loop walks cells_ itself, so ProvideData
    // must not call anything that adds or drops rows.
    for (const auto& [index, item] : cells_) data.ProvideData(item, index);
}

void RecyclingList::RebuildCells() {
    ReturnAll();
    Sync();
}

// A negative count becomes 0. Going from 10 rows to 6 hands back those with index 6 and up, while
// rows 0 to 5 stay as they are and are not filled again.
void RecyclingList::SetTotalCount(int count) {
    totalCount = std::max(0, count);
    PrepareContent();
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (it->first < totalCount) {
            ++it;
            continue;
        }
        GameObject* item = it->second;
        it = cells_.erase(it);
        (itemSource ? *itemSource : static_cast<IListItemSource&>(*this)).ReturnItem(item);
    }
    Sync();
}

void RecyclingList::ScrollToCell(int index) {
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr || scroll->content == nullptr) return;
    // A fling still running would carry the list away from the chosen row in the following frames.
    scroll->StopMovement();
    const float offset = Window().OffsetFor(index, ViewportSize());
    const Vec2 p = scroll->content->AnchoredPosition();
    scroll->content->SetAnchoredPosition(Vertical() ? Vec2{p.x, offset} : Vec2{-offset, p.y});
    Sync();
}

// The index is ignored because rows are interchangeable here. A pooled row comes out still
// inactive, and Sync activates it.
GameObject* RecyclingList::GetItem(int) {
    if (!pool_.empty()) {
        GameObject* item = pool_.back();
        pool_.pop_back();
        return item;
    }
    if (!itemTemplate) {
        log::Error("recycling list on \"{}\" has no item template and no item source",
                   GetGameObject().Path());
        return nullptr;
    }
    ScrollRect* scroll = Scroll();
    GameObject* parent = scroll && scroll->content ? &scroll->content->GetGameObject() : &GetGameObject();
    ++created_;
    return itemTemplate->Instantiate(nullptr, parent);
}

void RecyclingList::ReturnItem(GameObject* item) {
    item->SetActive(false);
    pool_.push_back(item);
}

void RecyclingList::ProvideData(GameObject* item, int index) {
    Text* text = item->GetComponentInChildren<Text>();
    if (text == nullptr) return;
    try {
        // Row numbers count from 1, so index 4 with "{0}" shows "5". The pattern is parsed at run
        // time, and one that fmt rejects is shown as it stands.
        text->SetText(fmt::format(fmt::runtime(itemText), index + 1));
    } catch (const fmt::format_error&) {
        text->SetText(itemText);
    }
}

}  // namespace tt
