/*
 * Builds the list from the our-games record and fills in the pictures when the preloader has them.
 * CreateItems makes the entries, LoadData registers and downloads the pictures under fixed names,
 * and UpdateImages looks them up by the same names. The two static flags are shared by all
 * instances of the screen, so a reopened popup can tell whether a download is running or finished.
 * WaitImages links the two sides: it belongs to the popup and refreshes it once the download is
 * done.
 */
#include "screencore/ui/ourgames/OurGamesScreen.h"

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamecore/data/MainGameData.h"
#include "gamecore/data/loader/AssetPreload.h"
#include "gamecore/screensystem/MenuScreen.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/ui/LocalizedText.h"
#include "gamecore/ui/ScreenScaler.h"
#include "screencore/ui/ourgames/OurGameItem.h"

namespace tt {

namespace {
constexpr const char* kMainImage = "main_img_game";
constexpr const char* kMainSmallImage = "main_img_game_small";
// The index is the link's position in the record. LoadData stores under this name and UpdateImages
// reads by it, so both must count alike: the third link is "game_item_2".
std::string ItemImage(std::size_t index) {
    return "game_item_" + std::to_string(index);
}
}  // namespace

void OurGamesScreen::Describe(FieldTable<OurGamesScreen>& t) {
    t.Field("originItem", &OurGamesScreen::originItem);
    t.Field("itemContainer", &OurGamesScreen::itemContainer);
    t.Field("mainItem", &OurGamesScreen::mainItem);
    t.Field("mainDescription", &OurGamesScreen::mainDescription);
    t.Field("mainBigImage", &OurGamesScreen::mainBigImage);
    t.Field("closeButton", &OurGamesScreen::closeButton);
}

void OurGamesScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player,
                               AssetDatabase* assets, Container* container, AssetPreload* preload) {
    BaseScreen::Construct(root, data, player);
    assets_ = assets;
    container_ = container;
    preload_ = preload;
}

void OurGamesScreen::InitScreen() {
    BlurBackScreen::InitScreen();
    ShowPage(MenuScreen::MenuPage, true);
    if (closeButton) Connections().Add(closeButton->onClick.Subscribe([this] { Close(); }));
    // The entries must exist before UpdateImages, which walks items_.
    CreateItems();
    UpdateImages();
    // A running download is not started a second time; this popup only waits for its end. Without
    // a preloader or data there is nothing to load, and the texts stand alone.
    if (isLoadingProcess || !preload_ || !data_) {
        if (isLoadingProcess) StartRoutine(WaitImages());
        return;
    }
    if (isImagesSaves) {
        UpdateImages();
        return;
    }
    // The download belongs to the screen scaler (or the screen stack), which live with the game
    // scene: closing the popup does not cut it short.
    Component* owner = ScreenScaler::Get();
    if (!owner) owner = root_;
    owner->StartRoutine(LoadData(data_->GetOurGameData(), *preload_, assets_));
    StartRoutine(WaitImages());
}

Routine OurGamesScreen::WaitImages() {
    // The condition reads only the static flag and captures nothing, so it doesn't matter which
    // popup started the download.
    Until saved([] { return isImagesSaves; });
    co_await saved;
    UpdateImages();
}

void OurGamesScreen::CreateItems() {
    const auto record = data_ ? data_->GetOurGameData() : nullptr;
    if (!record) return;
    if (mainDescription) {
        // The LocalizedText component decides how the record's string is read: with it the string
        // is a key, without it the string is shown as it is.
        if (auto* localized = mainDescription->GetGameObject().GetComponent<LocalizedText>()) {
            localized->SetKey(record->MainDescription());
            localized->SetValues({});
        } else {
            mainDescription->SetText(record->MainDescription());
        }
    }
    if (mainItem) mainItem->SetLink(record->MainItem());
    if (!originItem || !itemContainer) return;
    for (const GameLink& link : record->Links()) {
        GameObject* made = originItem->Instantiate(container_, itemContainer);
        OurGameItem* item = made ? made->GetComponent<OurGameItem>() : nullptr;
        if (!item) {
            log::Error("Our games: the item template has no OurGameItem");
            // Stopping here, instead of skipping one link, keeps items_[i] matched to link i,
            // which the picture names rely on.
            return;
        }
        item->SetLink(link);
        items_.push_back(item);
    }
}

void OurGamesScreen::UpdateImages() {
    if (!preload_) return;
    if (const Sprite* banner = preload_->GetAsset<Sprite>(kMainImage); banner && mainBigImage) {
        mainBigImage->SetSprite(*banner);
        mainBigImage->color = Color{255, 255, 255, 255};
    }
    // A picture that is not there yet comes as null, and SetSprite then leaves the item as it is.
    // That makes this method fit to call before, during and after the download.
    if (mainItem) mainItem->SetSprite(preload_->GetAsset<Sprite>(kMainSmallImage));
    for (std::size_t i = 0; i < items_.size(); ++i)
        items_[i]->SetSprite(preload_->GetAsset<Sprite>(ItemImage(i)));
}

// Being static, this touches no popup member, so it can go on after the popup has closed. The
// record is held by its shared_ptr for the whole run, but the preloader comes by reference and
// must outlive the download.
Routine OurGamesScreen::LoadData(std::shared_ptr<const IOurGameData> record, AssetPreload& preload,
                                 const AssetDatabase* assets) {
    isLoadingProcess = true;
    auto group = std::make_shared<SpritePreloadEntity>(assets);
    if (record) {
        group->AddPath(kMainImage, record->MainGameImageUrl());
        group->AddPath(kMainSmallImage, record->MainItem().urlToImage);
        for (std::size_t i = 0; i < record->Links().size(); ++i)
            group->AddPath(ItemImage(i), record->Links()[i].urlToImage);
    }
    // The group must be complete and handed over before LoadAll, which is what the routine waits
    // for.
    preload.SetSpritePreloads(group);
    co_await preload.LoadAll();
    // This marks the download as ended, not each picture as received. Later openings therefore
    // don't try again for a missing one.
    isImagesSaves = true;
    isLoadingProcess = false;
}

void OurGamesScreen::Close() {
    // A second click while the closing animation plays would otherwise call CloseLast again.
    if (closing_) return;
    closing_ = true;
    AnimateCloseWithCallback(nullptr);
    CloseLast();
}

}  // namespace tt
