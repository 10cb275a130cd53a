#pragma once
// The stars of the level just won, shown large over the league table, fly one after another into
// the player's row; each arrival adds one league star and pulses the row's star. When every star
// has arrived the parameter says so and the overlay closes.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "gamecore/screensystem/BaseScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class Image;
class RectTransform;
struct FlyStarsScreenParam;

class FlyStarScreen : public BaseScreen {
public:
    static void Describe(FieldTable<FlyStarScreen>& table);

    Image* backgroundImage = nullptr;
    std::vector<RectTransform*> stars;  // one picture per possible star

    void InitParam(const std::shared_ptr<IScreenParam>& param) override;
    void InitScreen() override;

protected:
    void OnDestroy() override;

private:
    Routine FlyStars();
    void Arrive(RectTransform& star);

    std::shared_ptr<FlyStarsScreenParam> screenParam_;
    int arrived_ = 0;
};

}  // namespace tt
