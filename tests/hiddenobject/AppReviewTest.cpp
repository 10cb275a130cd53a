// The review prompt: onComplete runs only when the flow went through (Send or Not now on the
// desktop's sheet), never without a review service, after a failed launch, or when the sheet went
// unanswered; Send waits for a star.
#include "gamecore/util/rateus/AppReview.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "sdk/review/ReviewSheet.h"
#include "tests/engine/EngineFixture.h"
#include "tests/hiddenobject/TestRenderer.h"

namespace tt {
namespace {

// A store whose flow is offered but whose launch fails.
struct FailingLaunch final : IReviewClient {
    void RequestReviewFlow(std::function<void(bool, const ReviewInfo*)> onDone) override {
        const ReviewInfo info{7};
        onDone(true, &info);
    }
    void LaunchReviewFlow(const ReviewInfo&, std::function<void(bool)> onDone) override { onDone(false); }
};

class AppReviewTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Canvas::SetScreen({720, 1280});
        assets.SetRenderer(test::TestRenderer());
    }
    void TearDown() override {
        AppReview::SetClient(nullptr);
        EngineFixture::TearDown();
    }
    void Request() {
        AppReview::RequestReview([this] { ++completed; });
        Frame(2);  // the client answers on the main thread
    }
    SheetReviewClient& InstallSheet() {
        auto client = std::make_unique<SheetReviewClient>(sheet);
        SheetReviewClient& raw = *client;
        AppReview::SetClient(std::move(client));
        return raw;
    }

    AssetDatabase assets;
    ReviewSheet sheet{assets};
    int completed = 0;
};

TEST_F(AppReviewTest, WithoutAReviewServiceNothingCompletes) {
    Request();
    EXPECT_EQ(completed, 0);
}

TEST_F(AppReviewTest, AFailedLaunchDoesNotComplete) {
    AppReview::SetClient(std::make_unique<FailingLaunch>());
    Request();
    EXPECT_EQ(completed, 0);
}

TEST_F(AppReviewTest, StarsThenSendCompleteTheFlow) {
    SheetReviewClient& client = InstallSheet();
    Request();
    ASSERT_TRUE(sheet.IsOpen());
    EXPECT_EQ(ReviewSheet::Showing(), &sheet);
    ASSERT_TRUE(sheet.SendButton());
    EXPECT_FALSE(sheet.SendButton()->IsInteractable());  // no star chosen yet
    sheet.StarButton(4)->Press();
    EXPECT_EQ(sheet.ChosenStars(), 4);
    ASSERT_TRUE(sheet.SendButton()->IsInteractable());
    sheet.SendButton()->Press();
    EXPECT_FALSE(sheet.IsOpen());
    EXPECT_EQ(ReviewSheet::Showing(), nullptr);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(client.LastStars(), 4);
}

TEST_F(AppReviewTest, NotNowFinishesTheFlowAsAStoreDoes) {
    InstallSheet();
    Request();
    ASSERT_TRUE(sheet.NotNowButton());
    sheet.NotNowButton()->Press();
    EXPECT_EQ(completed, 1);
}

TEST_F(AppReviewTest, ASheetThatGoesUnansweredDoesNotComplete) {
    InstallSheet();
    Request();
    ASSERT_TRUE(sheet.IsOpen());
    SceneManager::Reset();  // the scene goes, and the sheet with it
    EXPECT_FALSE(sheet.IsOpen());
    EXPECT_EQ(completed, 0);
    Request();  // may be asked for again
    EXPECT_TRUE(sheet.IsOpen());
}

}  // namespace
}  // namespace tt
