#pragma once
#include <cstdint>

namespace tt {

// The game's tutorial condition kinds (the "tutorial_id" identifiers of the graphs).
enum class TypeTutorial : std::int32_t {
    First = 0,
    Second = 1,  // the slot row nearly full for the first time
    Magneto = 3,
    BackSlot = 5,
    Compass = 7,
    FreezeTime = 8,
    StartBonus = 11,
    Meta = 33,
    League = 34,  // the league tab opens
};

// The game's hint boxes (SelectObjectStepGraph::typeSay).
enum class TypeSay : std::int32_t { Top = 0, Bottom = 1, SmallBottom = 2 };

}  // namespace tt
