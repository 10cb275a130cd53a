#pragma once
// The names of the analytics events and user properties the game sends.
namespace tt::AnalyticDefaultEvents {

inline constexpr const char* TutorialProgress = "tutorial_progress";
inline constexpr const char* InstallDate = "install_date";
inline constexpr const char* WatchAds = "watch_ads";
inline constexpr const char* BuyReal = "buy_real";
inline constexpr const char* StartLevel = "level_start";
inline constexpr const char* CompleteLevel = "level_complete";
inline constexpr const char* FailLevel = "level_fail";
inline constexpr const char* ActivateBonus = "activate_bonus";
inline constexpr const char* BuyBonus = "buy_bonus";

}  // namespace tt::AnalyticDefaultEvents
