#pragma once
// Sizes its own rectangle to what its content asks for (a text's length, a layout group's children).
#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

#include <cstdint>

namespace tt {

class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode : std::uint8_t { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool ControlsSelf() const override { return true; }

private:
    void Fit(int axis);
};

}  // namespace tt
