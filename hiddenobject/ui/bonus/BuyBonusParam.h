#pragma once
// Opens the booster purchase popup for one booster, with its picture.
#include "engine/render/Sprite.h"
#include "gamecore/data/EnumID.h"
#include "gamecore/screensystem/IScreenParam.h"

namespace tt {

class BuyBonusParam : public IScreenParam {
public:
    BuyBonusParam(Sprite icon, EnumID typeBonus) : Icon(std::move(icon)), TypeBonus(typeBonus) {}
    Sprite Icon;
    EnumID TypeBonus;
};

}  // namespace tt
