#pragma once
// The list of the maker's other games (OurGames, 123): the featured game with its banner and
// description, and one OurGameItem per link of the our-games record, in order. The pictures are
// downloaded once per process into the device's cache (AssetPreload): the first opening starts
// the download on the persistent screen scaler (so it outlives the popup), a later opening during
// it waits for it, and once it has finished every opening shows the pictures at once. Items whose
// picture did not arrive keep the template's.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "gamecore/screensystem/BlurBackScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class AssetDatabase;
class AssetPreload;
class Button;
class Container;
class GameObject;
class IOurGameData;
class Image;
class OurGameItem;
class Template;
class Text;

class OurGamesScreen : public BlurBackScreen {
public:
    static void Describe(FieldTable<OurGamesScreen>& table);

    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, AssetDatabase* assets,
                   Container* container, AssetPreload* preload);

    // Template fields.
    std::shared_ptr<const Template> originItem;
    GameObject* itemContainer = nullptr;
    OurGameItem* mainItem = nullptr;
    Text* mainDescription = nullptr;  // a text key of the record, or the text itself
    Image* mainBigImage = nullptr;
    Button* closeButton = nullptr;

    void InitScreen() override;
    void CreateItems();
    void UpdateImages();
    void Close();

    // Downloads the record's pictures into the preloader's sprite group (replacing an earlier one).
    static Routine LoadData(std::shared_ptr<const IOurGameData> record, AssetPreload& preload,
                            const AssetDatabase* assets);
    static bool IsImagesSaves() { return isImagesSaves; }
    static bool IsLoadingProcess() { return isLoadingProcess; }
    // Forgets a finished download (tests: a fresh process).
    static void ResetDownloadState() { isImagesSaves = isLoadingProcess = false; }

    const std::vector<OurGameItem*>& Items() const { return items_; }

private:
    Routine WaitImages();

    static inline bool isImagesSaves = false;
    static inline bool isLoadingProcess = false;

    AssetDatabase* assets_ = nullptr;
    Container* container_ = nullptr;
    AssetPreload* preload_ = nullptr;
    std::vector<OurGameItem*> items_;
    bool closing_ = false;
};

}  // namespace tt
