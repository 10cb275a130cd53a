#pragma once
// A button that opens a screen: pressing the Button on the same object shows `identificator`.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "gamecore/data/EnumID.h"

namespace tt {

template <typename T>
class FieldTable;
class Button;

class ScreenSelectButton : public Component {
public:
    static void Describe(FieldTable<ScreenSelectButton>& table);

    EnumID identificator;

protected:
    void Awake() override;

private:
    Button* button_ = nullptr;
};

}  // namespace tt
