/*
 * Searches the current holder's scene entries for the id before asking the asset database for its
 * template path; with no holder, or with neither found, the answer is false.
 */
#include "screencore/ui/ScreenAvailability.h"

#include "engine/assets/AssetDatabase.h"
#include "gamecore/screensystem/EntityResources.h"

namespace tt {

bool ScreenAvailability::Has(AssetDatabase* assets, EnumID screenId) {
    EntityResources* holder = EntityResources::GetCurrent();
    if (!holder) return false;
    for (const LoadScene& entry : holder->screensScene) {
        if (entry.IDScene() == screenId) return true;
    }
    const std::string path = holder->TemplatePath(screenId);
    return assets && !path.empty() && assets->Exists(path);
}

}  // namespace tt
