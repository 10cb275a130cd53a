// endscreen-shot SCREEN --out FILE.png [--size WxH] [--frames N] [--stars 0-3] [--coins N]
//                [--hearts N] [--level N] [--lang CODE] [--back TEMPLATE]
//                [--safe-area T,B,L,R] [--every N] [--lost] [--league-stars N] [--gain N]
//                [--free-coins] [--league-tab]
// Brings up the game scene as the game does (bootstrap, player, screen stack) over a fresh data
// folder, sets the player up as the options say, opens the end-of-level screen named SCREEN
// (WinGame, BusySlots, TimeLeft, TimeLeftNoAds, GameOver, GameOverComplete, LeftGame, Restart,
// CompleteWorld), runs N frames (default 60, 16 ms each) and writes the last one. --back draws a
// template (a location view, say) behind the screen. --review STARS shows the store's review sheet
// over the screen with that many stars chosen (0-5). --every N also writes every N-th frame before
// the last as FILE-<frame>.png (a frame series of an animation). For the league's level result:
// --lost gives the level up instead of winning it, --league-stars N gives the player N league stars
// before it, --gain N makes the level bring N league stars (default: its stars). --free-coins (with
// SelectLevel) opens the shop tab half a second after the home screen shows and a second later pays
// the free-coins video, so its coins fly to the counter. --league-tab (with SelectLevel) opens the
// league tab half a second after the home screen shows.
#include <SDL2/SDL.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/EngineComponents.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawSource.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/screensystem/ScreensFactory.h"
#include "gamecore/settings/GameSettings.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/util/ads/IAds.h"
#include "hiddenobject/data/MainData.h"
#include "hiddenobject/installer/MainInit.h"
#include "hiddenobject/loader/LocationManager.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/model/enums/BonusType.h"
#include "hiddenobject/tutorial/HiddenTutorial.h"
#include "hiddenobject/ui/HudComponents.h"
#include "hiddenobject/ui/bonus/BuyBonusParam.h"
#include "hiddenobject/ui/league/LeagueComponents.h"
#include "hiddenobject/ui/levels/LevelComponents.h"
#include "hiddenobject/ui/screens/EndScreenComponents.h"
#include "hiddenobject/ui/screens/SettingsComponents.h"
#include "hiddenobject/world/WorldComponents.h"
#include "screencore/ScreenCoreComponents.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/SelectLevelScreen.h"
#include "screencore/ui/shop/ShopScreen.h"
#include "sdk/ads/SandboxAdNetwork.h"
#include "sdk/review/ReviewSheet.h"

