// Offers: the default player has none, so these tests add one to it as the set-up would.
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "gamecore/data/OfferData.h"
#include "gamecore/model/offer/OfferEntity.h"

namespace tt {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using std::chrono::sys_days;

// The table fixes three rules for ParseDate: a missing time means midnight, a fraction of a second
// is dropped, and the slash form puts the month first, with or without leading zeros. The whole
// text has to match, so a day that does not exist, hour 25 or a trailing word gives nullopt
// instead of a partly read date.
TEST(OfferDate, ReadsTheUsualFormsAsUtc) {
    using namespace std::chrono;
    const auto day = sys_days{year{2024} / March / 7};
    struct Case {
        const char* text;
        std::optional<OfferEntity::Date> expected;
    };
    const Case cases[] = {
        {"2024-03-07", day},
        {"2024-03-07 10:30", day + hours(10) + minutes(30)},
        {"2024-03-07T10:30:15Z", day + hours(10) + minutes(30) + seconds(15)},
        {"2024-03-07T10:30:15.250", day + hours(10) + minutes(30) + seconds(15)},
        {"03/07/2024 10:30:15", day + hours(10) + minutes(30) + seconds(15)},
        {"3/7/2024", day},
        {"", std::nullopt},
        {"soon", std::nullopt},
        {"2024-02-30", std::nullopt},
        {"2024-03-07 25:00", std::nullopt},
        {"2024-03-07 10:30 tomorrow", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(OfferEntity::ParseDate(c.text), c.expected) << '"' << c.text << '"';
}

class OfferTest : public test::ModelTest {
protected:
    // Tests change these defaults before they call StartWithOffer, because that call builds the
    // entity from them.
    OfferTest() {
        // Beside the game's own offers.
        offer.idEntity = 3901;
        offer.nameEntity = "offer";
        // In seconds: 10800 is a three-hour window.
        offer.offerDuration = 10800;
        offer.rewardValue = 1500;
        offer.typeOffer = EnumID(9);
        offer.offerProduct.idItem = "com.trinkettrove.starter";
    }
    // A start with the offer added after the default entities, its events recorded.
    std::unique_ptr<test::ModelRun> StartWithOffer(std::unique_ptr<test::ModelRun> previous = nullptr,
                                                   std::int64_t awaySeconds = 0) {
        // Runs for each start, so every new entity gets its own subscriptions. The counters and
        // lists are never reset in between and add up over all the starts of one test.
        auto add = [this](GamePlayer& player) {
            OfferEntity& entity = player.AddEntity(GameEntity::Create<OfferEntity>(offer));
            connections_.Add(
                entity.onTimeLeft.Subscribe([this](std::int64_t left) { timeLeft.push_back(left); }));
            connections_.Add(entity.onCompleteOffer.Subscribe([this] { ++completed; }));
            connections_.Add(entity.onStartWork.Subscribe([this] { ++started; }));
            // Stands in for the store and answers inside the call. It reads storeAnswer at the
            // moment of buying, so a test can change the result between two purchases.
            entity.SetBuyProduct([this](const OfferProduct& product, EndBuying answer) {
                boughtIds.push_back(product.ProductId());
                answer(storeAnswer);
            });
        };
        // The time away counts only when there is a previous run; a first start ignores it.
        if (previous) return Restart(std::move(previous), awaySeconds, add);
        return Start(add);
    }
    // The result is dereferenced directly, so the run must come from a start that added the offer.
    OfferEntity& Offer(test::ModelRun& run) const {
        return *run.player->GetGameEntityById<OfferEntity>(offer.idEntity);
    }
    // Looks at the sale's timer action, not at completion: an offer whose date has not come is
    // neither running nor complete.
    bool Running(test::ModelRun& run) const {
        return Offer(run).Processor().FindAction(OfferEntity::TimeSaleKey).IsRun;
    }

    OfferData offer;
    std::vector<std::int64_t> timeLeft;
    int completed = 0;
    int started = 0;
    std::vector<std::string> boughtIds;
    EndBuyType storeAnswer = EndBuyType::Complete;
    ConnectionSet connections_;
};

TEST_F(OfferTest, ADateTwoHoursAgoLeavesTheRestOfTheWindow) {
    offer.startDate = "2024-03-07 10:00:00";  // the test clock stands at 12:00 UTC
    auto run = StartWithOffer();
    run->Frames(1);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(Offer(*run).AlreadyWork());
    ASSERT_FALSE(timeLeft.empty());
    // The window is 10:00 to 13:00, so at 12:00 one hour is left; the tolerance covers the frame
    // that has just run.
    EXPECT_NEAR(static_cast<double>(timeLeft.back()), 3600, 1);
}

TEST_F(OfferTest, AnOfferWithoutADateRunsItsFullDurationFromTheFirstStart) {
    offer.offerDuration = 600;
    auto run = StartWithOffer();
    run->Seconds(300);
    EXPECT_EQ(timeLeft.back(), 300);  // a progress of 0.5 on 600 s
    // 601 s in all, one second past the duration.
    run->Seconds(301);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Offer(*run).IsComplete());
    EXPECT_FALSE(Offer(*run).AlreadyWork());
}

TEST_F(OfferTest, AFutureDateIsOnlyLookedAtWhenTheGameStarts) {
    offer.startDate = "2024-03-07 13:00:00";
    auto run = StartWithOffer();
    // The clock counts in milliseconds, so this moves it from 12:00 to 14:00, inside the window of
    // 13:00 to 16:00.
    clock->now += 2 * 3600 * 1000;  // the date comes while the game runs
    run->Seconds(10);
    EXPECT_FALSE(Running(*run));
    EXPECT_EQ(started, 0);
    run = StartWithOffer(std::move(run));  // the next start is inside the window
    EXPECT_TRUE(Running(*run));
}

TEST_F(OfferTest, BuyingEndsTheOfferOnceAndForGood) {
    auto run = StartWithOffer();
    run->Seconds(5);
    std::vector<EndBuyType> answers;
    storeAnswer = EndBuyType::Error;
    Offer(*run).BuyOffer([&](EndBuyType answer) { answers.push_back(answer); });
    EXPECT_TRUE(Running(*run));  // a failed purchase leaves it running
    EXPECT_EQ(completed, 0);
    storeAnswer = EndBuyType::Complete;
    Offer(*run).BuyOffer([&](EndBuyType answer) { answers.push_back(answer); });
    // The caller receives the store's own answer each time, the failure included.
    EXPECT_EQ(answers, (std::vector<EndBuyType>{EndBuyType::Error, EndBuyType::Complete}));
    EXPECT_EQ(boughtIds, (std::vector<std::string>{"com.trinkettrove.starter", "com.trinkettrove.starter"}));
    EXPECT_EQ(completed, 1);
    run->Seconds(20000);  // past the sale's end: the time-up handler does not run
    EXPECT_EQ(completed, 1);

    run = StartWithOffer(std::move(run));
    EXPECT_TRUE(Offer(*run).IsComplete());
    EXPECT_FALSE(Running(*run));
    // The count carries over from the first run, so 1 means that loading a bought offer does not
    // raise the event again.
    EXPECT_EQ(completed, 1);
}

TEST_F(OfferTest, ARunningOfferGoesOnAfterARestartAndEndsWhileAway) {
    offer.offerDuration = 600;
    auto run = StartWithOffer();
    run->Seconds(100);
    // 100 s played and 200 s away leave 300 of the 600 s.
    run = StartWithOffer(std::move(run), 200);
    run->Frames(1);
    EXPECT_NEAR(static_cast<double>(timeLeft.back()), 300, 1);
    run = StartWithOffer(std::move(run), 1000);
    // The test has run no frame since the restart, so the event must come during the start itself,
    // after the new entity was subscribed to.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Offer(*run).IsComplete());
    run = StartWithOffer(std::move(run));
    EXPECT_FALSE(Running(*run));  // an expired offer never runs again
}

TEST_F(OfferTest, WithoutAStoreAPurchaseAnswersError) {
    // Starts without StartWithOffer, so SetBuyProduct is never called on this entity.
    auto run =
        Start([this](GamePlayer& player) { player.AddEntity(GameEntity::Create<OfferEntity>(offer)); });
    // Preset to the opposite of the expected answer, so a callback that is never called fails the
    // test too.
    EndBuyType answer = EndBuyType::Complete;
    Offer(*run).BuyOffer([&](EndBuyType a) { answer = a; });
    EXPECT_EQ(answer, EndBuyType::Error);
    EXPECT_FALSE(Offer(*run).IsComplete());
}

}  // namespace
}  // namespace tt
