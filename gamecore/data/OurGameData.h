#pragma once
#include "gamecore/data/impl/IOurGameData.h"

namespace tt {

// Packaged our-games record (assets/data/our_games.json).
class OurGameData final : public IOurGameData {
public:
    std::string mainGameImageUrl;
    std::string mainDescription;
    GameLink mainItem;
    std::vector<GameLink> links;
    bool isDisableAccept = false;

    std::string MainGameImageUrl() const override { return mainGameImageUrl; }
    std::string MainDescription() const override { return mainDescription; }
    GameLink MainItem() const override { return mainItem; }
    const std::vector<GameLink>& Links() const override { return links; }
    bool IsDisableAccept() const override { return isDisableAccept; }
};

template <typename V>
void VisitFields(V& v, OurGameData& r) {
    v("mainGameImageUrl", r.mainGameImageUrl);
    v("mainDescription", r.mainDescription);
    v("mainItem", r.mainItem);
    v("links", r.links);
    v("isDisableAccept", r.isDisableAccept);
}

}  // namespace tt
