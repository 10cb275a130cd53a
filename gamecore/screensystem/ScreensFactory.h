#pragma once
// Makes screens through the injection container, so their Construct methods get the services.
#include "gamecore/screensystem/BaseScreen.h"

namespace tt {

class Container;

class ScreensFactory final : public BaseScreen::Factory {
public:
    explicit ScreensFactory(Container& container) : container_(container) {}

    BaseScreen* Create(const Template& screenTemplate, GameObject& parent) override;
    BaseScreen* Adopt(GameObject& screenRoot, GameObject& parent) override;

private:
    Container& container_;
};

}  // namespace tt
