#pragma once
// A time-limited sale of one store product: it starts at its start date (or at its first
// initialisation), runs for a fixed time while screens show a countdown, and ends for good when
// the time is up or the product is bought.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "gamecore/data/EnumID.h"
#include "gamecore/data/OfferProduct.h"
#include "gamecore/model/GameEntity.h"
#include "gamecore/model/TickTimeProcessor.h"
#include "gamecore/model/impl/ITick.h"
#include "gamecore/util/purchasing/EndBuyType.h"

namespace tt {

class OfferEntity : public GameEntity, public ITick {
public:
    static constexpr std::uint8_t TimeSaleKey = 0;
    static constexpr const char* IsCompleteKey = "is_complete";
    using Date = std::chrono::system_clock::time_point;
    // Buys a product in the store and answers exactly once.
    using BuyProduct = std::function<void(const OfferProduct& product, EndBuying answer)>;

    Event<std::int64_t> onTimeLeft;  // whole seconds left
    Event<> onCompleteOffer;
    Event<> onStartWork;

    void InjectData(const IGameEntityData& data) override;
    void SetPlayer(GamePlayer& player) override;
    // Starts the sale once per launch: in its date window, or for its full duration from now.
    void FirstInitSave() override;
    void ProcessSave(SaveItemsGroup& group) override;
    void ProcessRestore(SaveItemsGroup& group) override;
    void TickFrame(std::uint64_t passedTime) override;

    // A completed purchase ends the offer; the answer is passed on either way. Granting the goods
    // belongs to the purchase actions and the offer popup.
    void BuyOffer(EndBuying onComplete);
    // The offer was paid for: it ends for good at once (its time-up handler does not run
    // afterwards) and raises onCompleteOffer, unless it had ended already.
    void EndByPurchase();
    // Runs (again) for `duration` seconds, or for the offer's duration when not above 0.
    void StartTimeSale(float duration);
    // The store connection used by BuyOffer; without one a purchase answers Error.
    void SetBuyProduct(BuyProduct buy) { buyProduct_ = std::move(buy); }

    // The player's last offer of that kind (the screens use the last one); none when it has none.
    static OfferEntity* LastOfType(const GamePlayer& player, EnumID type);

    // "2024-06-01", "2024-06-01 12:30[:45]", "2024-06-01T12:30:45Z" or "06/01/2024 12:30:45", as UTC.
    static std::optional<Date> ParseDate(const std::string& text);

    int RewardValue() const { return rewardValue_; }
    EnumID OpenScreen() const { return openScreen_; }
    const std::string& LinkOpen() const { return linkOpen_; }
    const std::string& ImageLink() const { return imageLink_; }
    const std::string& Description() const { return description_; }
    const std::string& Description2() const { return description2_; }
    const OfferProduct& CurrentProduct() const { return product_; }
    bool AlreadyWork() const { return isStartWorkOffer_; }
    EnumID TypeOffer() const { return typeOffer_; }
    bool IsComplete() const { return isComplete_; }
    TickTimeProcessor& Processor() { return *tickTimeProcessor_; }

private:
    void TickSale(float progress);
    void CompleteSale();
    void EndOffer();

    TickTimeProcessor* tickTimeProcessor_ = nullptr;
    OfferProduct product_;
    bool isStartWorkOffer_ = false;
    int durationOffer_ = 0;
    EnumID typeOffer_;
    int rewardValue_ = 0;
    std::string startDate_;
    bool isComplete_ = false;
    EnumID openScreen_;
    std::string linkOpen_;
    std::string imageLink_;
    std::string description_;
    std::string description2_;
    BuyProduct buyProduct_;
};

}  // namespace tt
