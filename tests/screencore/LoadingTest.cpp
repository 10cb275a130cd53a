// The loading scene: its progress, waiting for the start-up services (and giving up on a silent
// one), loading the game scene, and going away after the first screen.
#include "screencore/ui/Loading.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/data/MainGameData.h"
#include "gamecore/timings/TimeUtil.h"
#include "tests/engine/EngineFixture.h"
#include "tests/gamecore/RemoteTestSupport.h"

namespace tt {
namespace {

// A loopback port that takes connections (the kernel's backlog) but never answers.
class SilentPort {
public:
    SilentPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Without the port the test would wait on a closed one: a different case.
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(fd_, 8), 0);
        socklen_t length = sizeof address;
        EXPECT_EQ(::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length), 0);
        port_ = ntohs(address.sin_port);
    }
    ~SilentPort() { ::close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/getTime"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class LoadingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TimeUtil::ResetForTests();
        data.Load(MainGameData::PackagedDataDir());
        locale = LocaleData::Load(LocaleData::SavePath());
        setup.data = &data;
        setup.locale = locale.get();
        setup.dataDir = dir.Path();
        setup.gameScene = "game-under-test";
        setup.processScene = "process-under-test";
        setup.localeServices.nowSeconds = [] { return std::int64_t{1700000000}; };
        setup.nowMs = [] { return static_cast<std::int64_t>(Time::RealtimeSinceStartup() * 1000); };
        setup.paceWaitToRealTime = false;
        SceneManager::Register("game-under-test", [this](Scene& scene) {
            ++gameLoads;
            GameObject* cameraObject = scene.CreateObject("Main Camera");
            gameCamera = &cameraObject->AddComponent<Camera>();
        });
        SceneManager::Register("process-under-test", [](Scene&) {});
        SceneManager::LoadScene("process-under-test");
        fetched = data.RemoteConfig().onCompleteFetch.Subscribe([this] { fetchDone.set_value(); });
    }
    void TearDown() override {
        fetched.Release();
        EngineFixture::TearDown();
        TimeUtil::ResetForTests();
    }

    // The loading scene as its template makes it: a canvas with the bar, its fill and its text.
    Loading& MakeLoading() {
        SceneManager::Register("loading-under-test", [this](Scene& scene) {
            GameObject* root = scene.CreateObject("Loading");
            root->SetActive(false);
            GameObject* bar = GameObject::Create("Progress", root);
            GameObject* fill = GameObject::Create("Fill", bar);
            fill->UseTransform<RectTransform>();
            GameObject* text = GameObject::Create("Text", bar);
            text->UseTransform<RectTransform>();
            loading = &root->AddComponent<Loading>();
            loading->progress = bar;
            loading->fillImage = &fill->AddComponent<Image>();
            loading->loadingText = &text->AddComponent<Text>();
            for (const char* name : {"Back1", "Back2", "Back3"})
                loading->backs.push_back(GameObject::Create(name, root));
            GameObject* titleObject = GameObject::Create("Title", root);
            titleObject->UseTransform<RectTransform>();
            title = &titleObject->AddComponent<Text>();
            loading->Construct(setup);
            root->SetActive(true);
        });
        SceneManager::LoadScene("loading-under-test", LoadSceneMode::Additive);
        return *loading;
    }

    // The configuration fetch ends on its worker thread; its completion reaches the loading in the
    // frame after.
    void WaitForTheFetch() {
        ASSERT_EQ(fetchDone.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    }

    testing_support::TempFolder dir{"loading"};
    MainGameData data;
    std::unique_ptr<LocaleData> locale;
    LoadingSetup setup;
    Loading* loading = nullptr;
    Text* title = nullptr;  // over the backgrounds, outside them
    Camera* gameCamera = nullptr;
    int gameLoads = 0;
    std::promise<void> fetchDone;
    ScopedConnection fetched;
};

TEST_F(LoadingTest, ProgressTextRoundsHalvesToEven) {
    const std::pair<float, const char*> cases[] = {
        {0, "0%"}, {84.5f, "84%"}, {85.5f, "86%"}, {85.4f, "85%"}, {100, "100%"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(Loading::ProgressText(value), text) << value;
}

TEST_F(LoadingTest, OfflineServicesLetTheGameSceneLoadBeforeTheBarHasRun) {
    Loading& l = MakeLoading();
    Frame();                      // the loading starts: the services are asked
    EXPECT_TRUE(l.IsInitTime());  // no time service: the device clock
    EXPECT_TRUE(l.IsInitLang());  // no database: the packaged texts
    WaitForTheFetch();
    Frame(2);
    EXPECT_TRUE(l.IsInitConfig());
    EXPECT_EQ(gameLoads, 1);
    EXPECT_LT(l.CurrentProgress(), 80.0f);  // the bar's first animation (2 s) is still running
    ASSERT_NE(gameCamera, nullptr);
    EXPECT_FALSE(gameCamera->Enabled());  // until the loading has gone
    int shown = 0;
    for (GameObject* back : l.backs) shown += back->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(l.Background()->ActiveSelf(), true);
}

TEST_F(LoadingTest, SilentTimeServiceIsGivenUpAfterItsTimeOut) {
    SilentPort silent;
    setup.settings.services.time.url = silent.Url();
    setup.settings.services.time.timeoutMs = 60000;
    setup.limits.timeMs = 160;  // ten frames
    testing_support::LogLines log;
    Loading& l = MakeLoading();
    Frame();
    WaitForTheFetch();
    Frame(8);
    EXPECT_FALSE(l.IsInitTime());
    EXPECT_EQ(gameLoads, 0);
    Frame(3);
    EXPECT_TRUE(l.IsInitTime());
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(log.Count(log::Level::Warning, {"time service did not answer within 160 ms"}), 1);
}

TEST_F(LoadingTest, FillsTheBarFadesAndUnloadsItselfAfterTheFirstScreen) {
    Loading& l = MakeLoading();
    Frame();
    WaitForTheFetch();
    Frame(5);
    ASSERT_EQ(gameLoads, 1);
    Loading::isDone = true;
    Frame(20);  // 0.3 s wait, then the bar goes to 100 over 0.2 s
    EXPECT_LT(l.CurrentProgress(), 100.0f);
    Frame(20);
    EXPECT_FLOAT_EQ(l.fillImage->fillAmount, 1.0f);
    EXPECT_EQ(l.loadingText->GetText(), "100%");
    EXPECT_LT(title->Alpha(), 1.0f);  // the title fades with the rest, over the first screen
    Frame(20);                        // the fade, then the unload
    EXPECT_EQ(SceneManager::GetSceneByName("loading-under-test"), nullptr);
    EXPECT_TRUE(gameCamera->Enabled());
}

TEST_F(LoadingTest, ABrokenGameSceneEndsTheRunWithItsReason) {
    Application::Reset();
    SceneManager::Register("game-broken", [](Scene&) {
        throw std::runtime_error("scenes/game.json: object \"Main Camera\": field \"orthographicSize\"");
    });
    setup.gameScene = "game-broken";
    testing_support::LogLines log;
    MakeLoading();
    Frame();
    WaitForTheFetch();
    Frame(3);
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::FailureReason(),
              "the game scene could not be built: scenes/game.json: object \"Main Camera\": field "
              "\"orthographicSize\"");
    EXPECT_EQ(log.Count(log::Level::Error, {"game scene could not be built", "orthographicSize"}), 1);
    Application::Reset();
}

}  // namespace
}  // namespace tt
