#pragma once
// The store's in-app review prompt. One review client serves the whole process: the platform's
// when one was installed (the desktop composition installs the sandbox store's sheet), else one
// that has no review service and fails every request. Each request is independent: ask for a
// review flow, launch it, and call onComplete only when both steps succeeded; a failure is
// swallowed, so the caller's "shown" mark stays unset and the prompt can be asked for again.
#include <functional>
#include <memory>

namespace tt {

class IReviewClient {
public:
    // What a review flow needs to be launched (the platform's own token in real stores).
    struct ReviewInfo {
        int requestId = 0;
    };
    virtual ~IReviewClient() = default;
    // Answers once, at any later moment on the main thread: ok and the info, or not ok.
    virtual void RequestReviewFlow(std::function<void(bool ok, const ReviewInfo* info)> onDone) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(bool ok)> onDone) = 0;
};

class AppReview {
public:
    static void RequestReview(std::function<void()> onComplete);
    // Installs the process's client (null: back to the one without a service).
    static void SetClient(std::unique_ptr<IReviewClient> client);
    static IReviewClient& Client();
};

class ReviewSheet;

// The desktop's review client: the flow is always available, and launching it shows the sandbox
// store's sheet. Send and Not now both finish the flow as a store's prompt does; a sheet that cannot
// be shown, or goes without an answer, fails it.
class SheetReviewClient final : public IReviewClient {
public:
    explicit SheetReviewClient(ReviewSheet& sheet) : sheet_(sheet) {}
    void RequestReviewFlow(std::function<void(bool ok, const ReviewInfo* info)> onDone) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(bool ok)> onDone) override;
    // The stars of the last review sent (0 before any).
    int LastStars() const { return lastStars_; }

private:
    ReviewSheet& sheet_;
    int requests_ = 0;
    int lastStars_ = 0;
};

}  // namespace tt
