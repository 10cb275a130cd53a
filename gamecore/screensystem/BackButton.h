#pragma once
// Marks the button that the back key presses on its screen: a popup's close button, the in-level
// screen's pause button. A screen without one ignores the back key.
#include "engine/core/Component.h"

namespace tt {

template <typename T>
class FieldTable;

class BackButton : public Component {
public:
    static void Describe(FieldTable<BackButton>&) {}
};

}  // namespace tt
