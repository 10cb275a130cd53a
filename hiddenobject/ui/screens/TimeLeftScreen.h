#pragma once
// The level timer ran out: more time for coins, more time for a rewarded advertisement (TimeLeft
// only; TimeLeftNoAds is the same popup without that choice, opened when no advertisement is
// ready), or give up.
#include "hiddenobject/ui/screens/LevelPopupScreen.h"

namespace tt {

class LocalizedText;

class TimeLeftScreen : public LevelPopupScreen {
public:
    static void Describe(FieldTable<TimeLeftScreen>& table);

    // Texts whose table text has a {0} for the seconds.
    LocalizedText* timeAddText = nullptr;
    LocalizedText* timeAddAdsText = nullptr;
    Text* priceAddTime = nullptr;
    Button* addTimeButton = nullptr;  // AddTimeForMoney()
    Button* adsButton = nullptr;      // AddTimeForAds()
    Button* giveUpButton = nullptr;   // ToGameOver()

    void InitScreen() override;

    void AddTimeForMoney();
    // An advertisement that does not play changes nothing.
    void AddTimeForAds();
    void ToGameOver();
};

}  // namespace tt
