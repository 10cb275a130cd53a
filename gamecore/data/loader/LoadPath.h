#pragma once
// One file to preload: the key it is known by, and the address to download it from (replaced by
// the cached file's path once the file is cached).
#include <string>

namespace tt {

struct LoadPath {
    std::string key;
    std::string path;
};

}  // namespace tt
