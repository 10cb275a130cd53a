#pragma once
// A frame-rate readout: "FPS:" and the rate of the last frame (halves rounded to the even
// number), refreshed every 0.15 s of game time for as long as the component lives.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace tt {

template <typename T>
class FieldTable;
class Text;

class FpsCounter : public Component {
public:
    static void Describe(FieldTable<FpsCounter>& table);

    Text* textFps = nullptr;

    static constexpr double RefreshSeconds = 0.15;
    // The readout for a rate in frames a second.
    static std::string FpsText(double framesPerSecond);

protected:
    void Start() override;

private:
    Routine Refresh();
};

}  // namespace tt
