// The other-games popup on the real templates: its items come from the our-games record, a press
// opens a game's address only when it is a web address, the pictures are downloaded once per
// process from a loopback server (a second opening shows them at once, one during the download
// waits for it), a missing picture leaves the template's, and the entry button hides itself while
// the record is switched off.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/UrlOpener.h"
#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/data/loader/AssetPreload.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/screensystem/EntityResources.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/screensystem/ScreensFactory.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/tutorial/TutorialController.h"
#include "screencore/ScreenCoreComponents.h"
#include "screencore/ui/ourgames/OurGameButton.h"
#include "screencore/ui/ourgames/OurGameItem.h"
#include "screencore/ui/ourgames/OurGamesScreen.h"
#include "tests/common/ScreenSceneTest.h"
#include "tests/online/LoopbackServer.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

constexpr int kOurGames = 123;

// Notes each address and claims success without opening anything.
struct RecordingOpener : IUrlOpener {
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class OurGamesScreenTest : public test::ScreenSceneTest {
protected:
    void SetUp() override {
        ResetEngine();
        // The download state is static and outlives each popup and each test, so without this
        // reset a later test would find the pictures already marked as loaded.
        OurGamesScreen::ResetDownloadState();
        RegisterScreenCoreComponents(ComponentRegistry::Global());
        // The description is compared with its English text, so the language must be fixed.
        LocaleData::Instance().SwitchLanguage("en");
        picture = AssetDatabase::ReadFile(fs::path(TT_GENERATED_ASSETS_DIR) / "atlases/ui/skin.png");
        for (const char* name : {"/p/banner.png", "/p/small.png", "/p/g0.png"}) {
            server.Routes().Get(name, [this](const httplib::Request&, httplib::Response& res) {
                // Counted before the wait, so a request that is being held already shows in hits.
                ++hits;
                while (hold) std::this_thread::sleep_for(std::chrono::milliseconds(2));
                res.set_content(std::string(picture.begin(), picture.end()), "image/png");
            });
        }
        server.Routes().Get("/p/g1.png", [this](const httplib::Request&, httplib::Response& res) {
            // The missing picture counts as well, which makes four requests for one full download.
            ++hits;
            res.status = 404;
        });
        // Started before the record is filled, because the picture addresses are built from the
        // server's own Url.
        server.Start();

        auto& record = *data.ourGames;
        record.isDisableAccept = false;
        record.mainDescription = "our_games_desc";
        record.mainGameImageUrl = server.Url() + "/p/banner.png";
        record.mainItem = {"Trinket Trove", "https://example.org/trove", "", server.Url() + "/p/small.png"};
        // Each link covers one case: a web address with a picture, a script address whose picture
        // is a 404, and a file address with no picture at all.
        record.links = {{"Garden Sleuth", "https://example.org/garden", "", server.Url() + "/p/g0.png"},
                        {"Attic Secrets", "javascript:alert(1)", "", server.Url() + "/p/g1.png"},
                        {"Toy Box", "file:///etc/passwd", "", ""}};

        MakeAssets();
        preload = std::make_unique<AssetPreload>(data, folder / "cache", &MainThreadDispatcher::Post);
        run = Start();
        MakeScene();
        // Bound before the scene starts, so that what is injected from then on gets this preload
        // and the recording opener.
        container->BindInstance<AssetPreload>(*preload);
        container->BindInstance<IUrlOpener>(opener);
        StartScene();
    }
    void TearDown() override {
        // Released first: a test that stopped halfway could leave handlers looping on this flag,
        // and the server could not finish them.
        hold = false;
        ScreenSceneTest::TearDown();
        OurGamesScreen::ResetDownloadState();
        // The container was given the preload by reference, so the scene is taken down before it
        // is destroyed.
        preload.reset();
        server.Stop();
    }
    OurGamesScreen& Open() {
        ScreenHelper::ShowScreen(EnumID(kOurGames));
        // Showing is not finished within the call; the popup is looked up only after two frames.
        Frame(2);
        auto* screen = dynamic_cast<OurGamesScreen*>(root->FindScreen(EnumID(kOurGames)));
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    void Close(OurGamesScreen& screen) {
        screen.closeButton->Press();
        // The popup needs some frames to close; afterwards a top screen id of 0 means that none is
        // showing.
        Frame(40);
        EXPECT_EQ(root->TopShowScreen().value, 0);
    }
    // Frames until the pictures are in (answers come on the main thread).
    void WaitForPictures() {
        // Up to 5000 frames with 2 ms sleeps, so at least ten seconds before the check below fails
        // the test.
        for (int i = 0; i < 5000 && !OurGamesScreen::IsImagesSaves(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(OurGamesScreen::IsImagesSaves());
        // One more frame after the flag turns true, so that an open popup can put the pictures on
        // its items.
        Frame();
    }
    // The item shows the picture downloaded under that key.
    bool Shows(const OurGameItem& item, const std::string& key) const {
        const Sprite* downloaded = preload->GetAsset<Sprite>(key);
        // Compares the address of the frame and not the pixels: every route serves the same
        // picture, so equal content would not show which key was used.
        return downloaded && item.img->sprite && &item.img->sprite.Frame() == &downloaded->Frame();
    }
    // The item keeps its template's picture.
    static bool KeepsTemplatePicture(const OurGameItem& item) {
        // The template's picture is tinted, while a downloaded one is drawn in plain white, so any
        // other colour means it was not replaced.
        return item.img->sprite && item.img->color != Color{255, 255, 255, 255};
    }

    std::vector<std::uint8_t> picture;
    std::atomic<int> hits{0};
    std::atomic<bool> hold{false};
    testing_support::LoopbackServer server;
    // Made in SetUp, since the cache folder and the record are not ready when the fixture is
    // constructed.
    std::unique_ptr<AssetPreload> preload;
    RecordingOpener opener;
};

TEST_F(OurGamesScreenTest, ItemsComeFromTheRecordAndOnlyWebAddressesOpen) {
    OurGamesScreen& screen = Open();
    EXPECT_EQ(screen.mainItem->nameText->GetText(), "Trinket Trove");
    // The record holds only the key "our_games_desc"; the popup shows the text found for it.
    EXPECT_EQ(screen.mainDescription->GetText(), "More games from the makers of Trinket Trove");
    ASSERT_EQ(screen.Items().size(), 3u);
    const char* names[] = {"Garden Sleuth", "Attic Secrets", "Toy Box"};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(screen.Items()[i]->nameText->GetText(), names[i]);

    EXPECT_TRUE(screen.mainItem->Press());
    // All three buttons are pressed, but only the https address reaches the opener; the javascript
    // and file ones are dropped.
    for (OurGameItem* item : screen.Items()) item->GetGameObject().GetComponent<Button>()->Press();
    EXPECT_EQ(opener.opened,
              (std::vector<std::string>{"https://example.org/trove", "https://example.org/garden"}));
    // Lets the download end before the popup closes, so no request is left running into the
    // teardown.
    WaitForPictures();
    Close(screen);
}

TEST_F(OurGamesScreenTest, PicturesComeOnceAndASecondOpeningShowsThemAtOnce) {
    OurGamesScreen& first = Open();
    EXPECT_TRUE(KeepsTemplatePicture(*first.Items()[0]));  // still on its way
    WaitForPictures();
    EXPECT_TRUE(first.mainBigImage->sprite);
    EXPECT_EQ(first.mainBigImage->color, (Color{255, 255, 255, 255}));
    // The main item has a key of its own, while the items of the list are keyed by position:
    // game_item_0 is the first link.
    EXPECT_TRUE(Shows(*first.mainItem, "main_img_game_small"));
    EXPECT_TRUE(Shows(*first.Items()[0], "game_item_0"));
    EXPECT_TRUE(KeepsTemplatePicture(*first.Items()[1]));  // 404: the template's picture stays
    EXPECT_TRUE(KeepsTemplatePicture(*first.Items()[2]));  // no address
    // The banner, the small picture, g0 and the missing g1; Toy Box has no address and sends no
    // request.
    EXPECT_EQ(hits, 4);
    Close(first);

    OurGamesScreen& second = Open();
    // Holds right after opening, with no waiting, because the sprites are still in the preload.
    EXPECT_TRUE(Shows(*second.Items()[0], "game_item_0"));
    EXPECT_FALSE(OurGamesScreen::IsLoadingProcess());
    // Gives a download started by mistake some frames to show up in the count.
    Frame(10);
    EXPECT_EQ(hits, 4);  // nothing downloaded again
    Close(second);
}

TEST_F(OurGamesScreenTest, AnOpeningDuringTheDownloadWaitsForItAndTheDownloadOutlivesThePopup) {
    // Set before the popup opens, so no picture can arrive while the first opening is checked.
    hold = true;
    OurGamesScreen& first = Open();
    Frame(5);
    EXPECT_TRUE(OurGamesScreen::IsLoadingProcess());
    Close(first);  // the download goes on without the popup
    EXPECT_TRUE(OurGamesScreen::IsLoadingProcess());

    OurGamesScreen& second = Open();
    // The second popup does not show a picture yet; it has joined the download that is still being
    // held.
    EXPECT_TRUE(KeepsTemplatePicture(*second.Items()[0]));
    hold = false;
    WaitForPictures();
    EXPECT_TRUE(Shows(*second.Items()[0], "game_item_0"));
    EXPECT_TRUE(Shows(*second.mainItem, "main_img_game_small"));
    // A second download would have brought this to 8.
    EXPECT_EQ(hits, 4);  // one download for both openings
    Close(second);
}

TEST_F(OurGamesScreenTest, TheEntryButtonShowsOnlyWhileTheRecordIsOn) {
    for (const bool off : {false, true}) {
        // The record is switched before the entry button is made, so each pass tests a new button
        // against one setting.
        data.ourGames->isDisableAccept = off;
        GameObject* object = GameObject::Create("OurGames", scene);
        object->UseTransform<RectTransform>();
        object->AddComponent<Image>();
        auto& button = object->AddComponent<Button>();
        // The first pass serves the image and button; OurGameButton is added after it and needs a
        // second one, before the frame in which it decides whether to hide.
        container->InjectObjectTree(*object);
        object->AddComponent<OurGameButton>();
        container->InjectObjectTree(*object);
        Frame();
        EXPECT_EQ(object->ActiveSelf(), !off);
        // With the record off the object is hidden, so there is nothing to press.
        if (off) continue;
        button.Press();
        Frame(2);
        EXPECT_EQ(root->TopShowScreen().value, kOurGames);
        // The popup opened by the button starts a real download as well, which must finish before
        // closing.
        WaitForPictures();
        Close(*dynamic_cast<OurGamesScreen*>(root->TopScreen()));
    }
}

}  // namespace
}  // namespace tt
