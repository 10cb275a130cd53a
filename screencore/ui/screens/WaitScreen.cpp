/*
 * Keeps one looping routine that rewrites the suffix of a text. InitScreen and OnResume both only
 * schedule StartDots, which swaps the running loop for a new one.
 */
#include "screencore/ui/screens/WaitScreen.h"

#include "engine/templates/FieldTable.h"
#include "gamecore/ui/LocalizedText.h"

namespace tt {

namespace {
constexpr std::size_t kMostDots = 4;
}  // namespace

void WaitScreen::Describe(FieldTable<WaitScreen>& t) {
    t.Field("waitText", &WaitScreen::waitText);
}

std::string WaitScreen::DotsAt(int step) {
    // Steps 0 to 3 give one to four dots, 4 gives none. A step must not be negative, as the cast
    // is to an unsigned type.
    const auto place = static_cast<std::size_t>(step) % (kMostDots + 1);
    return std::string(place < kMostDots ? place + 1 : 0, '.');
}

void WaitScreen::InitScreen() {
    PlainPopupScreen::InitScreen();
    RunNextFrame(this, [this] { StartDots(); });
}

void WaitScreen::OnResume() {
    RunNextFrame(this, [this] { StartDots(); });
}

void WaitScreen::StartDots() {
    // Without this stop, a second start would leave two loops writing the same suffix.
    StopRoutine(dots_);
    dots_ = StartRoutine(Dots());
}

Routine WaitScreen::Dots() {
    for (int step = 0;; step = (step + 1) % static_cast<int>(kMostDots + 1)) {
        // The dots still to come are drawn clear, so the centred text keeps its place.
        const std::string dots = DotsAt(step);
        // DotsAt never returns more than kMostDots dots, so the subtraction cannot wrap.
        const std::string rest(kMostDots - dots.size(), '.');
        if (waitText) waitText->SetSuffix(dots + "<color=#00000000>" + rest + "</color>");
        co_await Seconds(StepSeconds);
    }
}

}  // namespace tt
