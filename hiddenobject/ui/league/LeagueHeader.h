#pragma once
// The head of a league's table: the time left in the period (or that it has ended) and the
// player's league stars against the league's ceiling, as a text and a bar. The bar's full size is
// the size it has in the layout, taken when the header wakes.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tt {

template <typename T>
class FieldTable;
class LocalizedText;
class RectTransform;
class Text;

class LeagueHeader : public Component {
public:
    static constexpr float ProgressSeconds = 0.2f;

    static void Describe(FieldTable<LeagueHeader>& table);

    LocalizedText* timeLeftText = nullptr;    // "Ends in {0}"
    Text* progressText = nullptr;             // "stars/ceiling"
    RectTransform* progressStars = nullptr;   // the bar, growing rightwards from its left edge
    GameObject* stateTimeNorm = nullptr;      // shown while the period runs
    GameObject* stateTimeComplete = nullptr;  // shown instead once it has ended

    // The bar's width for a share of the ceiling; a share past either end fills it or empties it.
    static float BarWidth(float fullWidth, float progress);

    // The bar at a share of its full width, over ProgressSeconds or at once.
    void SetProgress(float progress, bool isAnim);
    void SetProgressText(const std::string& text);
    void SetTimeLeft(std::int64_t seconds);
    void SetCompleteStateTime();
    Vec2 MaxSizeProgress() const { return maxSizeProgress_; }

protected:
    void Awake() override;

private:
    void TakeFullSize();

    Vec2 maxSizeProgress_;
    bool isSized_ = false;
};

}  // namespace tt
