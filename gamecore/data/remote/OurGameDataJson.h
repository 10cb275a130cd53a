#pragma once
#include "gamecore/data/impl/IOurGameData.h"
#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/data/remote/RemoteFields.h"

namespace tt {

// Remote twin of the our-games record (group "our_games").
class OurGameDataJson final : public BaseJsonValue, public IOurGameData {
public:
    using Source = IOurGameData;
    static const RemoteFields<OurGameDataJson>& Fields();

    std::string mainDescription;
    std::string mainGameImageUrl;
    GameLink mainItem;
    std::vector<GameLink> links;

    std::string MainGameImageUrl() const override { return mainGameImageUrl; }
    std::string MainDescription() const override { return mainDescription; }
    GameLink MainItem() const override { return mainItem; }
    const std::vector<GameLink>& Links() const override { return links; }
};

}  // namespace tt
