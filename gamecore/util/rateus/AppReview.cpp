/*
 * Asks the current review client for a review flow, launches it with the info that comes back, and
 * runs the caller's callback when both steps report success. The client lives in one
 * function-local static that Client() fills with a failing one when it is empty, so a request made
 * before any SetClient still gets an answer. Both clients here post the answer to a request to the
 * main thread instead of calling back inside it.
 */
#include "gamecore/util/rateus/AppReview.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "sdk/review/ReviewSheet.h"

namespace tt {

namespace {

class NoReviewService final : public IReviewClient {
public:
    void RequestReviewFlow(std::function<void(bool, const ReviewInfo*)> onDone) override {
        MainThreadDispatcher::Post([onDone = std::move(onDone)] { onDone(false, nullptr); });
    }
    void LaunchReviewFlow(const ReviewInfo&, std::function<void(bool)> onDone) override {
        MainThreadDispatcher::Post([onDone = std::move(onDone)] { onDone(false); });
    }
};

std::unique_ptr<IReviewClient>& Installed() {
    static std::unique_ptr<IReviewClient> client;
    return client;
}

}  // namespace

IReviewClient& AppReview::Client() {
    std::unique_ptr<IReviewClient>& client = Installed();
    if (!client) client = std::make_unique<NoReviewService>();
    return *client;
}

void AppReview::SetClient(std::unique_ptr<IReviewClient> client) {
    Installed() = std::move(client);
}

void AppReview::RequestReview(std::function<void()> onComplete) {
    Client().RequestReviewFlow(
        [onComplete = std::move(onComplete)](bool ok, const IReviewClient::ReviewInfo* info) {
            if (!ok || !info) {
                log::Info("Review: no review flow");
                return;
            }
            Client().LaunchReviewFlow(*info, [onComplete](bool launched) {
                if (!launched) {
                    log::Info("Review: the review flow did not finish");
                    return;
                }
                if (onComplete) onComplete();
            });
        });
}

void SheetReviewClient::RequestReviewFlow(std::function<void(bool, const ReviewInfo*)> onDone) {
    const ReviewInfo info{++requests_};
    // The posted closure owns a copy of the info, so the pointer is good while onDone runs and not
    // after it.
    MainThreadDispatcher::Post([info, onDone = std::move(onDone)] { onDone(true, &info); });
}

void SheetReviewClient::LaunchReviewFlow(const ReviewInfo&, std::function<void(bool)> onDone) {
    // Shared because two paths need the callback: the sheet's answer, and the direct failure below
    // when the sheet was not shown.
    auto done = std::make_shared<std::function<void(bool)>>(std::move(onDone));
    const bool shown = sheet_.Ask([this, done](int stars) {
        if (stars > 0) lastStars_ = stars;
        (*done)(stars != ReviewSheet::kGone);  // a sheet that went unanswered is no finished flow
    });
    if (!shown) (*done)(false);
}

}  // namespace tt
