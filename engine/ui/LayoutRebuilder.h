#pragma once
// Runs the layout of a subtree: element inputs from the leaves up and placements from the root down,
// horizontally first, then vertically.
namespace tt {

class GameObject;

class LayoutRebuilder {
public:
    static void Rebuild(GameObject& root);
};

}  // namespace tt
