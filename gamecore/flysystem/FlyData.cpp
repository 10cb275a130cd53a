/*
 * Loads the flight table and checks every record at once, so a bad one is reported with its place,
 * such as flyings[2].countFly, before any flight starts.
 */
#include "gamecore/flysystem/FlyData.h"

#include <fmt/format.h>

#include <set>

#include "engine/tween/Ease.h"
#include "gamecore/data/JsonFields.h"

namespace tt {

const FlyParam* FlyData::FindParamByName(const std::string& nameFly) const {
    for (const FlyParam& param : flyings) {
        // Points into the vector, so it is valid only while the table lives and flyings is
        // unchanged.
        if (param.name == nameFly) return &param;
    }
    return nullptr;
}

FlyData FlyData::Load(const std::filesystem::path& file) {
    FlyData data = json_fields::LoadRecordFile<FlyData>(file);
    std::set<std::string> names;
    for (std::size_t i = 0; i < data.flyings.size(); ++i) {
        const FlyParam& param = data.flyings[i];
        const std::string path = fmt::format("flyings[{}]", i);
        if (param.name.empty()) json_fields::Fail(file.string(), path + ".name", "a flight needs a name");
        // The lookup returns the first match, so a second record of the same name could never be
        // reached.
        if (!names.insert(param.name).second)
            json_fields::Fail(file.string(), path + ".name", "\"" + param.name + "\" is given twice");
        // A flight of no icon would never report its end and leave its caller waiting.
        if (param.countFly < 1)
            json_fields::Fail(file.string(), path + ".countFly", "at least one icon flies");
        // Fly falls back to InQuad for an unknown easing, so a misspelt name would go unnoticed
        // there.
        if (!ParseEase(param.easyFly))
            json_fields::Fail(file.string(), path + ".easyFly", "unknown easing \"" + param.easyFly + "\"");
    }
    return data;
}

std::filesystem::path FlyData::PackagedFile() {
    return std::filesystem::path(TT_ASSETS_DIR) / "data" / "fly_data.json";
}

}  // namespace tt
