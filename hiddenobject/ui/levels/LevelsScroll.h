#pragma once
// The path of numbered levels on the home screen: a recycling list of level items around the
// current level, the highest number at the top, with a bar along the road that is filled up to
// the current level. Items come from a pool: made from `originItem` under the parking parent,
// moved under the list while shown, parked again when they scroll out.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/RecyclingList.h"
#include "hiddenobject/ui/levels/LevelPath.h"

namespace tt {

template <typename T>
class FieldTable;
class AssetDatabase;
class GamePlayer;
class HiddenGameEntity;
class LevelItem;
class RectTransform;
class ScrollRect;
class Template;

class LevelsScroll : public Component, public IListItemSource, public IListDataSource {
public:
    static void Describe(FieldTable<LevelsScroll>& table);

    void Construct(GamePlayer* player, AssetDatabase* assets);

    std::shared_ptr<const Template> originItem;
    GameObject* waitParent = nullptr;
    // Grows from the bottom of the view up to the current level's node.
    RectTransform* fillToLevel = nullptr;

    // The recycling list's sources.
    GameObject* GetItem(int index) override;
    void ReturnItem(GameObject* item) override;
    void ProvideData(GameObject* item, int index) override;
    // Bound to the list's scroll: the filled bar follows the current level.
    void OnScroll();

    const LevelPath::Window& Window() const { return window_; }
    LevelItem* CurrentLevelItem() const { return currentLevelItem_; }
    // The items in view, by list index.
    std::vector<LevelItem*> ShownItems() const;
    // Puts the current level in the middle of the view.
    void CenterOnCurrent();
    // Lists the levels around the current one again (after the level index jumped).
    void Rebuild();

protected:
    void Awake() override;
    void Start() override;
    // The cards at the window's bottom edge fade as they leave (after the frame's layout).
    void Update() override;

private:
    RecyclingList* List() const;
    ScrollRect* Scroll() const;

    GamePlayer* player_ = nullptr;
    AssetDatabase* assets_ = nullptr;
    HiddenGameEntity* flow_ = nullptr;
    LevelPath::Window window_;
    std::vector<GameObject*> pool_;
    LevelItem* currentLevelItem_ = nullptr;
};

}  // namespace tt
