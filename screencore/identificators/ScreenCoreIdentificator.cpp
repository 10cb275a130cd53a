/*
 * Turns screen identifiers into readable names and template file names through one table indexed
 * by the identifier's offset from the first member. Both functions check the range before they
 * index.
 */
#include "screencore/identificators/ScreenCoreIdentificator.h"

#include <array>
#include <cctype>
#include <string_view>

namespace tt {

namespace {

// The order must follow the enum, since the index is the identifier minus 101: Shop is 114, entry
// 13. One name too many fails to compile, but a forgotten one leaves an empty last entry.
constexpr std::array<std::string_view, kLastScreenIdentificator - kFirstScreenIdentificator + 1> kNames = {
    "BuyHeartAds",
    "BuyHeart",
    "StartBooster",
    "Profile",
    "Wait",
    "MainGame",
    "SelectLevel",
    "CompleteLeagueFirst",
    "LeftGame",
    "LeftGameFirst",
    "InfoBooster",
    "LoseHeart",
    "Leaderboard",
    "Shop",
    "CompleteLeagueSecond",
    "CompleteLeagueLose",
    "SettingsMenu",
    "SettingsGame",
    "CompleteLevelLeaderboard",
    "NotEnoughMoney",
    "LeagueInfo",
    "FlyStar",
    "OurGames",
    "ErrorPurchase",
    "WinGame",
    "Restart",
    "BusySlots",
    "GameOver",
    "GameOverComplete",
    "TimeLeft",
    "TimeLeftNoAds",
    "BuyBonus",
    "Debug",
    "CompleteWorld",
    "OfferStarter",
    "OfferWeekend",
};

bool IsMember(EnumID id) {
    return id.value >= kFirstScreenIdentificator && id.value <= kLastScreenIdentificator;
}

}  // namespace

std::string ScreenName(EnumID id) {
    if (!IsMember(id)) return id.ToString();
    return std::string(kNames[static_cast<std::size_t>(id.value - kFirstScreenIdentificator)]);
}

std::string ScreenTemplateName(EnumID id) {
    if (!IsMember(id)) return {};
    std::string out;
    for (char c : kNames[static_cast<std::size_t>(id.value - kFirstScreenIdentificator)]) {
        // Each capital but the first gets an underscore, so TimeLeftNoAds becomes
        // "time_left_no_ads".
        if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) out += '_';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace tt
