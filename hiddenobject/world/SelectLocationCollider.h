#pragma once
// An extra collider of a selectable object: a tap on the collider of this object selects
// `mainLocationObject`.
#include "engine/core/Component.h"

namespace tt {

template <typename T>
class FieldTable;
class SelectLocationObject;

class SelectLocationCollider : public Component {
public:
    static void Describe(FieldTable<SelectLocationCollider>& table);
    SelectLocationObject* mainLocationObject = nullptr;
};

}  // namespace tt
