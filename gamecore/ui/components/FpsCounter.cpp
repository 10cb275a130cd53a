#include "gamecore/ui/components/FpsCounter.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Text.h"

namespace tt {

void FpsCounter::Describe(FieldTable<FpsCounter>& t) {
    t.Field("textFps", &FpsCounter::textFps);
}

std::string FpsCounter::FpsText(double framesPerSecond) {
    // std::nearbyint rounds in the current mode, which is to nearest with ties to even.
    return fmt::format("FPS:{}", static_cast<long long>(std::nearbyint(framesPerSecond)));
}

void FpsCounter::Start() {
    StartRoutine(Refresh());
}

Routine FpsCounter::Refresh() {
    for (;;) {
        const double frame = Time::UnscaledDeltaTime();
        if (textFps && frame > 0) textFps->SetText(FpsText(1.0 / frame));
        co_await Seconds(RefreshSeconds);
    }
}

}  // namespace tt
