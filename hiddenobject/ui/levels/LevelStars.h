#pragma once
// The stars the player won on each level, so the level path can show them. They are balances of
// the level-stars currency (1004) under the level's visual number ("1004_<n>"), which the player
// file's currency group already saves; the best result of a level is kept.
namespace tt {

class CurrencyController;
class ICurrency;

class LevelStars {
public:
    static int Get(ICurrency& currency, int visualLevel);
    // Keeps the better of the stored and the new result. Levels below the highest one recorded
    // that have no entry get an empty one first: the currency saves level keys 1..highest.
    static void Record(CurrencyController& currency, int visualLevel, int stars);
};

}  // namespace tt
