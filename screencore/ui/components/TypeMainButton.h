#pragma once
// The home screen's tabs.
namespace tt {

enum class TypeMainButton : int { none = -1, Shop = 0, Main = 1, Leaderboard = 2 };

}  // namespace tt
