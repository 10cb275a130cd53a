#pragma once
// Whether the scene's screen holder can show a screen: its template exists or a scene of its own
// holds it. Callers whose flow would wait on a screen that is not part of the game (yet) check
// first and carry on without it.
#include "gamecore/data/EnumID.h"

namespace tt {

class AssetDatabase;

class ScreenAvailability {
public:
    static bool Has(AssetDatabase* assets, EnumID screenId);
};

}  // namespace tt
