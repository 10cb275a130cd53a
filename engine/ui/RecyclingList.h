#pragma once
// A long list of equal rows in a ScrollRect that only keeps the rows in view (and one more on each
// side): rows scrolled out are handed back to the item source and reused for the rows scrolling in,
// so a list of thousands costs what a screenful does. The item source makes and takes back row
// objects; the data source fills a row for an index. Without sources, rows are made from
// `itemTemplate` and pooled, and the first Text of a row shows `itemText` with {0} the row number.
#include "engine/core/Component.h"
#include "engine/ui/ListWindow.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tt {

class GameObject;
class RectTransform;
class ScrollRect;
class Template;

class IListItemSource {
public:
    virtual ~IListItemSource() = default;
    virtual GameObject* GetItem(int index) = 0;
    virtual void ReturnItem(GameObject* item) = 0;
};

class IListDataSource {
public:
    virtual ~IListDataSource() = default;
    virtual void ProvideData(GameObject* item, int index) = 0;
};

class RecyclingList : public Component, public IListItemSource, public IListDataSource {
public:
    std::shared_ptr<const Template> itemTemplate;
    std::string itemText = "{0}";
    float itemSize = 100.0f;
    float spacing = 0.0f;
    float paddingStart = 0.0f, paddingEnd = 0.0f;
    int totalCount = 0;

    IListItemSource* itemSource = nullptr;  // this list's own pool when null
    IListDataSource* dataSource = nullptr;  // this list's own text filling when null

    // Builds the rows again with `startItem` at the top (its first row in view).
    void RefillCells(int startItem = 0);
    // Fills the rows in view again (the data changed).
    void RefreshCells();
    // Hands every row back and asks for them again where the list stands (a row's kind changed).
    void RebuildCells();
    void SetTotalCount(int count);
    void ScrollToCell(int index);
    // The rows that exist now, by index.
    const std::map<int, GameObject*>& Cells() const { return cells_; }
    // Rows the own pool has ever made (reuse keeps it near one screenful).
    int CreatedCount() const { return created_; }
    ListWindow Window() const;

    GameObject* GetItem(int index) override;
    void ReturnItem(GameObject* item) override;
    void ProvideData(GameObject* item, int index) override;

    // Brings the rows in line with the scroll position (LateUpdate and every scroll do it).
    void Sync();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    ScrollRect* Scroll() const;
    bool Vertical() const;
    float Offset() const;
    float ViewportSize() const;
    void PrepareContent();
    void Place(GameObject* item, int index);
    void ReturnAll();

    std::map<int, GameObject*> cells_;
    std::vector<GameObject*> pool_;
    int created_ = 0;
    bool filled_ = false;
};

}  // namespace tt
