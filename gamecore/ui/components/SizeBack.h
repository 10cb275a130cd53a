#pragma once
// Fits a background sprite to the canvas once: when it starts it divides the object's scale (the
// sprite's drawn size) by the canvas's pixels per unit, then removes itself.
#include "engine/core/Component.h"

namespace tt {

template <typename T>
class FieldTable;

class SizeBack : public Component {
public:
    static void Describe(FieldTable<SizeBack>&) {}

protected:
    void Start() override;
};

}  // namespace tt
