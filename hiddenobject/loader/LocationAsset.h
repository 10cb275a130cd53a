#pragma once
// One artwork asset of the current location, shared by every renderer that uses it: an atlas
// addressed by its path, loaded once and released once (a second release does nothing).
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Atlas.h"

namespace tt {

class LocationAsset {
public:
    explicit LocationAsset(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    void StartLoad(AssetDatabase& db) { request_ = db.LoadAsync<Atlas>(path_); }
    const AssetRequest<Atlas>& Request() const { return request_; }
    // The atlas once loaded, else null.
    std::shared_ptr<Atlas> Get() const { return request_.Result(); }
    void Release() { request_.Release(); }
    bool Released() const { return !request_; }

private:
    std::string path_;
    AssetRequest<Atlas> request_;
};

}  // namespace tt
