// The home screen on the real templates and the real player: starting a level (hearts, the
// introductory level, the start-booster popup), buying a heart refill, the level path for a given
// progress, the hearts counter, the catch-up when the screen opens (a lost heart, a level left
// unfinished, coins flying in) and the tabs. Everything is pressed with synthetic pointer events.
#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuiltinAssetKinds.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/EngineComponents.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/model/progression/MainPlayEntity.h"
#include "gamecore/screensystem/EntityResources.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/screensystem/ScreensFactory.h"
#include "gamecore/timings/CoreUtil.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/ui/ScreenScaler.h"
#include "gamecore/util/ads/IAds.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/LevelPicture.h"
#include "hiddenobject/ui/league/LeagueComponents.h"
#include "hiddenobject/ui/levels/LevelComponents.h"
#include "hiddenobject/ui/levels/LevelItem.h"
#include "hiddenobject/ui/levels/LevelPath.h"
#include "hiddenobject/ui/levels/LevelStars.h"
#include "hiddenobject/ui/levels/LevelStarsRecorder.h"
#include "hiddenobject/ui/levels/LevelsScroll.h"
#include "hiddenobject/ui/levels/WorldSelector.h"
#include "hiddenobject/ui/screens/CompleteWorldRewardScreen.h"
#include "hiddenobject/ui/screens/EndScreenComponents.h"
#include "screencore/ScreenCoreComponents.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/SelectLevelScreen.h"
#include "screencore/ui/components/HeartDisplay.h"
#include "screencore/ui/components/MainButton.h"
#include "screencore/ui/screensparam/ControlMainScreens.h"
#include "screencore/ui/screensparam/NotEnoughMoneyParam.h"
#include "screencore/ui/shop/ShopItem.h"
#include "tests/engine/EngineFixture.h"

