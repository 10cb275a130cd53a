#pragma once
// A group of files to preload and what to make of their bytes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gamecore/data/loader/LoadPath.h"

namespace tt {

class IPreloadable {
public:
    virtual ~IPreloadable() = default;
    virtual std::vector<tt::LoadPath>& LoadPath() = 0;
    // key -> the file's bytes, for every file that is cached. Returns the keys whose bytes are
    // damaged (not what the group makes things of): their cached files are set aside.
    virtual std::vector<std::string> ProcessFile(
        const std::map<std::string, std::vector<std::uint8_t>>& data) = 0;
};

}  // namespace tt