namespace {

struct Options {
    std::string screen, out, back, lang;
    std::string ads;     // the sandbox ad network's address: the screen waits for a rewarded ad
    std::string showAd;  // "rewarded" or "interstitial": shown over the screen once it is up
    int width = 720, height = 1280, frames = 60;
    int every = 0;           // also write every N-th frame (0: only the last)
    bool lost = false;       // the level is given up, not won
    int leagueStars = 0;     // the player's league stars before the level
    int gain = -1;           // the league stars the level brings; -1: its stars
    bool tutorials = false;  // the tutorials start as in the game
    int stars = 3, coins = -1, hearts = -1, level = 1;
    int review = -1;  // stars chosen on the review sheet; -1: no sheet
    int safeTop = 0, safeBottom = 0, safeLeft = 0, safeRight = 0;  // unsafe margins in pixels
    bool freeCoins = false;                                        // the shop's free-coins video pays out
    bool leagueTab = false;                                        // the home screen's league tab opens
};

int Usage() {
    std::fprintf(
        stderr,
        "usage: endscreen-shot SCREEN --out FILE.png [--size WxH] [--frames N] [--stars 0-3] [--coins N]\n"
        "                      [--hearts N] [--level N] [--lang CODE] [--back TEMPLATE] [--tutorials]\n"
        "                      [--safe-area T,B,L,R] [--every N] [--lost] [--league-stars N] [--gain N]\n"
        "                      [--free-coins] [--league-tab]\n"
        "                      [--ads URL [--show-ad rewarded|interstitial]] [--review 0-5]\n");
    return 2;
}

tt::EnumID ScreenByName(const std::string& name) {
    for (int id = tt::kFirstScreenIdentificator; id <= tt::kLastScreenIdentificator; ++id) {
        if (tt::ScreenName(tt::EnumID(id)) == name) return tt::EnumID(id);
    }
    return tt::EnumID::Empty();
}

// What the game gives a screen that needs to know what it is about: the booster popup is about a
// booster (the magnet, the first).
std::shared_ptr<tt::IScreenParam> ParamFor(const std::string& screen) {
    if (screen == "BuyBonus")
        return std::make_shared<tt::BuyBonusParam>(tt::Sprite(), tt::EnumID::Parse(tt::BonusType::Magneto));
    return nullptr;
}

// Plays levels so the player stands where the options say: `level` is the visual number of the
// level just won (or being played), with `stars` for the last win.
void Prepare(tt::GamePlayer& player, const Options& o) {
    auto& flow = player.GetOneEntity<tt::HiddenGameEntity>();
    for (int i = 1; i < o.level; ++i) {
        flow.RunCurrentLevel();
        flow.CompleteLevel();
    }
    // The home screen stands between levels; every other screen has the level under way.
    if (o.screen != "SelectLevel") flow.RunCurrentLevel();
    const float time = static_cast<float>(flow.GetCurrentLevel().time);
    // The share of the level's time used decides the stars.
    const float used = o.stars >= 3 ? 0.3f : o.stars == 2 ? 0.6f : 0.9f;
    // The win screen, the league's level result and the home screen come after a won level (home
    // would take a heart for an unfinished one).
    const bool won = o.screen == "WinGame" || (o.screen == "CompleteLevelLeaderboard" && !o.lost) ||
                     o.screen == "SelectLevel";
    if (won) {
        flow.RunTimer(time * (1 - used));
        flow.CompleteLevel();
    }
    // Given up, as the game-over popup's Exit leaves it.
    if (o.lost) flow.DestroyLevel();
    if (o.coins >= 0) {
        player.Decrement(player.GetValue(tt::CurrencyTypeReserved::GoldReserved, -1),
                         tt::CurrencyTypeReserved::GoldReserved, -1);
        player.Add(mpz_class(o.coins), tt::CurrencyTypeReserved::GoldReserved, -1);
    }
    if (o.hearts >= 0) {
        while (flow.CountHearts() > o.hearts) flow.RemoveHeart();
    }
    if (o.screen == "BusySlots") flow.PauseTimerForever(false);
    // The league's screens: the league as a won level past its opening leaves it, the level's
    // stars waiting to be credited.
    auto& league = player.GetOneEntity<tt::LeaderBoardEntity>();
    if (league.LevelOpen() < o.level - 1) {
        league.TryStartLeagueFirst();
        if (o.leagueStars > 0) {
            player.Add(mpz_class(o.leagueStars), tt::CurrencyTypeReserved::StarReserved, -1);
            league.UpdatePlacePlayer();
        }
        if (!o.lost)
            player.Add(mpz_class(o.gain >= 0 ? o.gain : o.stars), tt::CurrencyTypeReserved::StarTempReserved,
                       -1);
    }
}

// FILE.png -> FILE-0042.png for frame 42 of a series.
std::string SeriesFile(const std::string& out, int frame) {
    const std::filesystem::path path(out);
    char number[16];
    std::snprintf(number, sizeof number, "-%04d", frame);
    return (path.parent_path() / (path.stem().string() + number + path.extension().string())).string();
}

// The camera of the game scene frames the background's sprites by height.
void FrameBackground(int width, int height) {
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const tt::SpriteRenderer* r : tt::SpriteRenderer::All())
        for (const tt::Vec2& p : r->WorldCorners()) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    if (minX > maxX || tt::Camera::All().empty()) return;
    tt::Camera& camera = *tt::Camera::All().front();
    camera.GetGameObject().GetTransform().SetLocalPosition({(minX + maxX) / 2, (minY + maxY) / 2});
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    camera.SetOrthographicSize(std::min((maxY - minY) / 2, (maxX - minX) / 2 / aspect));
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        if (arg == "--size" && more) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0)
                return Usage();
        } else if (arg == "--safe-area" && more) {
            if (std::sscanf(argv[++i], "%d,%d,%d,%d", &o.safeTop, &o.safeBottom, &o.safeLeft, &o.safeRight) !=
                4)
                return Usage();
        } else if (arg == "--out" && more) {
            o.out = argv[++i];
        } else if (arg == "--tutorials") {
            o.tutorials = true;
        } else if (arg == "--frames" && more) {
            o.frames = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--every" && more) {
            o.every = std::max(0, std::atoi(argv[++i]));
        } else if (arg == "--lost") {
            o.lost = true;
        } else if (arg == "--league-stars" && more) {
            o.leagueStars = std::max(0, std::atoi(argv[++i]));
        } else if (arg == "--gain" && more) {
            o.gain = std::max(0, std::atoi(argv[++i]));
        } else if (arg == "--stars" && more) {
            o.stars = std::clamp(std::atoi(argv[++i]), 0, 3);
        } else if (arg == "--coins" && more) {
            o.coins = std::max(0, std::atoi(argv[++i]));
        } else if (arg == "--hearts" && more) {
            o.hearts = std::max(0, std::atoi(argv[++i]));
        } else if (arg == "--level" && more) {
            o.level = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--review" && more) {
            o.review = std::clamp(std::atoi(argv[++i]), 0, tt::ReviewSheet::kStars);
        } else if (arg == "--lang" && more) {
            o.lang = argv[++i];
        } else if (arg == "--back" && more) {
            o.back = argv[++i];
        } else if (arg == "--free-coins") {
            o.freeCoins = true;
        } else if (arg == "--league-tab") {
            o.leagueTab = true;
        } else if (arg == "--ads" && more) {
            o.ads = argv[++i];
        } else if (arg == "--show-ad" && more) {
            o.showAd = argv[++i];
            if (o.showAd != "rewarded" && o.showAd != "interstitial") return Usage();
        } else if (!arg.empty() && arg[0] != '-' && o.screen.empty()) {
            o.screen = arg;
        } else {
            return Usage();
        }
    }
    const tt::EnumID screenId = ScreenByName(o.screen);
    if (screenId.IsEmpty() || o.out.empty()) return Usage();
    if (std::filesystem::is_regular_file(o.back)) o.back = std::filesystem::absolute(o.back).string();

    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            tt::log::Error("endscreen-shot: no video driver: {}", SDL_GetError());
            return 1;
        }
    }
    SDL_Window* window = SDL_CreateWindow("endscreen-shot", 0, 0, o.width, o.height, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        tt::log::Error("endscreen-shot: no renderer: {}", SDL_GetError());
        return 1;
    }
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("endscreen-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    int code = 0;
    {
        tt::RenderSystem renderSystem(renderer);
        tt::UiDrawSource::Attach();
        tt::AssetDatabase assets;
        assets.SetRenderer(renderer);
        tt::ReviewSheet reviewSheet(assets);
        tt::InputSystem input;
        input.SetScreenSize(o.width, o.height);
        tt::AudioMixer mixer;
        tt::Container container;
        container.BindInstance(assets);
        container.BindInstance(renderSystem);
        container.BindInstance(input);
        container.BindInstance(mixer);
        tt::Time::SetFixedStep(16);
        const tt::Vec2 screen{static_cast<float>(o.width), static_cast<float>(o.height)};
        tt::Camera::SetScreenSize(screen);
        tt::Canvas::SetScreen(screen);
        // The safe area counts from the bottom left, as the canvas does.
        tt::Canvas::SetSafeArea({static_cast<float>(o.safeLeft), static_cast<float>(o.safeBottom),
                                 screen.x - static_cast<float>(o.safeLeft + o.safeRight),
                                 screen.y - static_cast<float>(o.safeTop + o.safeBottom)});

        tt::RegisterEngineComponents(tt::ComponentRegistry::Global());
        tt::RegisterScreenCoreComponents(tt::ComponentRegistry::Global());
        tt::RegisterWorldComponents(tt::ComponentRegistry::Global());
        tt::RegisterHudComponents(tt::ComponentRegistry::Global());
        tt::RegisterLevelComponents(tt::ComponentRegistry::Global());
        tt::RegisterEndScreenComponents(tt::ComponentRegistry::Global());
        tt::RegisterSettingsComponents(tt::ComponentRegistry::Global());
        tt::RegisterLeagueComponents(tt::ComponentRegistry::Global());

        tt::MainData data;
        data.Load(tt::MainData::PackagedDataDir());
        const tt::GameSettings settings = tt::GameSettings::Load();
        tt::Container sceneContainer(&container);
        std::unique_ptr<tt::ScreensFactory> factory;
        int shownAt = -1;
        int frame = 0;
        bool waitingForAds = false;
        tt::SceneManager::Register("game", [&](tt::Scene& scene) {
            tt::GameObject* root = assets.Load<tt::Template>("scenes/game.json")->Instantiate(nullptr, scene);
            root->SetActive(false);
            tt::MainInit& mainInit = root->AddComponent<tt::MainInit>();
            tt::MainInit::Setup setup;
            setup.data = &data;
            setup.saves = settings.saves;
            setup.dataFolder = dataDir;
            setup.tutorial = root->GetComponentInChildren<tt::TutorialController>(true);
            setup.bindSceneServices = [&, root](tt::Container& c) {
                c.BindInstance<tt::MainData>(data);
                c.BindInstance<tt::MainGameData>(data);
                if (auto* audio = root->GetComponentInChildren<tt::AudioManager>(true))
                    c.BindInstance<tt::AudioManager>(*audio);
                if (auto* t = root->GetComponentInChildren<tt::TutorialController>(true))
                    c.BindInstance<tt::TutorialController>(*t);
                if (auto* s = root->GetComponentInChildren<tt::ScreenRoot>(true))
                    c.BindInstance<tt::ScreenRoot>(*s);
                if (auto* l = root->GetComponentInChildren<tt::LocationManager>(true))
                    c.BindInstance<tt::LocationManager>(*l);
                c.BindInstance<tt::Container>(c);
                factory = std::make_unique<tt::ScreensFactory>(c);
                c.BindInstance<tt::BaseScreen::Factory>(*factory);
            };
            setup.addMenuSaveables = [](tt::SaveWorker& menuWorker) {
                menuWorker.AddSaveable(tt::LocaleData::Instance());
            };
            if (!o.ads.empty()) {
                setup.createAdsMediation =
                    [&](std::function<void()> onInit) -> std::unique_ptr<tt::IAdMediation> {
                    tt::SandboxAdSettings ads;
                    ads.url = o.ads;
                    ads.assets = &assets;
                    return std::make_unique<tt::SandboxAdNetwork>(std::move(ads), std::move(onInit));
                };
            }
            setup.showFirstScreen = [&](tt::GamePlayer& player) {
                if (!o.lang.empty()) tt::LocaleData::Instance().SwitchLanguage(o.lang);
                Prepare(player, o);
                waitingForAds = !o.ads.empty();
                if (waitingForAds) return;
                tt::ScreenHelper::ShowScreen(screenId, ParamFor(o.screen));
                shownAt = frame;
            };
            if (o.tutorials) {
                setup.afterPlayer = [root](tt::MainInit& init, tt::Container&) {
                    auto* tutorial = root->GetComponentInChildren<tt::TutorialController>(true);
                    if (tutorial && init.Player())
                        tt::AddHiddenTutorialConditions(
                            *tutorial, *init.Player(),
                            root->GetComponentInChildren<tt::LocationManager>(true));
                };
            }
            mainInit.InstallBindings(sceneContainer, std::move(setup));
            sceneContainer.InjectObjectTree(*root);
            root->SetActive(true);
        });
        try {
            if (!o.back.empty()) {
                tt::ComponentRegistry::Global().SetSkipUnknownTypes(true);
                assets.Load<tt::Template>(o.back)->Instantiate(&container);
                tt::ComponentRegistry::Global().SetSkipUnknownTypes(false);
            }
            tt::SceneManager::LoadScene("game", tt::LoadSceneMode::Additive);
            if (!o.back.empty()) FrameBackground(o.width, o.height);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            code = 1;
        }
        // Up to a few seconds for the first screen, then the asked frames.
        for (frame = 0; code == 0 && frame < 600 + o.frames; ++frame) {
            // With an ad network the screen opens once a rewarded ad is ready (or the wait is over).
            tt::IAds* ads = tt::IAds::Current();
            if (waitingForAds && !(ads && ads->IsAvailableReward()) && frame < 400) {
                // The network answers in real time: give it some.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            } else if (waitingForAds) {
                waitingForAds = false;
                tt::ScreenHelper::ShowScreen(screenId, ParamFor(o.screen));
                shownAt = frame;
            }
            if (shownAt >= 0 && frame == shownAt + 30 && o.review >= 0) {
                reviewSheet.Ask([](int) {});
                if (tt::Button* star = o.review > 0 ? reviewSheet.StarButton(o.review) : nullptr)
                    star->Press();
            }
            if (shownAt >= 0 && frame == shownAt + 30 && ads) {
                if (o.showAd == "rewarded") ads->ShowReward(nullptr, nullptr);
                if (o.showAd == "interstitial") ads->ShowInterstitial(nullptr, nullptr);
            }
            // The free coins: the home screen opens its shop tab, whose free-coins video then pays.
            if (shownAt >= 0 && frame == shownAt + 30 && o.freeCoins) {
                if (auto* home = dynamic_cast<tt::SelectLevelScreen*>(tt::ScreenRoot::Current()->TopScreen()))
                    home->DirectOpenShop();
            }
            if (shownAt >= 0 && frame == shownAt + 30 && o.leagueTab) {
                if (auto* home = dynamic_cast<tt::SelectLevelScreen*>(tt::ScreenRoot::Current()->TopScreen()))
                    home->SelectButton(tt::TypeMainButton::Leaderboard);
            }
            if (shownAt >= 0 && frame == shownAt + 90 && o.freeCoins) {
                if (auto* shop = dynamic_cast<tt::ShopScreen*>(tt::ScreenRoot::Current()->TopScreen()))
                    shop->GetRewardFreeAds();
                else
                    tt::log::Error("endscreen-shot: --free-coins: the shop tab did not open");
            }
            assets.Pump();
            input.BeginFrame();
            const bool last = shownAt >= 0 && frame >= shownAt + o.frames;
            const int shown = shownAt >= 0 ? frame - shownAt : -1;
            const bool inSeries = !last && o.every > 0 && shown > 0 && shown % o.every == 0;
            tt::World::RunFrame(16, [&] {
                if (!last && !inSeries) return;
                renderSystem.RenderFrame();
                const std::string file = last ? o.out : SeriesFile(o.out, shown);
                if (!tt::Screenshot::Save(renderer, file)) code = 1;
            });
            if (last) break;
        }
        if (shownAt < 0) {
            tt::log::Error("endscreen-shot: the game scene never showed its first screen");
            code = 1;
        }
        tt::SceneManager::UnloadAllNow();
    }
    std::filesystem::remove_all(dataDir);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}
