#pragma once
// Every screen and popup of the game by its identifier. The screen template of an identifier is
// assets/templates/screens/<TemplateName>.json.
#include <cstdint>
#include <string>

#include "gamecore/data/EnumID.h"

namespace tt {

enum class ScreenCoreIdentificator : std::int32_t {
    BuyHeartAds = 101,
    BuyHeart = 102,
    StartBooster = 103,
    Profile = 104,
    Wait = 105,
    MainGame = 106,
    SelectLevel = 107,
    CompleteLeagueFirst = 108,
    LeftGame = 109,
    LeftGameFirst = 110,
    InfoBooster = 111,
    LoseHeart = 112,
    Leaderboard = 113,
    Shop = 114,
    CompleteLeagueSecond = 115,
    CompleteLeagueLose = 116,
    SettingsMenu = 117,
    SettingsGame = 118,
    CompleteLevelLeaderboard = 119,
    NotEnoughMoney = 120,
    LeagueInfo = 121,
    FlyStar = 122,
    OurGames = 123,
    ErrorPurchase = 124,
    WinGame = 125,
    Restart = 126,
    BusySlots = 127,
    GameOver = 128,
    GameOverComplete = 129,
    TimeLeft = 130,
    TimeLeftNoAds = 131,
    BuyBonus = 132,
    Debug = 133,
    CompleteWorld = 134,
    OfferStarter = 135,
    OfferWeekend = 136,
};

inline constexpr std::int32_t kFirstScreenIdentificator = 101;
inline constexpr std::int32_t kLastScreenIdentificator = 136;

// "SelectLevel"; the decimal value for a number that is no member.
std::string ScreenName(EnumID id);
// The template file name of a screen: "select_level" for SelectLevel; "" for no member.
std::string ScreenTemplateName(EnumID id);

inline EnumID ToID(ScreenCoreIdentificator id) {
    return EnumID::Parse(id);
}

}  // namespace tt
