#pragma once
// The generic preload group: its files, and what was made of each, by key.
#include <map>
#include <string>
#include <vector>

#include "gamecore/data/loader/IPreloadable.h"

namespace tt {

template <typename T>
class PreloadEntity : public IPreloadable {
public:
    std::vector<tt::LoadPath>& LoadPath() override { return loadPath_; }
    void AddPath(std::string key, std::string address) {
        loadPath_.push_back({std::move(key), std::move(address)});
    }
    // What the key's file became; none when it was not loaded.
    const T* GetData(const std::string& key) const {
        const auto it = items_.find(key);
        return it == items_.end() ? nullptr : &it->second;
    }
    std::size_t Count() const { return items_.size(); }

protected:
    std::vector<tt::LoadPath> loadPath_;
    std::map<std::string, T> items_;
};

}  // namespace tt
