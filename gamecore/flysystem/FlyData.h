#pragma once
// The designer's reward flights (assets/data/fly_data.json): one record per named flight, saying
// how many icons fly, how long, how their paths bend and what the target does on each arrival.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gamecore/data/EnumID.h"

namespace tt {

enum class SideMove : std::int32_t { Random = 0, Left = 1, Right = 2 };

struct FlyScale {
    float x = 0;
    float y = 0;
    float z = 0;
};

template <typename V>
void VisitFields(V& v, FlyScale& r) {
    v("x", r.x);
    v("y", r.y);
    v("z", r.z);
}

struct FlyParam {
    std::string name;
    std::int32_t countFly = 0;
    std::string easyFly = "InQuad";  // the easing of each icon's whole path, by name
    EnumID playOnEach;               // sound kind played on each arrival
    float betweenFly = 0;            // extra seconds of flight per icon index
    bool isVibro = true;
    bool isCreateVariant = true;  // fly copies of the icon, not the icon itself
    float duration = 0.5f;        // seconds of the first icon's flight
    float timeScale = 0.04f;      // seconds of one half of the target's pulse
    SideMove sideMove = SideMove::Random;
    float rotationDirectionMin = 0;   // degrees of the smallest bend
    float rotationDirectionDeg = 10;  // degrees of the largest bend
    EnumID currencyType;              // whose counter climbs with the arrivals
    FlyScale toScale;                 // the target pulses to this scale
    FlyScale changeScale;             // the flying icon scales to this
    bool isBackChangeScaleOnHalf = false;
};

template <typename V>
void VisitFields(V& v, FlyParam& r) {
    v("name", r.name);
    v("countFly", r.countFly);
    v("easyFly", r.easyFly);
    v("playOnEach", r.playOnEach);
    v("betweenFly", r.betweenFly);
    v("isVibro", r.isVibro);
    v("isCreateVariant", r.isCreateVariant);
    v("duration", r.duration);
    v("timeScale", r.timeScale);
    v("sideMove", r.sideMove);
    v("rotationDirectionMin", r.rotationDirectionMin);
    v("rotationDirectionDeg", r.rotationDirectionDeg);
    v("currencyType", r.currencyType);
    v("toScale", r.toScale);
    v("changeScale", r.changeScale);
    v("isBackChangeScaleOnHalf", r.isBackChangeScaleOnHalf);
}

class FlyData {
public:
    std::vector<FlyParam> flyings;

    // The first record of that name; none when there is no such record.
    const FlyParam* FindParamByName(const std::string& nameFly) const;

    // Reads and checks the file: a DataError naming the file and the field for a flight without a
    // name, with no icon to fly, with an unknown easing, or whose name is given twice.
    static FlyData Load(const std::filesystem::path& file);
    static std::filesystem::path PackagedFile();
};

template <typename V>
void VisitFields(V& v, FlyData& r) {
    v("flyings", r.flyings);
}

}  // namespace tt
