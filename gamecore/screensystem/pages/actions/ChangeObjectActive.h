#pragma once
// Switches an object on or off.
#include "gamecore/screensystem/pages/actions/IPageAction.h"

namespace tt {

template <typename T>
class FieldTable;
class GameObject;

struct ChangeObjectActive : IPageAction {
    static void Describe(FieldTable<ChangeObjectActive>& table);

    GameObject* sceneObject = nullptr;
    bool isActive = false;

    float DoAction(const std::function<bool()>& alive) override;
};

}  // namespace tt
