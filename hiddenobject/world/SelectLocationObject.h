#pragma once
// Base of everything a tap on the location can select: hidden objects and start-booster points.
// The location's object query reads the designer flags below (see Location::RayOneObject).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace tt {

template <typename T>
class FieldTable;

class SelectLocationObject : public Component {
public:
    static void Describe(FieldTable<SelectLocationObject>& table);

    bool isMovable = false;
    // Never selectable by a tap.
    bool isLockSecondSelect = false;
    // Selectable at the press when the location grabs movable objects.
    bool isForceSelect = false;
    // Objects lying underneath this one are not searched when it does not qualify.
    bool isBreakNextSelect = false;

    Event<> onSelect;
    void NotifySelect() { onSelect.Invoke(); }

    virtual bool IsCanMove() { return true; }
    virtual void MoveObject(Vec2 /*worldPosition*/) {}
    virtual void EndMove() {}
    virtual void OnSelect(Vec2 touchPosition) = 0;
};

}  // namespace tt
