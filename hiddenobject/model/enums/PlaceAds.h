#pragma once

namespace tt {

// Placements of rewarded ads.
enum class PlaceAds : int { TimeAdd = 0 };

}  // namespace tt
