/*
 * Runs the start of the game from one component. Start picks a background, creates the services
 * and launches the LoadGameScene routine; Update then drives the services each frame until they
 * are ready or the component goes. The routine waits for them, loads the game scene beside this
 * one, waits for the static isDone flag, fades everything out and unloads its own scene. Construct
 * must come before Start, because without a setup Start only logs an error.
 */
#include "screencore/ui/Loading.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Vitals.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamecore/data/MainGameData.h"
#include "gamecore/data/loader/StartupServices.h"
#include "gamecore/model/SRandom.h"
#include "gamecore/timings/TimeHelper.h"
#include "gamecore/timings/TimeUtil.h"

namespace tt {

bool Loading::isDone = false;

std::int64_t Loading::MsSinceProgramStart() {
    return static_cast<std::int64_t>(vitals::SinceProcessStartMs());
}

void Loading::Describe(FieldTable<Loading>& t) {
    t.Field("backs", &Loading::backs);
    t.Field("loadingText", &Loading::loadingText);
    t.Field("fillImage", &Loading::fillImage);
    t.Field("topImage", &Loading::topImage);
    t.Field("progress", &Loading::progress);
}

Loading::Loading() = default;

Loading::~Loading() = default;

// Only the address is kept, so the setup must outlive this component.
void Loading::Construct(LoadingSetup& setup) {
    setup_ = &setup;
}

std::int64_t Loading::NowMs() const {
    // A clock given in the setup wins; the fallback is steady, so changing the device's time
    // cannot stretch or cut the waits.
    if (setup_ && setup_->nowMs) return setup_->nowMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool Loading::IsInitConfig() const {
    // False also before Start has created the services and after OnDestroy has dropped them.
    return services_ && services_->Wait().IsReady(StartupWait::Service::RemoteConfig);
}
bool Loading::IsInitLang() const {
    return services_ && services_->Wait().IsReady(StartupWait::Service::Texts);
}
bool Loading::IsInitTime() const {
    return services_ && services_->Wait().IsReady(StartupWait::Service::Time);
}

// For example, 62.5 shows as "62%" and 63.5 as "64%".
std::string Loading::ProgressText(float value) {
    // The default rounding mode rounds halves to the even neighbour.
    return fmt::format("{}%", static_cast<long>(std::nearbyint(value)));
}

void Loading::SetProgress(float value) {
    currentProgress_ = value;
    if (loadingText) loadingText->SetText(ProgressText(value));
    if (fillImage) fillImage->SetFillAmount(value / 100.0f);
}

Tween Loading::ToProgress(float endValue, float time) {
    // Starting from the value now shown lets a new tween take over without a jump.
    Tween tween =
        Tweens::Value<float>(currentProgress_, endValue, time, [this](const float& v) { SetProgress(v); });
    // The setter captures this, so the tween is tied to the component's life.
    tween.SetLink(Tweens::AliveCheck(*this));
    return tween;
}

void Loading::Start() {
    // The flag is static; a true left from an earlier loading would let the routine pass its wait
    // at once.
    isDone = false;
    if (!backs.empty()) {
        const auto chosen =
            static_cast<std::size_t>(SRandom::Range(0, static_cast<std::int32_t>(backs.size())));
        for (std::size_t i = 0; i < backs.size(); ++i) {
            if (backs[i]) backs[i]->SetActive(i == chosen);
        }
        // The chosen entry may be null, so the fade checks backLoad_ again.
        backLoad_ = backs[chosen];
    }
    SetProgress(0);
    if (!setup_ || !setup_->data || !setup_->locale) {
        log::Error("Loading: the start-up services were not given; the game scene cannot be loaded");
        return;
    }
    StartPlatform();
    // The services must exist before CreateTime, which may mark the time as ready immediately, and
    // before the routine, whose wait reads them.
    services_ = std::make_unique<StartupServices>(*setup_->data, *setup_->locale, setup_->settings,
                                                  setup_->dataDir, &MainThreadDispatcher::Post,
                                                  setup_->localeServices, setup_->limits);
    CreateTime();
    services_->Start(NowMs());
    StartRoutine(LoadGameScene());
}

void Loading::StartPlatform() {
    if (!setup_->startPlatform) return;
    const std::string status = setup_->startPlatform();
    if (status == "Available") {
        log::Info("Firebase crashlytics initialized success!");
    } else {
        // Without them the game still starts: the other services do not depend on them.
        log::Error("Could not resolve all Firebase dependencies: {}", status);
    }
}

void Loading::CreateTime() {
    if (!setup_->settings.services.time.Enabled()) {
        log::Info("Time service off: the device clock is used");
        services_->Wait().MarkReady(StartupWait::Service::Time);
        return;
    }
    // The time service answers once, with the time or with a connection error; either lets the
    // loading go on.
    const auto continueInit = [this] {
        // An answer can arrive after OnDestroy has dropped the services, hence the check.
        if (services_) services_->Wait().MarkReady(StartupWait::Service::Time);
        timeAnswer_.Release();
    };
    // Both subscriptions are made before InitWorker, so even an immediate answer is heard.
    timeAnswer_.Add(TimeUtil::onConnectionError.Subscribe(continueInit));
    timeAnswer_.Add(TimeUtil::onConnectionRestore.Subscribe(continueInit));
    // The time object goes into the process scene rather than this component's own, which is
    // unloaded at the end.
    Scene* home = SceneManager::GetSceneByName(setup_->processScene);
    GameObject* timeObject = home ? home->CreateObject("TIME") : GameObject::Create("TIME");
    if (!home)
        log::Warning("Loading: no scene \"{}\"; the time service lives in the active scene",
                     setup_->processScene);
    TimeHelper& helper = timeObject->AddComponent<TimeHelper>(
        setup_->settings.services.time, &MainThreadDispatcher::Post, setup_->timeCaFile);
    TimeUtil::InitWorker(helper);
}

void Loading::Update() {
    if (!services_) return;
    if (!services_->Update(NowMs())) PaceToRealTime();
}

void Loading::PaceToRealTime() {
    // Only a fixed step can run ahead of the real clock, so other modes need no sleep.
    if (!setup_->paceWaitToRealTime || !Time::IsFixedStep()) return;
    if (paceFrames_ == 0) paceStart_ = std::chrono::steady_clock::now();
    ++paceFrames_;
    // The due time counts from the first paced frame, not the last wake-up, so sleep errors do not
    // add up. With a 20 ms step, frame 50 is due 1000 ms after the start.
    const auto due = paceStart_ + std::chrono::microseconds(static_cast<std::int64_t>(
                                      static_cast<double>(paceFrames_) * Time::FixedStepMs() * 1000));
    std::this_thread::sleep_until(due);
}

Routine Loading::LoadGameScene() {
    // The bar moves to a random 80 to 94 in two seconds regardless of the services' progress; the
    // rest is kept for the end.
    progressTween_ = ToProgress(static_cast<float>(SRandom::Range(80, 95)), 2.0f);
    Until servicesReady([this] { return services_->Wait().AllReady(); });
    co_await servicesReady;
    log::Info("Texts in use: the {} (\"{}\")",
              setup_->locale->HasDownloadedTable() ? "downloaded table" : "packaged table",
              setup_->locale->GetLocaleString("app_name"));

    Scene* loaded = nullptr;
    try {
        // Additive loading keeps this scene, and with it this routine, alive.
        loaded = &SceneManager::LoadScene(setup_->gameScene, LoadSceneMode::Additive);
    } catch (const std::exception& e) {
        // Without the game scene there is nothing to play: the start fails as a broken loading
        // scene does, instead of showing the bar for ever.
        const std::string reason = fmt::format("the game scene could not be built: {}", e.what());
        log::Error("{}", reason);
        Application::QuitWithError(reason);
        co_return;
    }
    Scene& game = *loaded;
    isGameSceneLoaded_ = true;
    // The game scene's camera waits until the loading has faded out.
    Camera* gameCamera = nullptr;
    for (Camera* camera : Camera::All()) {
        if (&camera->GetGameObject().GetScene() == &game && camera->IsMain()) gameCamera = camera;
    }
    if (gameCamera) gameCamera->SetEnabled(false);
    Until done([] { return isDone; });
    co_await done;

    co_await Seconds(0.3);
    // If everything was ready within two seconds the first tween is still running and would fight
    // the new one over the bar.
    progressTween_.Kill();
    progressTween_ = ToProgress(100, 0.2f);
    co_await Seconds(0.2);

    if (progress) progress->SetActive(false);
    // Everything the loading shows fades (the background, the top image, the title over them), so
    // none of its texts is left standing over the first screen's own.
    for (Graphic* graphic : GetGameObject().GetComponentsInChildren<Graphic>())
        Tweens::Fade(*graphic, 0, 0.2f);
    if (backLoad_) {
        // These sprites are faded separately, each from its own alpha: a start of 128 is 64
        // halfway through.
        for (SpriteRenderer* sprite : backLoad_->GetComponentsInChildren<SpriteRenderer>()) {
            const Color start = sprite->GetColor();
            Tweens::Value<float>(1, 0, 0.2f, [sprite, start](const float& a) {
                Color c = start;
                c.a = static_cast<std::uint8_t>(start.a * a);
                sprite->SetColor(c);
            }).SetLink(Tweens::AliveCheck(*sprite));
        }
    }
    co_await Seconds(0.2);

    // The camera may have been destroyed during the waits above.
    if (gameCamera && !gameCamera->IsBeingDestroyed()) gameCamera->SetEnabled(true);
    vitals::Mark("interactive");
    log::Info("Loading done at frame {}, {} ms after start: the game is interactive", Time::FrameCount(),
              MsSinceProgramStart());
    // This unloads the scene the component lives in, so it must stay the last step.
    SceneManager::UnloadScene(GetGameObject().GetScene());
}

void Loading::OnDestroy() {
    services_.reset();
}

}  // namespace tt
