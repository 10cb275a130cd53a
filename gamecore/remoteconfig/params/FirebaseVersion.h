#pragma once
#include <string>

namespace tt {

struct FirebaseUpdateUser {
    std::string name;
    std::string email;
    std::string imageUrl;
};

// The template's version block, kept as loaded. Enumerations stay in their service names
// ("CONSOLE", "INCREMENTAL_UPDATE", ...); the time in its RFC 3339 text.
struct FirebaseVersion {
    std::string versionNumber;
    std::string updateTime;
    std::string description;
    std::string updateOrigin = "REMOTE_CONFIG_UPDATE_ORIGIN_UNSPECIFIED";
    std::string updateType = "REMOTE_CONFIG_UPDATE_TYPE_UNSPECIFIED";
    FirebaseUpdateUser updateUser;
    std::string rollbackSource;
    bool isLegacy = false;
};

}  // namespace tt
