#pragma once
// Downloads pictures by address into the device's temporary cache (once: a cached file is never
// fetched again) and makes them into sprites. LoadAll is a waiting routine for a component to run.
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "gamecore/data/loader/SpritePreloadEntity.h"
#include "sdk/net/HttpClient.h"

namespace tt {

class MainGameData;

class AssetPreload {
public:
    // `cacheFolder` is the device's temporary cache; answers are handed to `poster`.
    AssetPreload(MainGameData& data, std::filesystem::path cacheFolder, HttpClient::Poster poster);

    // Replaces the group of sprites to preload.
    void SetSpritePreloads(std::shared_ptr<SpritePreloadEntity> entity) {
        preloadsSprite_ = std::move(entity);
    }
    Routine LoadAll();

    template <typename T>
    const T* GetAsset(const std::string& key) const {
        if constexpr (std::is_same_v<T, Sprite>) {
            return preloadsSprite_ ? preloadsSprite_->GetData(key) : nullptr;
        } else {
            return nullptr;
        }
    }

    // The cache file name of an address: its last path segment up to the first "?"; empty when
    // that is no plain file name (nothing is cached then).
    static std::string CacheFileName(const std::string& address);

private:
    Routine ProcessGroup(IPreloadable& group);

    [[maybe_unused]] MainGameData& data_;  // the records that name the pictures
    std::filesystem::path cacheFolder_;
    HttpClient http_;
    std::shared_ptr<SpritePreloadEntity> preloadsSprite_;
    bool loading_ = false;
};

}  // namespace tt