namespace tt {
namespace {
namespace fs = std::filesystem;
using Id = ScreenCoreIdentificator;

// Stands in for screens other parts of the game own: remembers what it was opened with.
class StandInScreen : public BaseScreen {
public:
    static std::vector<std::shared_ptr<IScreenParam>>* params;
    void InitParam(const std::shared_ptr<IScreenParam>& param) override {
        if (params) params->push_back(param);
    }
};
std::vector<std::shared_ptr<IScreenParam>>* StandInScreen::params = nullptr;

class HomeScreenTest : public test::ModelTest {
protected:
    void SetUp() override {
        SceneManager::Reset();
        MainThreadDispatcher::Clear();
        TweenManager::Instance().KillAll();
        Time::Reset();
        Time::SetFixedStep(16);
        Canvas::SetScreen({720, 1280});
        RegisterEngineComponents(ComponentRegistry::Global());
        RegisterScreenCoreComponents(ComponentRegistry::Global());
        RegisterLevelComponents(ComponentRegistry::Global());
        RegisterEndScreenComponents(ComponentRegistry::Global());
        if (!ComponentRegistry::Global().Find("StandInScreen")) {
            ComponentRegistry::Global().Register<StandInScreen, BaseScreen>("StandInScreen");
        }
        StandInScreen::params = &params;
        SelectLevelScreen::isPlaySoundStart = true;
        UseWorld();

        standIns = fs::path(folder.string() + "-stand-ins");
        fs::remove_all(standIns);
        fs::create_directories(standIns / "templates/screens");
        StandIn(Id::MainGame);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    void TearDown() override {
        StandInScreen::params = nullptr;
        SceneManager::UnloadAllNow();
        TweenManager::Instance().KillAll();
        run.reset();
        assets.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        fs::remove_all(standIns);
    }

    // Ends the run and its scene and forgets the saves: the next case starts a new player.
    void Fresh() {
        SceneManager::UnloadAllNow();
        TweenManager::Instance().KillAll();
        run.reset();
        assets.reset();
        params.clear();
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    // Twelve levels of 100 s; every fourth is hard, every eighth super hard; checkpoints after the
    // fifth and the tenth.
    void UseWorld() {
        WorldData world;
        world.keyName = "world_test";
        world.checkPoints = {{0, 0, 0}, {1, 5, 100}, {2, 10, 150}};
        for (int i = 0; i < 12; ++i) {
            LevelJson level(i + 1);
            level.time = 100;
            level.goldForWin = 25;
            level.difficulty =
                i % 8 == 7 ? Difficulty::SuperHard : (i % 4 == 3 ? Difficulty::Hard : Difficulty::Easy);
            level.location = "locations/level_001.json";
            world.levels.push_back(level);
            world.levelIcons.push_back("atlases/ui.json#theme_kitchen");
        }
        data.hiddenData->worlds = {world};
        data.hiddenData->indexLevelStartRepeat = 2;
    }

    // A screen of another part, present for this test.
    void StandIn(Id id) {
        std::ofstream(standIns / "templates/screens" / (ScreenTemplateName(ToID(id)) + ".json"))
            << R"({"name": ")" << ScreenName(ToID(id))
            << R"(", "components": [{"type": "StandInScreen", "screenIdentificator": )" << ToID(id).value
            << "}]}";
    }

    // The player and the game scene's interface: canvas, screen stack, event system.
    void Launch() {
        if (!run) run = Start();
        assets = std::make_unique<AssetDatabase>(
            std::vector<fs::path>{standIns, fs::path(TT_ASSETS_DIR), fs::path(TT_GENERATED_ASSETS_DIR)});
        RegisterBuiltinAssetKinds(*assets);
        assets->SetRenderer(renderer);
        container = std::make_unique<Container>();
        factory = std::make_unique<ScreensFactory>(*container);
        container->BindInstance<AssetDatabase>(*assets);
        container->BindInstance<BaseScreen::Factory>(*factory);
        container->BindInstance<GamePlayer>(*run->player);
        container->BindInstance<MainGameData>(data);

        GameObject* scene = GameObject::Create("Game");
        scene->SetActive(false);
        GameObject::Create("EventSystem", scene)->AddComponent<EventSystem>();
        tutorial = &GameObject::Create("Tutorial", scene)->AddComponent<TutorialController>();
        GameObject::Create("LevelStars", scene)->AddComponent<LevelStarsRecorder>();
        GameObject* canvasObject = GameObject::Create("Canvas", scene);
        canvasObject->UseTransform<RectTransform>();
        canvas = &canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>().referenceResolution = {720, 1280};
        canvasObject->AddComponent<GraphicRaycaster>();
        canvasObject->AddComponent<EntityResources>();
        GameObject* screens = GameObject::Create("Screens", canvasObject);
        RectTransform& rect = screens->UseTransform<RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsetMin({0, 0});
        rect.SetOffsetMax({0, 0});
        root = &screens->AddComponent<ScreenRoot>();
        container->BindInstance<ScreenRoot>(*root);
        container->BindInstance<TutorialController>(*tutorial);
        container->InjectObjectTree(*scene);
        scene->SetActive(true);
        Frame();
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            run->Frames(1, 16);
            World::RunFrame(16);
        }
    }
    // Enough frames for a popup's fades and pages (well over a second).
    void Settle() { Frame(90); }

    void OpenHome() {
        ScreenHelper::ShowScreen(Id::SelectLevel);
        Settle();
        home = dynamic_cast<SelectLevelScreen*>(root->FindScreen(ToID(Id::SelectLevel)));
        ASSERT_NE(home, nullptr);
    }

    // A press and release in the middle of the object, as a finger would do it.
    void Tap(const std::string& path) {
        BaseScreen* top = root->TopScreen();
        ASSERT_NE(top, nullptr);
        GameObject* target = top->GetGameObject().Find(path);
        ASSERT_NE(target, nullptr) << path;
        auto* rect = dynamic_cast<RectTransform*>(&target->GetTransform());
        ASSERT_NE(rect, nullptr) << path;
        Vec2 centre;
        for (const Vec2& corner : rect->WorldCorners()) centre = centre + corner * 0.25f;
        const Vec2 screen{centre.x, Canvas::ScreenSize().y - centre.y};
        EventSystem& events = *EventSystem::Current();
        events.PointerDown(-1, screen);
        Frame();
        events.PointerUp(-1, screen);
        Frame();
    }

    int Top() const { return root->TopShowScreen().value; }
    HiddenGameEntity& Flow() { return run->Entity<HiddenGameEntity>(); }
    mpz_class Coins() { return run->player->GetValue(CurrencyTypeReserved::GoldReserved, -1); }
    void SetCoins(int coins) {
        CurrencyController& currency = CurrencyController::Instance();
        currency.SetLockAddLast(true);
        currency.ClearValue(CurrencyTypeReserved::GoldReserved);
        currency.Add(coins, CurrencyTypeReserved::GoldReserved);
        currency.SetLockAddLast(false);
    }
    // Wins the current level with this many stars (100 s levels: the share of time used decides).
    void Win(int stars) {
        Flow().RunCurrentLevel();
        run->Seconds(stars == 3 ? 10 : (stars == 2 ? 60 : 90));
        Flow().CompleteLevel();
    }
    void LoseHearts(int count) {
        for (int i = 0; i < count; ++i) Flow().RemoveHeart();
    }
    std::string TextAt(const std::string& path) {
        GameObject* object = root->TopScreen()->GetGameObject().Find(path);
        Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }

    fs::path standIns;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<test::ModelRun> run;
    std::unique_ptr<AssetDatabase> assets;
    std::unique_ptr<Container> container;
    std::unique_ptr<ScreensFactory> factory;
    TutorialController* tutorial = nullptr;
    Canvas* canvas = nullptr;
    ScreenRoot* root = nullptr;
    SelectLevelScreen* home = nullptr;
    std::vector<std::shared_ptr<IScreenParam>> params;
};

TEST_F(HomeScreenTest, TheStartButtonStartsTheLevelAsTheHeartsAndTheIntroductoryLevelAllow) {
    struct Case {
        const char* name;
        bool introPassed;
        int heartsLost;
        int opens;         // the screen on top after the press
        bool homeRemains;  // the home screen is still open under it
    };
    const Case cases[] = {
        {"a heart left: the start-booster popup", true, 4, 103, true},
        {"no heart left: the heart popup without the ad choice", true, 5, 102, true},
        {"before the introductory level: the level at once", false, 0, 106, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run = Start();
        if (c.introPassed) Win(3);
        LoseHearts(c.heartsLost);
        Launch();
        OpenHome();
        Tap("Safe/Start");
        Settle();
        EXPECT_EQ(Top(), c.opens);
        EXPECT_EQ(root->FindScreen(ToID(Id::SelectLevel)) != nullptr, c.homeRemains);
        Fresh();
    }
}

// Counts what the banner area asks of the ads service.
class BannerCountingAds final : public IAds {
public:
    Event<>& OnChangeStatusReward() override { return changed; }
    Event<>& OnRewardNotAvailableState() override { return changed; }
    Event<>& OnRewardRequestFailed() override { return changed; }
    void ShowReward(Callback, Callback onError) override {
        if (onError) onError();
    }
    void ShowInterstitial(Callback onComplete, Callback) override {
        if (onComplete) onComplete();
    }
    void ShowBanner() override { shown = true; }
    void HideBanner() override { shown = false; }
    void TryShowRewardAgain() override {}
    bool IsAvailableReward() const override { return false; }
    bool IsAvailableInterstitial() const override { return false; }
    bool IsAvailableBanner() const override { return true; }
    ScopedConnection AddWaitChangeStatus(Callback action) override {
        return changed.Subscribe(std::move(action));
    }
    Event<> changed;
    bool shown = false;
};

TEST_F(HomeScreenTest, TheBannerShowsWithTheHomeScreenAboveItsTabsUntilAdsAreRemoved) {
    static BannerCountingAds ads;  // outlives the player that holds it
    run = Start();
    Win(3);
    run->Entity<AdsEntity>().SetAdsManager(&ads);
    Launch();
    OpenHome();
    GameObject& screen = home->GetGameObject();
    const auto* tabs = dynamic_cast<RectTransform*>(&screen.Find("Safe/Tabs")->GetTransform());
    EXPECT_TRUE(ads.shown);
    EXPECT_TRUE(screen.Find("Banner/Inner")->ActiveSelf());
    EXPECT_FLOAT_EQ(tabs->AnchoredPosition().y, 100);

    // The no-ads purchase: the strip goes, the tabs come down, the banner hides.
    run->Entity<AdsEntity>().DisableAds();
    EXPECT_FALSE(ads.shown);
    EXPECT_FALSE(screen.Find("Banner/Inner")->ActiveSelf());
    EXPECT_FLOAT_EQ(tabs->AnchoredPosition().y, 0);
    Fresh();
    ads.shown = false;
    run = Start();
    Win(3);
    run->Entity<AdsEntity>().SetAdsManager(&ads);
    Launch();
    OpenHome();
    EXPECT_TRUE(ads.shown);
    // The level starts: the home screen goes and takes the banner with it.
    Tap("Safe/Start");
    Settle();
    Tap("Window/Card/Play");
    Settle();
    ASSERT_EQ(Top(), 106);
    EXPECT_FALSE(ads.shown);
}

// What sits over the level path (the header, the world panel, the offers, the start button with its
// booster tray, the no-ads button) keeps clear of everything the path scrolls through its window
// and of each other, on phones and on wide screens alike, and on a phone with a notch and a home bar
// (the banner and the tabs above it both keep clear of the bottom inset).
// A rectangle for a failure message.
// An object's rectangle on the screen.
Rect Bounds(const GameObject& object) {
    return dynamic_cast<const RectTransform&>(object.GetTransform()).WorldRect();
}

std::string Describe(const Rect& r) {
    return fmt::format(" ({} {} {}x{})", r.x, r.y, r.w, r.h);
}
TEST_F(HomeScreenTest, TheHomeScreensButtonsAndPanelsKeepClearOfThePathAndOfEachOther) {
    static BannerCountingAds ads;  // outlives the players that hold it
    const struct {
        Vec2 size;
        Rect safe;  // pixels, origin bottom-left
    } screens[] = {
        {{720, 1280}, {0, 0, 720, 1280}},  {{1080, 1920}, {0, 0, 1080, 1920}},
        {{1280, 720}, {0, 0, 1280, 720}},  {{1920, 1080}, {0, 0, 1920, 1080}},
        {{720, 1280}, {0, 60, 720, 1130}},  // 90 pixels unsafe at the top, 60 at the bottom
    };
    const std::vector<std::string> above = {"Safe/Header/Hearts",
                                            "Safe/Header/Coins",
                                            "Safe/Header/Settings",
                                            "Safe/Header/AvatarPlace/Avatar",
                                            "Safe/Header/OurGames",
                                            "Safe/World",
                                            "Safe/Offers/Starter/Inner",
                                            "Safe/Offers/Weekend/Inner",
                                            "Safe/Start",
                                            "Safe/Start/Boosters",
                                            "Safe/Tabs",
                                            "Banner/Inner/NoAdsPlace"};
    const std::vector<std::string> pathParts = {"Picture", "Checkpoint/Chest", "Checkpoint/Reward", "Node"};
    for (const auto& [size, safe] : screens) {
        SCOPED_TRACE(fmt::format("{}x{} safe from {} up {}", size.x, size.y, safe.y, safe.h));
        Fresh();
        Canvas::SetScreen(size);
        Canvas::SetSafeArea(safe);
        run = Start();
        // The longest booster tray: the streak counts once the league is open.
        for (int i = 0; i < 11 && Flow().CountWinStreakGame() < MainPlayEntity::MaxStreak; ++i) Win(3);
        run->Entity<AdsEntity>().SetAdsManager(&ads);
        Launch();
        // The game's screen scaler lays a wide screen out by height.
        if (ScreenScaler::Classify(size.x / size.y).isIpad) {
            canvas->GetGameObject().GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
        }
        OpenHome();
        GameObject& screen = home->GetGameObject();
        // Everything that may show at once shows: both offers running, the other games button.
        for (const char* shown :
             {"Safe/Offers/Starter/Inner", "Safe/Offers/Weekend/Inner", "Safe/Header/OurGames"}) {
            screen.Find(shown)->SetActive(true);
        }
        Frame(5);
        std::map<std::string, Rect> placed;
        for (const std::string& path : above) {
            GameObject* object = screen.Find(path);
            ASSERT_NE(object, nullptr) << path;
            if (object->ActiveInHierarchy()) placed[path] = Bounds(*object);
        }
        ASSERT_TRUE(placed.count("Safe/Start/Boosters") && placed.count("Banner/Inner/NoAdsPlace"));
        for (auto a = placed.begin(); a != placed.end(); ++a) {
            for (auto b = std::next(a); b != placed.end(); ++b) {
                if (b->first.starts_with(a->first + "/")) continue;  // a part of the other
                EXPECT_FALSE(a->second.Overlaps(b->second))
                    << a->first << " covers " << b->first << Describe(a->second) << Describe(b->second);
            }
        }
        // The side buttons stay a good finger's size on a wide screen too: a tenth of its shorter side.
        for (const char* side :
             {"Safe/Offers/Starter/Inner", "Safe/Offers/Weekend/Inner", "Banner/Inner/NoAdsPlace"}) {
            EXPECT_GE(placed[side].w, std::min(size.x, size.y) / 10) << side;
        }
        // The avatar and the win streak's tray grow with the room a wide screen has.
        const float unit = canvas->ScaleFactor();
        if (size.x / unit > 1000) {
            EXPECT_GE(placed["Safe/Header/AvatarPlace/Avatar"].w, 96 * 1.15f * unit);
            EXPECT_GE(placed["Safe/Start/Boosters"].w, 188 * 1.15f * unit) << "the win streak's tray";
        }
        // The path's cards, checkpoints and nodes pass through the whole height of its window.
        const Rect window = Bounds(*screen.Find("Safe/Path"));
        auto* levels = screen.GetComponentInChildren<LevelsScroll>();
        ASSERT_FALSE(levels->ShownItems().empty());
        for (LevelItem* item : levels->ShownItems()) {
            // A card the window's bottom edge cuts to a sliver of its frame does not show.
            if (GameObject* card = item->GetGameObject().Find("Picture"); card && card->ActiveInHierarchy()) {
                const Rect r = Bounds(*card);
                const float shown = (r.y + r.h - window.y) / r.h;
                const auto* group = card->GetComponent<CanvasGroup>();
                ASSERT_NE(group, nullptr) << "the card of level " << item->Shown().number << " cannot fade";
                if (shown < 0.3f) {
                    EXPECT_EQ(group->Alpha(), 0) << "level " << item->Shown().number;
                } else if (shown > 0.7f) {
                    EXPECT_EQ(group->Alpha(), 1) << "level " << item->Shown().number;
                }
            }
            for (const std::string& part : pathParts) {
                GameObject* object = item->GetGameObject().Find(part);
                if (!object || !object->ActiveInHierarchy()) continue;
                const Rect column = Bounds(*object);
                const Rect passes{column.x, window.y, column.w, window.h};
                for (const auto& [path, rect] : placed) {
                    EXPECT_FALSE(passes.Overlaps(rect))
                        << path << " covers the path's " << part << " of level " << item->Shown().number;
                }
            }
        }
    }
    Canvas::SetSafeArea({});  // the platform's again
}

TEST(LevelPathCards, ACardFadesOutAsItLeavesThePathsWindow) {
    const std::pair<float, float> cases[] = {{1.5f, 1}, {1, 1},    {0.7f, 1}, {0.5f, 0.5f},
                                             {0.3f, 0}, {0.1f, 0}, {-1, 0}};
    for (const auto& [share, alpha] : cases)
        EXPECT_FLOAT_EQ(LevelItem::PictureAlphaForShare(share), alpha) << share;
}

// The shop opens over the home screen, whose tabs (lifted by the banner) stay in view under it: its
// window keeps above the tabs with its last pack inside it, and comes down with them once the ads
// are removed.
TEST_F(HomeScreenTest, TheShopsWindowKeepsAboveTheTabsTheBannerLifts) {
    run = Start();
    Win(3);
    Launch();
    OpenHome();
    ASSERT_TRUE(home->GetGameObject().Find("Banner/Inner")->ActiveSelf());
    GameObject& tabs = *home->GetGameObject().Find("Safe/Tabs");
    Tap("Safe/Tabs/Row/Shop");
    Settle();
    ASSERT_EQ(Top(), ToID(Id::Shop).value);
    GameObject& shop = root->TopScreen()->GetGameObject();
    for (const bool banner : {true, false}) {
        SCOPED_TRACE(banner ? "with the banner" : "ads removed");
        const Rect window = Bounds(*shop.Find("Window"));
        const Rect last = Bounds(*shop.Find("Window/Packs/List/Pack5"));
        EXPECT_GE(window.y, Bounds(tabs).YMax()) << Describe(window) << Describe(Bounds(tabs));
        EXPECT_LE(window.y, Bounds(tabs).YMax() + 40) << "no gap above the tabs";
        EXPECT_GE(last.y, window.y) << "the last pack below the window" << Describe(last);
        run->Entity<AdsEntity>().DisableAds();
        Frame(5);
    }
}

// The shop's window on a phone with a notch and a home bar keeps clear of both, and its packs on a
// window that short (or a landscape one, with the banner up) scroll: every pack can be brought into
// the window with a finger's drag and its price button then takes the tap, clear of the ad removal
// above and the coin counter below.
TEST_F(HomeScreenTest, EveryPackOfTheShopCanBeDraggedIntoItsWindowAndTappedAtEverySize) {
    const struct {
        Vec2 size;
        Rect safe;  // pixels, origin bottom-left
    } screens[] = {
        {{720, 1280}, {0, 0, 720, 1280}},
        {{720, 1280}, {0, 60, 720, 1130}},  // 90 pixels unsafe at the top, 60 at the bottom
        {{1080, 1920}, {0, 0, 1080, 1920}},
        {{1280, 720}, {0, 0, 1280, 720}},
    };
    auto inside = [](const Rect& inner, const Rect& outer) {
        constexpr float hair = 0.5f;
        return inner.x >= outer.x - hair && inner.y >= outer.y - hair &&
               inner.XMax() <= outer.XMax() + hair && inner.YMax() <= outer.YMax() + hair;
    };
    for (const auto& [size, safe] : screens) {
        SCOPED_TRACE(fmt::format("{}x{} safe from {} up {}", size.x, size.y, safe.y, safe.h));
        Fresh();
        Canvas::SetScreen(size);
        Canvas::SetSafeArea(safe);
        run = Start();
        Win(3);
        Launch();
        // The game's screen scaler lays a wide screen out by height.
        if (ScreenScaler::Classify(size.x / size.y).isIpad) {
            canvas->GetGameObject().GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
        }
        OpenHome();
        ASSERT_TRUE(home->GetGameObject().Find("Banner/Inner")->ActiveSelf());
        Tap("Safe/Tabs/Row/Shop");
        Settle();
        ASSERT_EQ(Top(), ToID(Id::Shop).value);
        GameObject& shop = root->TopScreen()->GetGameObject();
        // The window keeps clear of the notch and of the tabs the banner lifts.
        const Rect tabs = Bounds(*home->GetGameObject().Find("Safe/Tabs"));
        const Rect panel = Bounds(*shop.Find("Window/Panel"));
        EXPECT_LE(Bounds(*shop.Find("Window/Ribbon")).YMax(), safe.YMax() + 0.5f) << "under the notch";
        EXPECT_GE(panel.y, tabs.YMax() - 0.5f) << Describe(panel) << " over the tabs" << Describe(tabs);
        const Rect window = Bounds(*shop.Find("Window/Inner"));
        const Rect above = Bounds(*shop.Find("Window/NoAds"));
        const Rect below = Bounds(*shop.Find("Window/Coins"));
        std::vector<ShopItem*> packs;
        for (ShopItem* item : shop.GetComponentsInChildren<ShopItem>()) {
            if (item->GetGameObject().Name().starts_with("Pack")) packs.push_back(item);
        }
        ASSERT_EQ(packs.size(), 5u);
        EventSystem& events = *EventSystem::Current();
        for (ShopItem* pack : packs) {
            const std::string& name = pack->GetGameObject().Name();
            // Drags the list up a finger's stroke at a time until the pack shows whole between the
            // ad removal and the counter.
            auto shown = [&] {
                const Rect r = Bounds(pack->GetGameObject());
                return inside(r, window) && r.YMax() <= above.y + 0.5f && r.y >= below.YMax() - 0.5f;
            };
            for (int stroke = 0; stroke < 6 && !shown(); ++stroke) {
                const Rect from = Bounds(packs.front()->GetGameObject());
                // Just under the ad removal: the list's top, wherever it has scrolled to.
                Vec2 at{from.x + from.w / 2, Canvas::ScreenSize().y - (above.y - 40)};
                events.PointerDown(-1, at);
                Frame();
                for (int step = 0; step < 8; ++step) {
                    at.y -= 20;
                    events.PointerMove(-1, at);
                    Frame();
                }
                events.PointerUp(-1, at);
                Frame(60);
            }
            const Rect r = Bounds(pack->GetGameObject());
            ASSERT_TRUE(shown()) << name << Describe(r) << " in " << Describe(window) << " under"
                                 << Describe(above) << " over" << Describe(below);
            const Rect price = Bounds(*pack->GetGameObject().Find("Price"));
            const Vec2 centre{price.x + price.w / 2, Canvas::ScreenSize().y - (price.y + price.h / 2)};
            const auto hits = events.RaycastAll(centre);
            ASSERT_FALSE(hits.empty()) << name;
            EXPECT_EQ(hits.front().gameObject, pack->GetGameObject().Find("Price"))
                << name << ": " << hits.front().gameObject->Name() << " takes the tap";
        }
    }
    Canvas::SetSafeArea({});  // the platform's again
}

// The league's table opens over the home screen too, the tabs in view under it: its window keeps
// above the tabs the banner lifts (and comes down with them once the ads are removed) and its
// ribbon below a notch, its table inside it.
TEST_F(HomeScreenTest, TheLeagueTablesWindowKeepsAboveTheTabsAndItsRibbonBelowTheNotch) {
    RegisterLeagueComponents(ComponentRegistry::Global());
    const Rect safeAreas[] = {{0, 0, 720, 1280}, {0, 60, 720, 1130}};  // the second: a notch and a home bar
    for (const Rect& safe : safeAreas) {
        SCOPED_TRACE(fmt::format("safe from {} up {}", safe.y, safe.h));
        Fresh();
        Canvas::SetSafeArea(safe);
        data.leaderboard->levelOpen = 0;
        run = Start();
        Win(3);
        run->Entity<LeaderBoardEntity>().TryStartLeagueFirst();
        Launch();
        OpenHome();
        ASSERT_TRUE(home->GetGameObject().Find("Banner/Inner")->ActiveSelf());
        GameObject& tabs = *home->GetGameObject().Find("Safe/Tabs");
        Tap("Safe/Tabs/Row/League");
        Settle();
        ASSERT_EQ(Top(), ToID(Id::Leaderboard).value);
        GameObject& league = root->TopScreen()->GetGameObject();
        for (const bool banner : {true, false}) {
            SCOPED_TRACE(banner ? "with the banner" : "ads removed");
            const Rect window = Bounds(*league.Find("Window"));
            const Rect table = Bounds(*league.Find("Window/Table"));
            const Rect ribbon = Bounds(*league.Find("Window/Ribbon"));
            EXPECT_GE(window.y, Bounds(tabs).YMax()) << Describe(window) << Describe(Bounds(tabs));
            EXPECT_LE(window.y, Bounds(tabs).YMax() + 40) << "no gap above the tabs";
            EXPECT_GE(table.y, window.y) << "the table below the window" << Describe(table);
            EXPECT_LE(ribbon.YMax(), safe.y + safe.h) << "the ribbon under the notch" << Describe(ribbon);
            EXPECT_LE(window.YMax(), safe.y + safe.h);
            run->Entity<AdsEntity>().DisableAds();
            Frame(5);
        }
    }
    Canvas::SetSafeArea({});  // the platform's again
}

TEST_F(HomeScreenTest, PlayOnTheStartBoosterPopupClosesItAndTheHomeScreenAndOpensTheLevel) {
    run = Start();
    Win(3);
    Launch();
    OpenHome();
    Tap("Safe/Start");
    Settle();
    ASSERT_EQ(Top(), 103);
    Tap("Window/Card/Play");
    Settle();
    EXPECT_EQ(Top(), 106);
    EXPECT_EQ(root->CountScreens(), 1);
}

TEST_F(HomeScreenTest, ClosingThePopupsReturnsToTheHomeScreen) {
    for (const char* popup : {"start_booster", "buy_heart"}) {
        SCOPED_TRACE(popup);
        run = Start();
        Win(3);
        if (std::string(popup) == "buy_heart") LoseHearts(5);
        Launch();
        OpenHome();
        Tap("Safe/Start");
        Settle();
        Tap("Window/Card/Close");
        Settle();
        EXPECT_EQ(Top(), 107);
        EXPECT_EQ(root->CountScreens(), 1);
        Fresh();
    }
}

TEST_F(HomeScreenTest, BuyingARefillTakesThePriceOnlyWhenTheCoinsAreEnough) {
    const int price = data.hiddenData->priceUpdateHearts;
    struct Case {
        int coins;
        bool refilled;
    };
    const Case cases[] = {{price + 50, true}, {price, true}, {price - 1, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        run = Start();
        Win(3);
        LoseHearts(5);
        SetCoins(c.coins);
        Launch();
        OpenHome();
        Tap("Safe/Start");
        Settle();
        ASSERT_EQ(Top(), 102);
        EXPECT_EQ(TextAt("Window/Card/Heart/Count"), "0");
        EXPECT_EQ(TextAt("Window/Card/Ribbon/Title"), "Out of lives");
        EXPECT_EQ(TextAt("Window/Card/Buy/Price/Value"), std::to_string(price));
        Tap("Window/Card/Buy");
        Settle();
        EXPECT_EQ(Flow().CountHearts(), c.refilled ? Flow().MaxCountHearts() : 0);
        EXPECT_EQ(Coins(), c.refilled ? c.coins - price : c.coins);
        // Too few coins: the coin shortfall popup takes its place.
        EXPECT_EQ(Top(), c.refilled ? 107 : 120);
        Fresh();
    }
}

TEST_F(HomeScreenTest, TooFewCoinsOpenTheCoinShortfallAndTheHeartPopupReturnsAfterIt) {
    StandIn(Id::NotEnoughMoney);
    const int price = data.hiddenData->priceUpdateHearts;
    run = Start();
    Win(3);
    LoseHearts(5);
    SetCoins(price - 120);
    Launch();
    OpenHome();
    Tap("Safe/Start");
    Settle();
    Tap("Window/Card/Buy");
    Settle();
    ASSERT_EQ(Top(), 120);
    ASSERT_EQ(params.size(), 1u);
    auto shortfall = std::dynamic_pointer_cast<NotEnoughMoneyParam>(params.back());
    ASSERT_NE(shortfall, nullptr);
    EXPECT_EQ(shortfall->PriceBuy, 120);
    EXPECT_FALSE(shortfall->IsLockSetFrame());
    EXPECT_EQ(root->FindScreen(ToID(Id::BuyHeart)), nullptr);

    root->CloseLast(true);
    Settle();
    EXPECT_EQ(Top(), 102);
    EXPECT_EQ(Flow().CountHearts(), 0);
}

TEST_F(HomeScreenTest, TheLevelLoadingCardShowsThePictureThePathShowsForTheLevel) {
    Launch();
    for (int i = 0; i < 4; ++i) Win(3);
    GameObject* card = GameObject::Create("Card");
    card->SetActive(false);
    card->UseTransform<RectTransform>();
    Image& image = card->AddComponent<Image>();
    card->AddComponent<LevelPicture>();
    container->InjectObjectTree(*card);
    card->SetActive(true);
    Frame();
    const LevelNode current = LevelPath::Describe(Flow(), *run->player, Flow().LevelIndex() + 1);
    ASSERT_FALSE(current.icon.empty());
    EXPECT_EQ(image.sprite, assets->LoadSprite(current.icon)) << current.icon;
}

TEST_F(HomeScreenTest, TheLevelPathShowsPassedLevelsWithTheirStarsTheCurrentOneAndLockedOnes) {
    Launch();                             // the game scene records the stars of every win
    const int stars[] = {3, 1, 2, 3, 2};  // levels 1..5
    for (int s : stars) Win(s);
    OpenHome();
    auto* path = home->GetGameObject().GetComponentInChildren<LevelsScroll>();
    ASSERT_NE(path, nullptr);
    // Level index 5: five levels below the current one and ten from it upwards.
    EXPECT_EQ(path->Window().count, 15);
    std::map<int, LevelNode> shown;
    for (LevelItem* item : path->ShownItems()) shown[item->Shown().number] = item->Shown();
    ASSERT_TRUE(shown.count(6)) << "the current level is in view";

    struct Expect {
        int number;
        LevelPathState state;
        int stars;
        int checkpointReward;
    };
    const Expect expected[] = {
        {3, LevelPathState::Passed, 2, 0},   {4, LevelPathState::Passed, 3, 0},
        {5, LevelPathState::Passed, 2, 100}, {6, LevelPathState::Current, 0, 0},
        {7, LevelPathState::Locked, 0, 0},   {8, LevelPathState::LockedSuperHard, 0, 0},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.number);
        ASSERT_TRUE(shown.count(e.number));
        const LevelNode& node = shown[e.number];
        EXPECT_EQ(node.state, e.state);
        EXPECT_EQ(node.stars, e.stars);
        EXPECT_EQ(node.checkpointReward, e.checkpointReward);
        EXPECT_EQ(node.visualNumber, e.number);
    }
    EXPECT_EQ(path->CurrentLevelItem()->Shown().number, 6);
    // The item shows it: its state object, its number, its stars tinted.
    LevelItem& passed = *path->ShownItems().front();
    EXPECT_NE(passed.ActiveState(), nullptr);
    EXPECT_EQ(passed.levelText.front()->text, std::to_string(passed.Shown().visualNumber));
}

TEST_F(HomeScreenTest, CurrentLevelTakesItsDifficultyAndTheWindowFollowsTheLevelIndex) {
    struct Case {
        int levelIndex;
        int count, top, bottom;
    };
    // Items run from the highest number (item 0) down.
    const Case windows[] = {{0, 10, 10, 1}, {3, 13, 13, 1}, {10, 20, 20, 1}, {25, 20, 35, 16}};
    for (const Case& c : windows) {
        const LevelPath::Window w = LevelPath::WindowFor(c.levelIndex);
        EXPECT_EQ(w.count, c.count) << c.levelIndex;
        EXPECT_EQ(w.NumberOfItem(0), c.top) << c.levelIndex;
        EXPECT_EQ(w.NumberOfItem(w.count - 1), c.bottom) << c.levelIndex;
        EXPECT_EQ(w.NumberOfItem(w.ItemOfNumber(c.levelIndex + 1)), c.levelIndex + 1);
    }
    struct State {
        int number;
        Difficulty difficulty;
        LevelPathState state;
    };
    const State states[] = {
        {4, Difficulty::Easy, LevelPathState::Passed},
        {5, Difficulty::Hard, LevelPathState::CurrentHard},
        {5, Difficulty::SuperHard, LevelPathState::CurrentSuperHard},
        {5, Difficulty::VeryEasy, LevelPathState::Current},
        {6, Difficulty::Hard, LevelPathState::LockedHard},
        {6, Difficulty::Easy, LevelPathState::Locked},
    };
    for (const State& s : states)
        EXPECT_EQ(LevelPath::StateFor(s.number, 5, s.difficulty), s.state) << s.number;
}

TEST_F(HomeScreenTest, LevelStarsKeepTheBestResultAndSurviveARestart) {
    run = Start();
    CurrencyController& currency = CurrencyController::Instance();
    LevelStars::Record(currency, 4, 2);  // levels 1-3 get empty entries first
    LevelStars::Record(currency, 2, 3);
    LevelStars::Record(currency, 4, 1);  // worse: kept at 2
    LevelStars::Record(currency, 0, 3);  // no such level
    EXPECT_FALSE(currency.IsLastAdded(CurrencyTypeReserved::StarTempReserved));
    run = Restart(std::move(run));
    const int expected[] = {0, 0, 3, 0, 2, 0};
    for (int level = 0; level <= 5; ++level) {
        EXPECT_EQ(LevelStars::Get(*run->player, level), expected[level]) << level;
    }
}

TEST_F(HomeScreenTest, HeartsCounterShowsTheRestoreCountdownAndOnlyAsksForHeartsWhenSomeAreMissing) {
    run = Start();
    Win(3);
    Launch();
    OpenHome();
    EXPECT_EQ(TextAt("Safe/Header/Hearts/Icon/Count"), "5");
    EXPECT_EQ(TextAt("Safe/Header/Hearts/Time"), "Full");
    Tap("Safe/Header/Hearts");
    Settle();
    EXPECT_EQ(Top(), 107);  // full hearts: nothing to buy

    LoseHearts(1);
    Frame(3);
    EXPECT_EQ(TextAt("Safe/Header/Hearts/Icon/Count"), "4");
    const int restore = Flow().TimeRestoreHeart();
    const std::string countdown = TextAt("Safe/Header/Hearts/Time");
    EXPECT_TRUE(countdown == CoreUtil::Instance().FormatTimePoint(restore - 1) ||
                countdown == CoreUtil::Instance().FormatTimePoint(restore))
        << countdown;
    Tap("Safe/Header/Hearts");
    Settle();
    EXPECT_EQ(Top(), 102);
    // Four hearts left: the popup offers more rather than saying they are out.
    EXPECT_EQ(TextAt("Window/Card/Heart/Count"), "4");
    EXPECT_EQ(TextAt("Window/Card/Ribbon/Title"), "More lives");
}

TEST_F(HomeScreenTest, OpeningTheHomeScreenCatchesUpOnWhatHappenedInTheLevel) {
    struct Case {
        const char* name;
        std::function<void()> before;
        int heartsAfter;
        bool loseHeartShown;
    };
    const Case cases[] = {
        {"a level lost in this run: the popup tells of the heart already taken",
         [this] {
             Flow().RunCurrentLevel();
             Flow().MarkLevelExit();
             Flow().RemoveHeart();
         },
         4, true},
        {"a level left unfinished: its heart is taken now", [this] { Flow().RunCurrentLevel(); }, 4, true},
        {"a level won: nothing to announce", [this] { Win(2); }, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run = Start();
        Win(3);  // the introductory level: from here on levels are marked while they run
        c.before();
        Launch();
        OpenHome();
        EXPECT_EQ(Flow().CountHearts(), c.heartsAfter);
        EXPECT_FALSE(Flow().IsLevelProcess());
        EXPECT_EQ(Top(), c.loseHeartShown ? 112 : 107);
        if (c.loseHeartShown) {
            EXPECT_EQ(TextAt("Window/Card/Level"), "Level " + std::to_string(Flow().GetVisualLevel()));
            Tap("Window/Card/Ok");
            Settle();
            EXPECT_EQ(Top(), 107);
        }
        Fresh();
    }
}

TEST_F(HomeScreenTest, ALevelLeftUnfinishedBeforeARestartCostsItsHeartStreakAndStarsOnce) {
    run = Start();
    Win(3);
    Win(3);
    run->player->Add(10, CurrencyTypeReserved::StarReserved, -1);
    Flow().RunCurrentLevel();  // the game closes during the level
    run = Restart(std::move(run));
    const int starsLost = run->Entity<LeaderBoardEntity>().MinusStarForLose();
    ASSERT_TRUE(Flow().IsLevelProcess());
    Launch();
    OpenHome();
    EXPECT_EQ(Flow().CountHearts(), Flow().MaxCountHearts() - 1);
    EXPECT_EQ(Flow().CountWinStreakGame(), 0);
    EXPECT_EQ(run->player->GetValue(CurrencyTypeReserved::StarReserved, -1), 10 - starsLost);
    EXPECT_EQ(Top(), 112);
    Tap("Window/Card/Ok");
    Settle();
    home->RunCheckStartProcess();
    Settle();
    EXPECT_EQ(Flow().CountHearts(), Flow().MaxCountHearts() - 1);
    EXPECT_EQ(Top(), 107);
}

TEST_F(HomeScreenTest, CoinsWonElsewhereFlyIntoTheCounterWhileInputIsHeld) {
    run = Start();
    Win(3);
    Flow().AddGoldForWin(1);  // the win screen's reward
    const mpz_class coins = Coins();
    Launch();
    ScreenHelper::ShowScreen(Id::SelectLevel);
    Frame(5);
    home = dynamic_cast<SelectLevelScreen*>(root->FindScreen(ToID(Id::SelectLevel)));
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(tutorial->IsInputBlocked());
    EXPECT_FALSE(home->IsCompleteFlyGold());
    Settle();
    EXPECT_TRUE(home->IsCompleteFlyGold());
    EXPECT_FALSE(tutorial->IsInputBlocked());
    EXPECT_FALSE(CurrencyController::Instance().IsLastAdded(CurrencyTypeReserved::GoldReserved));
    EXPECT_EQ(TextAt("Safe/Header/Coins/Value"), coins.get_str());
    EXPECT_EQ(Coins(), coins);
}

TEST_F(HomeScreenTest, TheLeagueTabWaitsForItsLevel) {
    run = Start();
    Win(3);
    Launch();
    OpenHome();
    auto tab = [this](const std::string& name) {
        return root->TopScreen()->GetGameObject().Find("Safe/Tabs/Row/" + name)->GetComponent<MainButton>();
    };
    EXPECT_TRUE(tab("Main")->IsSelect());
    EXPECT_TRUE(tab("League")->IsLock());  // level 2 is below the league's opening level
    Tap("Safe/Tabs/Row/League");
    Frame(30);
    EXPECT_EQ(home->SelectTypeButton(), TypeMainButton::none);
    EXPECT_TRUE(tab("Main")->IsSelect());
    EXPECT_FALSE(tab("League")->IsSelect());
    EXPECT_EQ(Top(), 107);
}

TEST_F(HomeScreenTest, TheShopTabOpensItsScreenWithTheSharedControlAndMainSendsItAway) {
    StandIn(Id::Shop);
    run = Start();
    Win(3);
    Launch();
    OpenHome();
    int closes = 0;
    ConnectionSet connections;
    connections.Add(home->ControlScreen().onClose.Subscribe([&] { ++closes; }));
    Tap("Safe/Tabs/Row/Shop");
    EXPECT_EQ(Top(), 114);
    ASSERT_FALSE(params.empty());
    EXPECT_EQ(params.back().get(), &home->ControlScreen());
    EXPECT_FALSE(home->ControlScreen().IsMax);
    home->SelectButton(TypeMainButton::Main);  // within 0.25 s of the switch: ignored
    EXPECT_EQ(home->SelectTypeButton(), TypeMainButton::Shop);
    Frame(30);
    home->SelectButton(TypeMainButton::Main);
    EXPECT_EQ(home->SelectTypeButton(), TypeMainButton::Main);
    EXPECT_EQ(closes, 1);
}

// The world panel: the world's name, the current level's picture, its number against the next
// checkpoint's, and the bar filling once per level from the previous level's share.
TEST_F(HomeScreenTest, TheWorldPanelShowsTheWorldAndFillsTheBarOnceTowardTheNextCheckpoint) {
    data.hiddenData->worlds.front().keyName = "world_name_1";
    data.hiddenData->worlds.front().levelIcons[3] = "atlases/ui.json#coin";
    run = Start();
    for (int i = 0; i < 3; ++i) Win(3);  // level index 3, checkpoints at 0, 5 and 10
    Launch();
    OpenHome();
    EXPECT_EQ(TextAt("Safe/World/Name"), "Open Air");
    EXPECT_EQ(TextAt("Safe/World/Bar/Levels"), "Level 4 / 6");
    auto* icon = home->GetGameObject().Find("Safe/World/IconCard/Icon")->GetComponent<Image>();
    EXPECT_EQ(icon->sprite.GetTexture(), assets->LoadSprite("atlases/ui.json#coin").GetTexture());
    auto* selector = home->GetGameObject().GetComponent<WorldSelector>();
    auto* bar = home->GetGameObject().Find("Safe/World/Bar/Fill")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(selector->Fill(), 0.6f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.6f);  // animated from 0.4 within the settling
    EXPECT_EQ(Flow().MaxAnimLevel(), 3);

    // Shown again: the bar is at its place at once.
    SceneManager::UnloadAllNow();
    TweenManager::Instance().KillAll();
    Launch();
    ScreenHelper::ShowScreen(Id::SelectLevel);
    Frame(2);
    home = dynamic_cast<SelectLevelScreen*>(root->FindScreen(ToID(Id::SelectLevel)));
    ASSERT_NE(home, nullptr);
    EXPECT_FLOAT_EQ(home->GetGameObject().GetComponent<WorldSelector>()->Fill(), 0.6f);
    EXPECT_FLOAT_EQ(home->GetGameObject().Find("Safe/World/Bar/Fill")->GetComponent<Image>()->fillAmount,
                    0.6f);
}

// The bar fills, 1.5 s later the world reward opens; its button pays and closes it.
TEST_F(HomeScreenTest, ReachingACheckpointPaysItsRewardOnceEvenAcrossARestart) {
    run = Start();
    for (int i = 0; i < 5; ++i) Win(3);  // level index 5: the checkpoint at level 5 (100 coins)
    const mpz_class before = Coins();
    Launch();
    OpenHome();
    auto* selector = home->GetGameObject().GetComponent<WorldSelector>();
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(selector->IsRewardPending());
    EXPECT_FLOAT_EQ(selector->Fill(), 1.0f);
    Frame(60);
    ASSERT_EQ(Top(), ToID(Id::CompleteWorld).value);
    auto* reward = dynamic_cast<CompleteWorldRewardScreen*>(root->TopScreen());
    ASSERT_NE(reward, nullptr);
    reward->Continue();
    Settle();
    EXPECT_EQ(Top(), 107);
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(Flow().LastCheckpointLevel(), 5);

    // A new start of the game and a home screen shown again pay nothing more.
    SceneManager::UnloadAllNow();
    TweenManager::Instance().KillAll();
    run = Restart(std::move(run));
    Launch();
    OpenHome();
    Frame(150);
    EXPECT_EQ(Top(), 107);
    EXPECT_EQ(Coins(), before + 100);

    // The next level is no checkpoint: its bar moves on without a reward.
    Win(3);
    SceneManager::UnloadAllNow();
    TweenManager::Instance().KillAll();
    Launch();
    OpenHome();
    Frame(150);
    EXPECT_EQ(Top(), 107);
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_FLOAT_EQ(home->GetGameObject().GetComponent<WorldSelector>()->Fill(), 0.2f);
}

TEST_F(HomeScreenTest, PlayingPastTheWorldsLastLevelPaysItsLastCheckpointAndStartsTheWorldOver) {
    run = Start();
    for (int i = 0; i < 12; ++i) Win(3);  // past the twelfth and last level
    const mpz_class before = Coins();
    ASSERT_TRUE(Flow().IsLastCheckpoint());
    Launch();
    OpenHome();
    Frame(60);
    ASSERT_EQ(Top(), ToID(Id::CompleteWorld).value);
    dynamic_cast<CompleteWorldRewardScreen&>(*root->TopScreen()).Continue();
    Settle();
    EXPECT_EQ(Top(), 107);
    EXPECT_EQ(Coins(), before + 150);
    EXPECT_EQ(Flow().LevelIndex(), 2);  // the world repeats from level index 2
    EXPECT_EQ(Flow().CountRepeatWorld(), 1);
    EXPECT_EQ(Flow().GetVisualLevel(), 13);  // the numbers run on
    EXPECT_EQ(TextAt("Safe/World/Bar/Levels"), "Level 13 / 16");
    // The level path lists the levels around the new current one, the current level in view.
    auto* path = home->GetGameObject().GetComponentInChildren<LevelsScroll>();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->Window().base, LevelPath::WindowFor(2).base);
    EXPECT_EQ(path->Window().count, LevelPath::WindowFor(2).count);
    ASSERT_NE(path->CurrentLevelItem(), nullptr);
    EXPECT_EQ(path->CurrentLevelItem()->Shown().number, 3);
    EXPECT_EQ(path->CurrentLevelItem()->Shown().visualNumber, 13);
}

// The last checkpoint of a world that another world follows sits on its last level: winning that
// level moves play to the next world, and the home screen still pays the finished world's reward.
TEST_F(HomeScreenTest, FinishingAWorldThatAnotherFollowsPaysItsLastCheckpointOnce) {
    WorldData& first = data.hiddenData->worlds.front();
    first.checkPoints.back() = {2, 12, 150};
    WorldData second = first;
    second.keyName = "world_second";
    data.hiddenData->worlds.push_back(second);
    run = Start();
    for (int i = 0; i < 12; ++i) Win(3);
    ASSERT_EQ(Flow().CurrentWorldIndex(), 1);
    EXPECT_EQ(Flow().WorldRewardDue(), 150);
    const mpz_class before = Coins();
    Launch();
    OpenHome();
    auto* selector = home->GetGameObject().GetComponent<WorldSelector>();
    EXPECT_TRUE(selector->IsRewardPending());
    EXPECT_FLOAT_EQ(selector->Fill(), 1.0f);
    Frame(60);
    ASSERT_EQ(Top(), ToID(Id::CompleteWorld).value);
    dynamic_cast<CompleteWorldRewardScreen&>(*root->TopScreen()).Continue();
    Settle();
    EXPECT_EQ(Top(), 107);
    EXPECT_EQ(Coins(), before + 150);
    EXPECT_EQ(Flow().WorldRewardDue(), 0);
    EXPECT_EQ(Flow().CurrentWorldIndex(), 1);
    EXPECT_FLOAT_EQ(selector->Fill(), 0.0f);  // the new world's bar starts empty

    // A new start of the game pays nothing more.
    SceneManager::UnloadAllNow();
    TweenManager::Instance().KillAll();
    run = Restart(std::move(run));
    EXPECT_EQ(Flow().WorldRewardDue(), 0);
    Launch();
    OpenHome();
    Frame(150);
    EXPECT_EQ(Top(), 107);
    EXPECT_EQ(Coins(), before + 150);
}

TEST_F(HomeScreenTest, TheWorldRewardWaitsForATutorialRunningOnTheHomeScreen) {
    WorldData& first = data.hiddenData->worlds.front();
    first.checkPoints.back() = {2, 12, 150};
    WorldData second = first;
    second.keyName = "world_second";
    data.hiddenData->worlds.push_back(second);
    run = Start();
    for (int i = 0; i < 12; ++i) Win(3);
    Launch();
    // The league's tutorial starts as the home screen opens: the reward does not cover it.
    tutorial->IsTutorialProcess = true;
    OpenHome();
    Frame(60);
    EXPECT_EQ(Top(), 107);
    tutorial->IsTutorialProcess = false;
    Frame(30);
    EXPECT_EQ(Top(), ToID(Id::CompleteWorld).value);
}

}  // namespace
}  // namespace tt
