#include "hiddenobject/installer/PlayerDefaultGenerator.h"

#include <memory>
#include <vector>

#include "gamecore/data/impl/IBeginValues.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/bonus/BonusEntity.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/model/notifications/NotificationEntity.h"
#include "gamecore/model/offer/OfferEntity.h"
#include "gamecore/model/settings/SettingsEntity.h"
#include "gamecore/model/tutorial/TutorialEntity.h"
#include "gamecore/saves/SaveWorker.h"
#include "gamecore/tutorial/GameTutorialGraphData.h"
#include "hiddenobject/data/MainData.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/model/enums/PlaceAds.h"

namespace tt {

void PlayerDefaultGenerator::Generate(GamePlayer& player) {
    // The save worker: groups "player" and "tick_3344" come first in the file.
    player.InitSaveWorker(saveWorkers_.Create(PlayerPrefix));
    AddedTestCurrency(player);
    player.InitAnalytics(data_.Analytics());

    // Each entity is followed in the file by the processor it creates.
    player.AddEntity(std::make_unique<SettingsEntity>());
    // One tutorial entity per tutorial graph, in the data's order.
    for (const auto& graph : data_.tutorials) player.AddEntity(GameEntity::Create<TutorialEntity>(*graph));
    player.AddEntity(GameEntity::Create<BonusEntity>(*data_.GetBonusData()));
    player.AddEntity(GameEntity::Create<HiddenGameEntity>(*data_.GetHiddenGameData()));
    auto ads = GameEntity::Create<AdsEntity>(*data_.GetAdsData());
    ads->SetTypePlace(&PlaceAdsName);
    player.AddEntity(std::move(ads));
    player.AddEntity(GameEntity::Create<LeaderBoardEntity>(*data_.GetLeaderboard()));
    // The notification service finds its records in the player.
    player.AddEntity(GameEntity::Create<NotificationEntity>(*data_.GetNotificationData()));
    // One sale per offer record; each runs once for its time and ends for good.
    for (const auto& offer : data_.GetOffers()) player.AddEntity(GameEntity::Create<OfferEntity>(*offer));
}

void PlayerDefaultGenerator::AddedTestCurrency(GamePlayer& player) {
    auto controller = std::make_unique<CurrencyController>(
        std::vector<EnumID>(std::begin(CurrencyTypeReserved::All), std::end(CurrencyTypeReserved::All)));
    player.GetSaveWorker().AddSaveable(*controller);
    // A restored save replaces these; they survive only in a first run.
    controller->SetLockAddLast(true);
    for (const CurrencyValueDescription& begin : data_.GetBeginCurrencyValue()->CurrencyValues()) {
        controller->Add(mpz_class(static_cast<long>(begin.value)), begin.currencyType,
                        CurrencyController::PlainLevel);
    }
    controller->SetLockAddLast(false);
    player.SetCurrencyController(std::move(controller));
}

std::string PlayerDefaultGenerator::PlaceAdsName(EnumID place) {
    if (place == PlaceAds::TimeAdd) return "TimeAdd";
    return place.ToString();
}

}  // namespace tt
