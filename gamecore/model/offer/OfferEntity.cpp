/*
 * Runs the sale as one action of a tick processor, under TimeSaleKey. SetPlayer creates the
 * processor and registers two handlers, one for each tick and one for the end. FirstInitSave or
 * StartTimeSale then starts the action, and TickFrame drives it. Running out of time and being
 * bought both lead to EndOffer, which marks the offer complete and tells the listeners. Only the
 * completion flag is written by this class's own save code.
 */
#include "gamecore/model/offer/OfferEntity.h"

#include "engine/core/Log.h"
#include "gamecore/data/impl/IOfferData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/timings/TimeUtil.h"

namespace tt {

// Data that is not IOfferData leaves the offer's fields at their defaults, because the pointer
// form of dynamic_cast gives null instead of throwing.
void OfferEntity::InjectData(const IGameEntityData& data) {
    GameEntity::InjectData(data);
    const auto* offer = dynamic_cast<const IOfferData*>(&data);
    if (!offer) return;
    durationOffer_ = offer->OfferDuration();
    product_ = offer->GetOfferProduct();
    rewardValue_ = offer->RewardValue();
    openScreen_ = offer->OpenScreen();
    linkOpen_ = offer->LinkOpen();
    description_ = offer->Description();
    description2_ = offer->Description2();
    typeOffer_ = offer->TypeOffer();
    imageLink_ = offer->ImageLink();
    startDate_ = offer->StartDate();
}

void OfferEntity::SetPlayer(GamePlayer& owner) {
    GameEntity::SetPlayer(owner);
    // Must happen before FirstInitSave, TickFrame or StartTimeSale, which use the pointer without
    // a null check.
    tickTimeProcessor_ = &CreateTickTimeProcessor(false);
    tickTimeProcessor_->RegisterRunAction(
        TimeSaleKey, [this](bool, int, bool, const ActionData&) { CompleteSale(); },
        [this](float progress, const ActionData&) { TickSale(progress); });
}

void OfferEntity::FirstInitSave() {
    GameEntity::FirstInitSave();
    // A sale that is already running keeps its countdown, and a finished one is not offered again.
    // The completion flag therefore has to be restored before this point.
    if (tickTimeProcessor_->FindAction(TimeSaleKey).IsRun || isComplete_) return;
    // The date is only looked at here: an offer whose window has not begun waits for a later launch.
    if (const std::optional<Date> date = ParseDate(startDate_)) {
        tickTimeProcessor_->RunAtTime(*date, TimeSaleKey, static_cast<float>(durationOffer_));
        return;
    }
    // Reached when ParseDate cannot read the start date: the full duration then counts from now.
    tickTimeProcessor_->RunAfterTime(static_cast<float>(durationOffer_), TimeSaleKey);
}

void OfferEntity::ProcessSave(SaveItemsGroup& group) {
    GameEntity::ProcessSave(group);
    group.GetItem(IsCompleteKey, true)->SetValue(isComplete_);
}

void OfferEntity::ProcessRestore(SaveItemsGroup& group) {
    GameEntity::ProcessRestore(group);
    isComplete_ = group.GetItem(IsCompleteKey, true)->GetBool();
}

void OfferEntity::TickFrame(std::uint64_t passedTime) {
    tickTimeProcessor_->TickFrame(passedTime);
}

void OfferEntity::BuyOffer(EndBuying onComplete) {
    // The offer is ended before the caller hears the result, so onComplete already sees
    // IsComplete() as true. The lambda keeps this, so the entity must outlive a reply that comes
    // later.
    auto answer = [this, onComplete = std::move(onComplete)](EndBuyType result) {
        if (result == EndBuyType::Complete) EndByPurchase();
        if (onComplete) onComplete(result);
    };
    if (!buyProduct_) {
        log::Error("Offer {}: no store to buy \"{}\"", GetId(), product_.ProductId());
        answer(EndBuyType::Error);
        return;
    }
    buyProduct_(product_, answer);
}

OfferEntity* OfferEntity::LastOfType(const GamePlayer& player, EnumID type) {
    OfferEntity* last = nullptr;
    // There is no early exit, so a later match replaces an earlier one.
    for (OfferEntity* offer : player.GetList<OfferEntity>())
        if (offer->TypeOffer() == type) last = offer;
    return last;
}

void OfferEntity::EndByPurchase() {
    // The processor may still be null here, when a purchase completes before SetPlayer.
    const bool running = tickTimeProcessor_ && tickTimeProcessor_->FindAction(TimeSaleKey).IsRun;
    // Being complete is not enough to return: StartTimeSale can run a completed offer again
    // without clearing isComplete_, and a purchase must still stop that run.
    if (isComplete_ && !running) return;
    // Stopped with force: the time-up handler does not run afterwards.
    if (running) tickTimeProcessor_->StopAction(TimeSaleKey, true);
    EndOffer();
}

void OfferEntity::StartTimeSale(float duration) {
    const float time = duration > 0 ? duration : static_cast<float>(durationOffer_);
    tickTimeProcessor_->RunAfterTime(time, TimeSaleKey);
}

void OfferEntity::TickSale(float progress) {
    // The first tick of a run announces the start. The flag is not saved, so a sale continued
    // after a relaunch announces itself again, while restarting a sale that is still ticking does
    // not.
    if (!isStartWorkOffer_) {
        onStartWork.Invoke();
        isStartWorkOffer_ = true;
    }
    if (onTimeLeft.Count() == 0) return;
    const float delay = tickTimeProcessor_->FindAction(TimeSaleKey).Save.DelayTime / 1000.0f;
    // Progress is the share of time still left, so this equals progress * delay, cut to whole
    // seconds. With a DelayTime of 3600000, delay is 3600, and a progress of 0.25 gives 3600 -
    // 0.75 * 3600 = 900.
    onTimeLeft.Invoke(static_cast<std::int64_t>(delay - (1.0f - progress) * delay));
}

void OfferEntity::CompleteSale() {
    EndOffer();
}

void OfferEntity::EndOffer() {
    // Both flags change before the event, so listeners see the final state, and a later run can
    // raise onStartWork again.
    isStartWorkOffer_ = false;
    isComplete_ = true;
    onCompleteOffer.Invoke();
}

// Works through the text from left to right with one shared position, and gives nullopt as soon as
// a part does not fit. A date without a time means midnight.
std::optional<OfferEntity::Date> OfferEntity::ParseDate(const std::string& text) {
    std::size_t pos = 0;
    // Reads minDigits..maxDigits decimal digits.
    auto number = [&](std::size_t minDigits, std::size_t maxDigits, int& out) {
        std::size_t count = 0;
        out = 0;
        while (pos < text.size() && count < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
            out = out * 10 + (text[pos++] - '0');
            ++count;
        }
        return count >= minDigits;
    };
    auto skip = [&](char c) {
        if (pos >= text.size() || text[pos] != c) return false;
        ++pos;
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // A dash at index 4 can only follow a four-digit year, as in "2024-06-01". Other text is read
    // as month/day/year.
    const bool iso = text.size() > 4 && text[4] == '-';
    const bool dateRead =
        iso ? number(4, 4, year) && skip('-') && number(1, 2, month) && skip('-') && number(1, 2, day)
            : number(1, 2, month) && skip('/') && number(1, 2, day) && skip('/') && number(4, 4, year);
    if (!dateRead) return std::nullopt;
    if (pos < text.size()) {
        if (!skip('T') && !skip(' ')) return std::nullopt;
        if (!number(1, 2, hour) || !skip(':') || !number(2, 2, minute)) return std::nullopt;
        if (skip(':')) {
            if (!number(2, 2, second)) return std::nullopt;
            int fraction = 0;
            // The fraction is checked but dropped. Nine digits at most keep it within an int.
            if (skip('.') && !number(1, 9, fraction)) return std::nullopt;
        }
        skip('Z');
        // Leftover text rejects the whole value, so "2024-06-01 12:30+02" is not taken for UTC.
        if (pos != text.size()) return std::nullopt;
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Catches days the digit counts let through, such as month 13 or 30 February.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
}

}  // namespace tt
